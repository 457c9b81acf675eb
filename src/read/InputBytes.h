#pragma once
// Reading the bytes of an input (a file, standard input) with a limit: past the limit the
// input is refused, so that an endless one (a pipe, /dev/zero) stops instead of growing
// until memory runs out.

#include <cstddef>
#include <string>

struct InputBytes {
    std::string bytes;
    std::string error;    // one line naming the input; empty on success
    bool opened = true;   // false when the file could not even be opened
    explicit operator bool() const { return error.empty(); }
};

// An open descriptor, read to its end. With most > 0 only the first most bytes are read and
// the rest is left unread; otherwise more than limit bytes is an error. name names the input
// in messages (escaped there).
InputBytes ReadDescriptor(int fd, const std::string& name, std::size_t limit, std::size_t most = 0);

// The same for a file, opened and closed here.
InputBytes ReadPath(const std::string& path, std::size_t limit, std::size_t most = 0);

// "input is larger than 256 MiB".
std::string TooLongMessage(std::size_t limit);
