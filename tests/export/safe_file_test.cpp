// Saving never destroys the old file and never reports a failure as success.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>

#include "SafeFile.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

namespace fs = std::filesystem;

// Thirty-two bytes, longer than the ten-byte size limit used below, so this can only be written
// once that limit is lifted.
const std::string OldContent = "the old file, which must survive";

// Every exporter, filled with a small picture, with the bytes its save must write.
struct Saver {
    std::unique_ptr<Exporter> exporter;
    // Taken from FileContent right after SetData, so every save must write exactly these bytes.
    std::string expected;
};

// All four exporters share one 2 × 2 picture of red, white, blue and red cells.
std::vector<Saver> AllSavers()
{
    const auto cells = CellsFromRows({{Palette::Red, Palette::White}, {Palette::Blue, Palette::Red}});
    std::vector<Saver> savers;
    savers.push_back({std::make_unique<StdFileExporter>(), ""});
    savers.push_back({std::make_unique<mIRCExporter>(), ""});
    savers.push_back({std::make_unique<HTMLExporter>(), ""});
    savers.push_back({std::make_unique<phpBBExporter>(), ""});
    for (auto& s : savers) {
        s.exporter->SetData(cells, 2, 2);
        s.expected = s.exporter->FileContent();
    }
    return savers;
}

TEST(SafeSave, EveryExporterWritesItsFileContentAndReplacesTheOldFile)
{
    TempDir dir;
    const std::string target = dir.File("out");
    for (const auto& s : AllSavers()) {
        WriteBytes(target, std::string(5000, 'o'));  // longer than any content: no old tail may stay
        ASSERT_TRUE(s.exporter->SaveToFile(target));
        EXPECT_EQ(ReadBytes(target), s.expected);
        // No temporary or backup file is left beside the target after a successful save.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
    }
}

// A picture without cells still saves. phpBB writes only its fixed wrapping tags. mIRC with height
// 0 writes a file that exists but holds zero bytes.
TEST(SafeSave, NewFileIsCreatedWithEmptyContentForWidthZero)
{
    TempDir dir;
    phpBBExporter exporter;
    exporter.SetData(UniformCells(Palette::Red), 0, 0);
    ASSERT_TRUE(exporter.SaveToFile(dir.File("empty.txt")));
    EXPECT_EQ(ReadBytes(dir.File("empty.txt")), "[b][size=16][/color][/size][/b]");

    mIRCExporter mirc;
    mirc.SetData(UniformCells(Palette::Red), 3, 0);
    ASSERT_TRUE(mirc.SaveToFile(dir.File("empty.irc")));
    EXPECT_TRUE(fs::exists(dir.File("empty.irc")));
    EXPECT_EQ(fs::file_size(dir.File("empty.irc")), 0u);
}

// /dev/full opens but fails every write with ENOSPC, so both the direct call and each exporter's
// save must report failure.
TEST(SafeSave, FullDeviceFailsAndIsNotReplaced)
{
    for (const auto& s : AllSavers()) {
        std::string reason;
        EXPECT_FALSE(WriteFileSafely("/dev/full", s.expected, &reason));
        EXPECT_EQ(reason, "No space left on device");
        EXPECT_FALSE(s.exporter->SaveToFile("/dev/full"));
        struct stat st{};
        ASSERT_EQ(::stat("/dev/full", &st), 0);
        // The device is still a character device: the failed save did not put a regular file in
        // its place.
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// Files larger than the limit fail with EFBIG, also for root.
class FileSizeLimit {
public:
    // Saves the current RLIMIT_FSIZE and SIGXFSZ handler, then lowers only the soft limit to
    // bytes. Ignoring SIGXFSZ makes an oversized write fail with EFBIG instead of ending the
    // process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limit and handler, so later writes in the same process are no longer
    // capped.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    // Set in the constructor from the value std::signal returns.
    void (*m_oldHandler)(int);
};

TEST(SafeSave, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    for (const auto& s : AllSavers()) {
        WriteBytes(target, OldContent);
        {
            // The block ends the limit before the next iteration's WriteBytes, which writes 32
            // bytes and would itself be cut off at 10.
            FileSizeLimit limit(10);  // every content here is longer
            ASSERT_GT(s.expected.size(), 10u);
            EXPECT_FALSE(s.exporter->SaveToFile(target));
        }
        // After the failure the target still holds the old bytes, and the folder holds no leftover
        // temporary.
        EXPECT_EQ(ReadBytes(target), OldContent);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture.kel"});
    }
    std::string reason;
    // This limit lasts to the end of the test. 100 bytes exceed 20, and the reason is the strerror
    // text of EFBIG.
    FileSizeLimit limit(20);
    EXPECT_FALSE(WriteFileSafely(target, std::string(100, 'x'), &reason));
    EXPECT_EQ(reason, "File too large");
}

// Each target fails with the strerror text of its own error: a missing parent folder, a plain file
// used as a folder, a folder as the target, and the empty path.
TEST(SafeSave, UncreatableTargetsFail)
{
    TempDir dir;
    WriteBytes(dir.File("plain"), OldContent);
    fs::create_directory(dir.File("folder"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.File("no-such-folder/out.kel"), "No such file or directory"},
        {dir.File("plain/out.kel"), "Not a directory"},
        {dir.File("folder"), "Is a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(WriteFileSafely(c.path, "data", &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        StdFileExporter exporter;
        EXPECT_FALSE(exporter.SaveToFile(c.path));
    }
    // None of the failures changes the plain file, puts anything in the folder, or leaves another
    // entry.
    EXPECT_EQ(ReadBytes(dir.File("plain")), OldContent);
    EXPECT_TRUE(fs::is_empty(dir.File("folder")));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "plain"}));
}

TEST(SafeSave, ReplacedFileKeepsItsPermissions)
{
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    WriteBytes(target, OldContent);
    // 0640: the save must keep the mode of the file it replaces rather than give the new bytes a
    // default one.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileSafely(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file gets the permissions any other new file would get.
    const mode_t mask = ::umask(022);
    // umask returned the previous mask, which is restored right after. With 022 a new file is
    // expected at 0644, which is 0666 with the group and other write bits masked off.
    ASSERT_TRUE(WriteFileSafely(dir.File("new.kel"), "new"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir.File("new.kel")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// What WriteFileSafely said, as one comparable text.
std::string Outcome(const std::string& target, std::string_view bytes)
{
    // Folds success, or the failure reason, into one string, so a mismatch shows what happened in
    // a single comparison.
    std::string reason;
    return WriteFileSafely(target, bytes, &reason) ? "written" : "failed: " + reason;
}

// Uses lstat, so a symbolic link is described itself rather than its target. A failure is reported
// together with the path.
struct stat StatOf(const std::string& path)
{
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// An ordinary user gets from the save what a plain write would give: no replacing a file
// that user may not write, a file written through its group keeps its owner, and a
// writable file in a read-only folder is written in place.
TEST(SafeSave, UnprivilegedUserMayOnlyWriteWhatAPlainWriteMay)
{
    // Without an unprivileged account the whole test skips.
    const auto user = UnprivilegedIds();
    if (!user) GTEST_SKIP() << "no unprivileged user to run as";
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        bool needsRoot;  // to give the file to another user
        mode_t folderMode;
        uid_t owner;
        gid_t group;
        mode_t fileMode;
        const char* outcome;
    } cases[] = {
        {"read-only own file", false, 0777, user->uid, user->gid, 0444, "failed: is not writable"},
        {"own file in a read-only folder", false, 0555, user->uid, user->gid, 0644, "written"},
        {"foreign file in a world-writable folder", true, 0777, 0, 0, 0644, "failed: is not writable"},
        {"foreign file writable through its group", true, 0777, 0, user->gid, 0664, "written"},
    };
    // Cases that need root are only collected here, so the remaining ones still run before the
    // skip at the end.
    std::vector<std::string> skipped;
    for (const auto& c : cases) {
        if (c.needsRoot && !root) {
            skipped.push_back(c.name);
            continue;
        }
        TempDir dir;
        const std::string target = dir.File("picture.kel");
        WriteBytes(target, OldContent);
        // Only root may give the file another owner; without root the file keeps the owner
        // WriteBytes gave it.
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
        // This is set after the file's own chmod. Mode 0555 leaves the folder readable but lets no
        // entry be created or removed in it.
        ASSERT_EQ(::chmod(dir.Path().c_str(), c.folderMode), 0);
        const struct stat before = StatOf(target);

        // The save runs with the unprivileged ids. An empty result means the ids could not be
        // dropped.
        const auto outcome = RunUnprivileged([&] { return Outcome(target, "new"); });
        ASSERT_TRUE(outcome) << "could not drop privileges";
        EXPECT_EQ(*outcome, c.outcome) << c.name;

        const bool written = std::string_view(c.outcome) == "written";
        EXPECT_EQ(ReadBytes(target), written ? "new" : OldContent) << c.name;
        const struct stat after = StatOf(target);
        // Whether written or not, the target keeps its inode, owner, group and mode, so the save
        // never swapped in a new file.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, c.owner) << c.name;
        EXPECT_EQ(after.st_gid, c.group) << c.name;
        // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid and
        // sticky bits are compared.
        EXPECT_EQ(after.st_mode & 07777, c.fileMode) << c.name;
        // Owner access to the folder comes back before it is listed, and the list must still hold
        // only the target.
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture.kel"}) << c.name;
    }
    // Reports the first root-only case that did not run, after the other cases have been checked.
    if (!skipped.empty()) GTEST_SKIP() << "needs root to give files to another user: " << skipped.front();
}

// Root saving over another user's file leaves that user the owner.
TEST(SafeSave, RootKeepsTheOwnerAndGroupOfAReplacedFile)
{
    const auto nobody = Nobody();
    // Needs both root and a nobody account; otherwise the test skips.
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user nobody";
    TempDir dir;
    const std::string target = dir.File("theirs.kel");
    WriteBytes(target, OldContent);
    ASSERT_EQ(::chown(target.c_str(), nobody->uid, nobody->gid), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    // Running as root, the save writes over nobody's 0640 file and must leave its owner, group and
    // mode as they were.
    ASSERT_EQ(Outcome(target, "new"), "written");
    const struct stat after = StatOf(target);
    EXPECT_EQ(after.st_uid, nobody->uid);
    EXPECT_EQ(after.st_gid, nobody->gid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"theirs.kel"});
}

// A file with a second name keeps it: both names show the new content.
TEST(SafeSave, HardLinkedFileIsWrittenInPlace)
{
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    WriteBytes(target, std::string(5000, 'o'));  // longer than the new content: no old tail may stay
    fs::create_hard_link(target, dir.File("second name.kel"));
    const ino_t inode = StatOf(target).st_ino;

    ASSERT_EQ(Outcome(target, "new"), "written");
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ReadBytes(dir.File("second name.kel")), "new");
    // The same inode and a link count of two show the file was rewritten in place. A new file
    // under the first name would have left the second name holding the old 5000 bytes.
    EXPECT_EQ(StatOf(target).st_ino, inode);
    EXPECT_EQ(StatOf(target).st_nlink, 2u);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"picture.kel", "second name.kel"}));
}

// On a full disk both ways of saving leave the old content whole: the replacement and
// the write into a file with a second name. Needs root, for a small file system of its own.
TEST(SafeSave, FullDiskLeavesTheOldContentWhole)
{
    TempDir dir;
    const std::string folder = dir.Path().string();
    // The child returns nullopt when it cannot make its own mount namespace or mount, and that
    // result becomes a skip.
    const auto outcome = RunInChild([&]() -> std::optional<std::string> {
        // unshare(CLONE_NEWNS) gives the child its own copy of the mounts. MS_REC | MS_PRIVATE on
        // / keeps the new mount from spreading beyond the child. A 64 KiB tmpfs then covers the
        // temporary folder.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kelim-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::nullopt;
        const std::string alone = folder + "/alone.kel", linked = folder + "/linked.kel";
        WriteBytes(alone, OldContent);
        WriteBytes(linked, OldContent);
        ::link(linked.c_str(), (folder + "/second name.kel").c_str());
        // Fills what is left.
        const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);

        std::string text;
        for (const std::string& target : {alone, linked}) {
            // 20000 bytes cannot fit on the full file system. Each outcome is followed by whether
            // the old content survived.
            text += Outcome(target, std::string(20000, 'n'));
            text += ReadBytes(target) == OldContent ? ", old content; " : ", changed; ";
        }
        std::vector<std::string> names;
        // The sorted listing shows whether any temporary was left behind after the failures.
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const auto& name : names) text += name + " ";
        return text;
    });
    if (!outcome) GTEST_SKIP() << "needs root to mount a small file system";
    // Both saves fail with ENOSPC and both files keep their old content. Only the four files made
    // above remain.
    EXPECT_EQ(*outcome,
              "failed: No space left on device, old content; failed: No space left on device, old content; " +
                  std::string("alone.kel filler linked.kel second name.kel "));
}

// A symbolic link is written through, as a plain open would, and stays a link.
TEST(SafeSave, SymbolicLinksAreWrittenThrough)
{
    // Each case builds its links and saves through link.kel. It then names the file that should
    // get the content and the entries that should remain.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
        const char* outcome;
        std::string written;  // the file that receives the content, or empty
        std::vector<std::string> entries;
    } cases[] = {
        {"to a file", {{"link.kel", "real/picture.kel"}}, "written", "real/picture.kel", {"link.kel", "real"}},
        {"dangling", {{"link.kel", "made.kel"}}, "written", "made.kel", {"link.kel", "made.kel", "real"}},
        {"dangling, through a second link",
         {{"link.kel", "next.kel"}, {"next.kel", "real/made.kel"}},
         "written",
         "real/made.kel",
         {"link.kel", "next.kel", "real"}},
        {"dangling into a missing folder", {{"link.kel", "missing/made.kel"}}, "failed: No such file or directory", "",
         {"link.kel", "real"}},
        {"a loop", {{"link.kel", "other.kel"}, {"other.kel", "link.kel"}}, "failed: Too many levels of symbolic links",
         "", {"link.kel", "other.kel", "real"}},
        {"to itself", {{"link.kel", "link.kel"}}, "failed: Too many levels of symbolic links", "", {"link.kel", "real"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directory(dir.File("real"));
        WriteBytes(dir.File("real/picture.kel"), OldContent);
        // create_symlink stores the target text as given, so each relative target is looked up
        // from the temporary folder that holds the link.
        for (const auto& [name, to] : c.links) fs::create_symlink(to, dir.File(name));

        EXPECT_EQ(Outcome(dir.File("link.kel"), "new"), c.outcome) << c.name;
        // Every link stays a symbolic link after the save, whether the save succeeded or failed.
        for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir.File(link.first))) << c.name;
        // real/picture.kel changes only in the case whose link points at it; in every other case
        // it must still hold the old content.
        const std::string expected = c.written == "real/picture.kel" ? "new" : OldContent;
        EXPECT_EQ(ReadBytes(dir.File("real/picture.kel")), expected) << c.name;
        if (!c.written.empty()) {
            EXPECT_EQ(ReadBytes(dir.File(c.written)), "new") << c.name;
        }
        // A missing folder or a loop leaves no new file. A dangling link makes its target appear
        // under the name it pointed to.
        EXPECT_EQ(dir.Entries(), c.entries) << c.name;
    }
}

}  // namespace
