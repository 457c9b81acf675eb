/*
 * Reads a descriptor into a string up to a ceiling. The buffer is sized at once to a regular
 * file's remaining bytes, and otherwise grows by doubling. ReadPath opens the file and hands it to
 * ReadDescriptor. A failure comes back as one line naming the input, with the bytes emptied.
 */
#include "InputBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Message.h"

namespace {

std::string Failure(const std::string& name, const char* what, int err)
{
    return QuotedName(name) + what + std::strerror(err);
}

}  // namespace

std::string TooLongMessage(std::size_t limit)
{
    // A limit that is a whole number of mebibytes is named in MiB; any other limit is named in
    // bytes, so 1000 gives "1000 bytes".
    constexpr std::size_t MiB = std::size_t{1} << 20;
    return "input is larger than " +
           (limit % MiB == 0 ? std::to_string(limit / MiB) + " MiB" : std::to_string(limit) + " bytes");
}

InputBytes ReadDescriptor(int fd, const std::string& name, std::size_t limit, std::size_t most)
{
    InputBytes in;
    // One byte past the limit tells a too long input from one of exactly the limit.
    const std::size_t ceiling = most > 0 ? most : limit + 1;
    // A regular file's size reserves the buffer once; anything else grows as it comes.
    std::size_t capacity = 64 * 1024;
    struct stat status{};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        // Only what lies past the current offset is left to read, as when standard input is a file
        // that is already partly read; a failed lseek counts as offset 0.
        const auto left = static_cast<std::size_t>(status.st_size - std::max<off_t>(at, 0));
        capacity = left + 1;  // room to see the end
    }
    in.bytes.resize(std::min(capacity, ceiling));
    std::size_t got = 0;
    while (got < ceiling) {
        if (got == in.bytes.size()) in.bytes.resize(std::min(in.bytes.size() * 2, ceiling));
        const ssize_t n = ::read(fd, in.bytes.data() + got, in.bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            // An interrupted read is tried again.
            if (errno == EINTR) continue;
            in.error = Failure(name, " could not be read: ", errno);
            in.bytes.clear();
            return in;
        }
        got += static_cast<std::size_t>(n);
    }
    // Having read limit + 1 bytes proves that the input is longer than the limit.
    if (most == 0 && got > limit) {
        in.error = TooLongMessage(limit);
        in.bytes = std::string();
        return in;
    }
    in.bytes.resize(got);
    return in;
}

InputBytes ReadPath(const std::string& path, std::size_t limit, std::size_t most)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, Failure(path, " could not be opened: ", errno), false};
    InputBytes in = ReadDescriptor(fd, path, limit, most);
    ::close(fd);
    return in;
}
