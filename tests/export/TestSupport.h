#pragma once
// Small helpers shared by the export tests: snapshots from rows, files in a temporary folder,
// code run without privileges.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "NativeFile.h"
#include "Picture.h"

// A cell store whose top-left corner holds the given rows; every other cell
// holds Purple, which no expected text below contains, so a format that reads
// outside width x height shows up.
inline Picture::Cells CellsFromRows(std::initializer_list<std::initializer_list<TColor>> rows)
{
    Picture::Cells cells;
    for (auto& column : cells) column.fill(Palette::Purple);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const TColor c : row) cells[x++][y] = c;
        ++y;
    }
    return cells;
}

inline Picture::Cells UniformCells(TColor colour)
{
    Picture::Cells cells;
    for (auto& column : cells) column.fill(colour);
    return cells;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            m_path = base / ("kelim-export-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

// "kelim", a zero byte, the two size bytes, then the given cell codes.
inline std::string KelBytes(int width, int height, std::initializer_list<int> codes = {})
{
    std::string bytes(NativeMagic);
    bytes += static_cast<char>(width);
    bytes += static_cast<char>(height);
    for (const int code : codes) bytes += static_cast<char>(code);
    return bytes;
}

// The ids of the user "nobody", whom the tests become to check what an ordinary user may do.
struct UserIds {
    uid_t uid;
    gid_t gid;
};
inline std::optional<UserIds> Nobody()
{
    const passwd* entry = ::getpwnam("nobody");
    if (!entry) return std::nullopt;
    return UserIds{entry->pw_uid, entry->pw_gid};
}

// The ids under which RunUnprivileged runs: nobody's for root, else the caller's own.
inline std::optional<UserIds> UnprivilegedIds()
{
    if (::geteuid() != 0) return UserIds{::geteuid(), ::getegid()};
    return Nobody();
}

// For a child process: gives up root for nobody. True when the process now runs unprivileged.
inline bool DropPrivileges()
{
    if (::geteuid() != 0) return true;
    const auto ids = Nobody();
    return ids && ids->uid != 0 && ::setgroups(0, nullptr) == 0 && ::setgid(ids->gid) == 0 &&
           ::setuid(ids->uid) == 0 && ::geteuid() != 0;
}

// Runs body in a child process and hands back the text it returns; nothing when the
// body returns nothing, which means it could not do its work there (no rights to drop
// or take). The body must not use test assertions: they would stay in the child.
inline std::optional<std::string> RunInChild(const std::function<std::optional<std::string>()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(channel[0]);
        const std::optional<std::string> text = body();
        if (!text) ::_exit(3);
        const bool written = ::write(channel[1], text->data(), text->size()) == static_cast<ssize_t>(text->size());
        ::_exit(written ? 0 : 4);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process failed";
    return text;
}

// Runs body in a child process without privileges; nothing when they could not be dropped.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body)
{
    return RunInChild([&]() -> std::optional<std::string> {
        if (!DropPrivileges()) return std::nullopt;
        return body();
    });
}
