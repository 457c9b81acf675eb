// Saving never destroys the old file and never reports a failure as success.
#include <gtest/gtest.h>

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

const std::string OldContent = "the old file, which must survive";

// Every exporter, filled with a small picture, with the bytes its save must write.
struct Saver {
    std::unique_ptr<Exporter> exporter;
    std::string expected;
};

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
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
    }
}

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

TEST(SafeSave, FullDeviceFailsAndIsNotReplaced)
{
    for (const auto& s : AllSavers()) {
        std::string reason;
        EXPECT_FALSE(WriteFileSafely("/dev/full", s.expected, &reason));
        EXPECT_EQ(reason, "No space left on device");
        EXPECT_FALSE(s.exporter->SaveToFile("/dev/full"));
        struct stat st{};
        ASSERT_EQ(::stat("/dev/full", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// Files larger than the limit fail with EFBIG, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST(SafeSave, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    for (const auto& s : AllSavers()) {
        WriteBytes(target, OldContent);
        {
            FileSizeLimit limit(10);  // every content here is longer
            ASSERT_GT(s.expected.size(), 10u);
            EXPECT_FALSE(s.exporter->SaveToFile(target));
        }
        EXPECT_EQ(ReadBytes(target), OldContent);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture.kel"});
    }
    std::string reason;
    FileSizeLimit limit(20);
    EXPECT_FALSE(WriteFileSafely(target, std::string(100, 'x'), &reason));
    EXPECT_EQ(reason, "File too large");
}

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
    EXPECT_EQ(ReadBytes(dir.File("plain")), OldContent);
    EXPECT_TRUE(fs::is_empty(dir.File("folder")));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "plain"}));
}

TEST(SafeSave, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    WriteBytes(target, OldContent);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string reason;
    EXPECT_FALSE(WriteFileSafely(target, "new", &reason));
    EXPECT_EQ(reason, "Permission denied");
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), OldContent);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"picture.kel"});
}

TEST(SafeSave, ReplacedFileKeepsItsPermissions)
{
    TempDir dir;
    const std::string target = dir.File("picture.kel");
    WriteBytes(target, OldContent);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileSafely(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A new file gets the permissions any other new file would get.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileSafely(dir.File("new.kel"), "new"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir.File("new.kel")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(SafeSave, SymbolicLinkKeepsPointingAtTheNewContent)
{
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string real = dir.File("real/picture.kel");
    WriteBytes(real, OldContent);
    fs::create_symlink(real, dir.File("link.kel"));

    ASSERT_TRUE(WriteFileSafely(dir.File("link.kel"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.File("link.kel")));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.kel", "real"}));
}

}  // namespace
