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
// - The replacement keeps the old file's permissions, owner and group. When the
//   owner or group cannot be given to a new file, or the file has other hard links,
//   the prepared bytes are written into the existing file instead: then a failure
//   part way can leave it cut short, as with any plain write.
// - A target that exists and is not a regular file (a device, a pipe) cannot be
//   replaced by a rename; it is written directly, every write still checked.
inline constexpr std::string_view NotWritable = "is not writable";

bool WriteFileSafely(const std::string& fileName, std::string_view bytes, std::string* error = nullptr);

// Removes the new file of a write that is in progress, if there is one. Safe to call
// from a signal handler that then ends the process (only unlink is called); the
// file being written by one save at a time is tracked.
void RemoveUnfinishedFile() noexcept;
