#pragma once
// Writing a whole file so that the old one survives any failure.

#include <string>
#include <string_view>

// Writes the bytes to a new file in the target's folder and renames it over the
// target once every write and the close have succeeded. On failure returns false,
// leaves the target as it was and removes the new file; error (when given)
// receives the system's reason, such as "No space left on device".
// A target that exists and is not a regular file (a device, a pipe) cannot be
// replaced by a rename; it is written directly, every write still checked.
bool WriteFileSafely(const std::string& fileName, std::string_view bytes, std::string* error = nullptr);
