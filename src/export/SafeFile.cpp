#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

bool Fail(std::string* error, int err)
{
    if (error) *error = std::strerror(err);
    return false;
}

// Writes everything or reports the errno of the failed write.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Fail(error, errno);
    const int err = WriteAll(fd, bytes);
    if (err != 0) {
        ::close(fd);
        return Fail(error, err);
    }
    if (::close(fd) != 0) return Fail(error, errno);
    return true;
}

std::string TempSuffix()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return ".kelim-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
           std::to_string(counter++);
}

}  // namespace

bool WriteFileSafely(const std::string& fileName, std::string_view bytes, std::string* error)
{
    if (fileName.empty()) return Fail(error, ENOENT);

    // Replace the file a symbolic link points to, not the link itself.
    std::string target = fileName;
    struct stat st{};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(target.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Fail(error, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(target, bytes, error);

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + base.substr(0, 200) + TempSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(error, errno);

    const auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, err);
    };

    // A replaced file keeps its permissions; a new one gets the usual ones.
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return abandon(errno);
    if (const int err = WriteAll(fd, bytes); err != 0) return abandon(err);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, err);
    }
    return true;
}
