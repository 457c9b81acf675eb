#pragma once
// Writing a whole file so that the old one survives any failure, and so that the
// save never does what a plain write of the file would not do.

#include <string>
#include <string_view>

// Writes the bytes to a new file in the target's folder and renames it over the
// target once every write and the close have succeeded. On failure returns false,
// leaves the target as it was and removes the new file; error (when given)
// receives the system's reason, such as "No space left on device".
//
// - An existing target that the process may not write is refused before anything
//   is written, as a plain open would refuse it; error is then NotWritable.
// - Symbolic links are followed to the file they name, also when that file does
//   not exist yet; a loop fails with "Too many levels of symbolic links".
// - The replacement keeps the old file's permissions, owner and group.
// - Some targets cannot be replaced by a rename and are written in place, straight
//   through, with no new file: a target that is not a regular file (a pipe, a
//   terminal, a device), one named through /proc (/dev/stdout, /proc/self/fd/N,
//   which may name an open file with no name left), a file with other hard links,
//   one whose owner or group cannot be given to a new file, and a writable file in
//   a folder the process may not write.
// - An in-place write into a regular file holds an exclusive flock on it from the
//   open to the close, so that two such writes (of Kelim or of any program that
//   takes the lock) follow one another. It reserves the space first, so a full disk
//   leaves the old content whole, but it is not atomic: a kill or a crash part way
//   leaves the new bytes written so far over the start of the old content, and the
//   old content's tail after them, at the old length; the file takes the new length
//   only once every byte is written.
inline constexpr std::string_view NotWritable = "is not writable";

bool WriteFileSafely(const std::string& fileName, std::string_view bytes, std::string* error = nullptr);

// Removes the new file of a write that is in progress, if there is one. Safe to call
// from a signal handler that then ends the process (only unlink is called); the
// file being written by one save at a time is tracked.
void RemoveUnfinishedFile() noexcept;
