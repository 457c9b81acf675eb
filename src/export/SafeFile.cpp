#include "SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

// As many links as the system follows before it reports a loop.
constexpr int MaxLinks = 40;

bool Fail(std::string* error, int err)
{
    if (error) *error = std::strerror(err);
    return false;
}

// Writes everything or returns the errno of the failed write.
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

// The same from the start of a regular file, whatever the offset of the open file.
int WriteAllAt(int fd, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return 0;
}

// A device or pipe cannot be synced; that is no failure of the write.
int Sync(int fd) { return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether path lies in /proc, whose links (/proc/self/fd/N) name open files rather than
// paths: "pipe:[123]", or a name with " (deleted)" after it.
bool InProc(const std::string& path)
{
    struct statfs fs{};
    const std::string folder = FolderOf(path);
    return ::statfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Follows symbolic links in the last part of path, as open does, also to a file
// that does not exist yet. Returns 0 or the errno; exists and st describe the end,
// and magic is set instead when a link of /proc is met on the way.
int FollowLinks(std::string& path, struct stat& st, bool& exists, bool& magic)
{
    for (int links = 0;; ++links) {
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            exists = false;
            return 0;
        }
        exists = true;
        if (!S_ISLNK(st.st_mode)) return 0;
        if (InProc(path)) {
            magic = true;
            return 0;
        }
        if (links == MaxLinks) return ELOOP;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) return ENOENT;
        path = link[0] == '/' ? link : FolderOf(path) + link;
    }
}

// The file a plain write would give: written into the existing file (or device),
// every write, the length and the close checked. A regular file is locked for the
// whole write, so that two writers never mix their bytes.
bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Fail(error, err);
    }
    const bool regular = S_ISREG(st.st_mode);
    int err = 0;
    while (regular && ::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            err = errno;
            break;
        }
    // Space for the whole content first, so that a full disk leaves the old content whole;
    // a file system that cannot reserve it still gets the checked writes.
    if (err == 0 && regular && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        err = errno;
    if (err == 0 && regular) err = WriteAllAt(fd, bytes);
    else if (err == 0) err = WriteAll(fd, bytes);
    if (err == 0 && regular && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
    if (err == 0) err = Sync(fd);
    if (::close(fd) != 0 && err == 0) err = errno;
    return err == 0 || Fail(error, err);
}

// The new file of the write in progress, for RemoveUnfinishedFile. One slot: a
// write in another thread at the same time stays untracked.
struct UnfinishedFile {
    std::atomic<bool> claimed{false};
    std::atomic<bool> ready{false};
    char path[PATH_MAX];
};
static_assert(std::atomic<bool>::is_always_lock_free, "used from signal handlers");
UnfinishedFile g_unfinished;

std::string TempSuffix()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return ".kelim-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
           std::to_string(counter++);
}

// A new file beside the target, removed again unless Commit renames it over the target.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile() { Discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Returns 0 or the errno. Signals wait until the file is tracked, so that a
    // handler calling RemoveUnfinishedFile never misses it.
    int Create(const std::string& target)
    {
        sigset_t all, old;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &old);
        const std::string folder = FolderOf(target);
        const std::string base = target.substr(folder.size(), 200);
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path = folder + "." + base + TempSuffix();
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST) break;
        }
        const int err = m_fd < 0 ? errno : 0;
        if (m_fd >= 0) Track();
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return err;
    }

    int Fd() const { return m_fd; }

    // Closes and renames; returns 0 or the errno, and on failure the file is gone.
    int Commit(const std::string& target)
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) return errno;
        if (::rename(m_path.c_str(), target.c_str()) != 0) return errno;
        m_path.clear();
        Untrack();
        return 0;
    }

    void Discard()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        if (!m_path.empty()) ::unlink(m_path.c_str());
        m_path.clear();
        Untrack();
    }

private:
    void Track()
    {
        if (m_path.size() >= sizeof g_unfinished.path || g_unfinished.claimed.exchange(true)) return;
        std::memcpy(g_unfinished.path, m_path.c_str(), m_path.size() + 1);
        g_unfinished.ready = true;
        m_tracked = true;
    }
    // Only once the file is renamed or removed: a signal in between finds nothing to remove.
    void Untrack()
    {
        if (!m_tracked) return;
        g_unfinished.ready = false;
        g_unfinished.claimed = false;
        m_tracked = false;
    }

    std::string m_path;
    int m_fd = -1;
    bool m_tracked = false;
};

// Writes a new file and renames it over the target; old describes the file it
// replaces (null when there is none), whose permissions, owner and group it keeps.
bool Replace(const std::string& target, const struct stat* old, std::string_view bytes, std::string* error)
{
    TemporaryFile temp;
    if (const int err = temp.Create(target); err != 0) {
        // A folder the user may not write: the file itself still may be, as with a plain write.
        if (old && (err == EACCES || err == EPERM)) return WriteInPlace(target, bytes, error);
        return Fail(error, err);
    }
    const int fd = temp.Fd();
    if (old) {
        struct stat made{};
        if (::fstat(fd, &made) != 0) return Fail(error, errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Not allowed to give the file its owner or group: keep the old file and write into it.
            temp.Discard();
            return WriteInPlace(target, bytes, error);
        }
        // After fchown, which clears the set-user-ID and set-group-ID bits.
        if (::fchmod(fd, old->st_mode & 07777) != 0) return Fail(error, errno);
    }
    if (const int err = WriteAll(fd, bytes); err != 0) return Fail(error, err);
    if (const int err = Sync(fd); err != 0) return Fail(error, err);
    if (const int err = temp.Commit(target); err != 0) return Fail(error, err);
    return true;
}

}  // namespace

bool WriteFileSafely(const std::string& fileName, std::string_view bytes, std::string* error)
{
    if (fileName.empty()) return Fail(error, ENOENT);

    std::string target = fileName;
    struct stat st{};
    bool exists = false, magic = false;
    if (const int err = FollowLinks(target, st, exists, magic); err != 0) return Fail(error, err);
    // An open file named through /proc (/dev/stdout, /proc/self/fd/N): a pipe, a terminal,
    // or a file that may have no name left. Only the name as given reaches it.
    if (magic) return WriteInPlace(fileName, bytes, error);
    if (!exists) return Replace(target, nullptr, bytes, error);
    if (S_ISDIR(st.st_mode)) return Fail(error, EISDIR);
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target, bytes, error);

    // The folder being writable is not enough: the file itself must be, as for a plain open.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno != EACCES && errno != EPERM) return Fail(error, errno);
        if (error) *error = NotWritable;
        return false;
    }
    // A rename would split the file from its other names.
    if (st.st_nlink > 1) return WriteInPlace(target, bytes, error);
    return Replace(target, &st, bytes, error);
}

void RemoveUnfinishedFile() noexcept
{
    if (g_unfinished.ready) ::unlink(g_unfinished.path);
}
