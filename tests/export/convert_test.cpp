// kelim-convert run as its own process: exit status, standard output, standard error.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "ClientPalettes.h"
#include "Formats.h"
#include "NativeFile.h"
#include "ImageCells.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

struct ProcessResult {
    int status = -1;
    std::string out, err;
    long maxResidentKiB = 0;  // the process's peak memory
};

// Exit status of a child that could not give up its privileges.
constexpr int StayedPrivileged = 125;

// Starts the converter with the arguments, standard output and error going to the files;
// inChild runs in the new process just before the converter starts.
pid_t StartConvert(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                   const std::function<void()>& inChild = {}, std::string program = KELIM_CONVERT_PATH)
{
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (inChild) inChild();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Runs the converter with the arguments, its output and errors caught in files.
ProcessResult Convert(const std::vector<std::string>& args, const std::string& stdoutFile = "",
                      const std::function<void()>& inChild = {}, const std::string& program = KELIM_CONVERT_PATH)
{
    TempDir dir;
    const std::string out = stdoutFile.empty() ? dir.File("stdout") : stdoutFile;
    const std::string err = dir.File("stderr");
    const pid_t pid = StartConvert(args, out, err, inChild, program);
    ProcessResult run;
    int wstatus = 0;
    rusage usage{};
    ::wait4(pid, &wstatus, 0, &usage);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.maxResidentKiB = usage.ru_maxrss;
    run.out = stdoutFile.empty() ? ReadBytes(out) : "";
    run.err = ReadBytes(err);
    return run;
}

// The same with standard input reading the given bytes.
ProcessResult ConvertWithInput(const std::vector<std::string>& args, const std::string& stdinBytes)
{
    TempDir dir;
    const std::string in = dir.File("stdin");
    WriteBytes(in, stdinBytes);
    return Convert(args, "", [&in] { ::dup2(::open(in.c_str(), O_RDONLY), 0); });
}

// A failure: nothing on standard output, one line on standard error.
void ExpectOneErrorLine(const ProcessResult& run, int status, const std::string& line)
{
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kelim-convert: " + line + "\n");
}

class ConvertTest : public testing::Test {
protected:
    void SetUp() override
    {
        // 3 x 2: Red, Red, White / Blue, White, White.
        m_input = m_dir.File("in.kel");
        WriteBytes(m_input, KelBytes(3, 2, {4, 4, 0, 12, 0, 0}));
        ASSERT_TRUE(LoadNativeFile(m_input, m_picture));
    }

    template <class E>
    std::string Expected(bool fileContent, const std::string& fill = "xx") const
    {
        E exporter;
        exporter.SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
        return fileContent ? exporter.FileContent() : exporter.Generate(fill);
    }

    TempDir m_dir;
    std::string m_input;
    Picture m_picture;
};

TEST_F(ConvertTest, EachFormatGivesWhatTheEditorGives)
{
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--to", "mirc", m_input}, "\x03" "4,4xxxx\x03" "0,0xx\n\x03" "12,12xx\x03" "0,0xxxx\n"},
        {{"--to", "mirc", "--fill", "", m_input}, Expected<mIRCExporter>(false, "")},
        {{"--fill", "7", "--to", "mirc", m_input}, "\x03" "4,0477\x03" "0,007\n\x03" "12,127\x03" "0,0077\n"},
        {{"--to=bbcode", "--fill=##", m_input}, Expected<phpBBExporter>(false, "##")},
        {{"--to", "bbcode", m_input}, Expected<phpBBExporter>(false, "xx")},
        {{"--to", "html", "--fill", "ignored", m_input}, Expected<HTMLExporter>(false)},
        {{"--to", "html-page", m_input}, Expected<HTMLExporter>(true)},
        {{"--to", "kel", m_input}, ReadBytes(m_input)},
        {{"--to", "mirc", "--", m_input}, Expected<mIRCExporter>(false)},
    };
    for (const auto& c : cases) {
        const ProcessResult run = Convert(c.args);
        EXPECT_EQ(run.status, 0) << c.args[1];
        EXPECT_EQ(run.out, c.expected) << c.args[1];
        EXPECT_EQ(run.err, "") << c.args[1];
    }
}

TEST_F(ConvertTest, InputIsReadIntoTheStartPicture)
{
    // No size bytes: the start size, 32 x 32, all White.
    WriteBytes(m_dir.File("short.kel"), "kelim");
    std::string row = "\x03" "0,0";
    for (int i = 0; i < 32; ++i) row += "xx";
    std::string expected;
    for (int i = 0; i < 32; ++i) expected += row + "\n";
    EXPECT_EQ(Convert({"--to", "mirc", m_dir.File("short.kel")}).out, expected);

    // Code 16 keeps the start picture's cell: the 33rd column is Black.
    WriteBytes(m_dir.File("wide.kel"), KelBytes(33, 1) + std::string(32, '\0') + "\x10");
    EXPECT_EQ(Convert({"--to", "bbcode", "--fill", "", m_dir.File("wide.kel")}).out,
              "[b][size=16][color=#FFFFFF][/color][color=#000000]\n[/color][/size][/b]");
}

TEST_F(ConvertTest, OutputFileIsWrittenAndStandardOutputStaysEmpty)
{
    const std::string target = m_dir.File("out.html");
    WriteBytes(target, "old");
    const ProcessResult run = Convert({"--to", "html-page", "-o", target, m_input});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(target), Expected<HTMLExporter>(true));
}

TEST_F(ConvertTest, FileErrorsGiveOneLineAndExitStatus1)
{
    const std::string missing = m_dir.File("missing.kel");
    ExpectOneErrorLine(Convert({"--to", "mirc", missing}), 1,
                       "'" + missing + "' could not be opened: No such file or directory");

    ExpectOneErrorLine(Convert({"--to", "mirc", m_dir.Path().string()}), 1,
                       "'" + m_dir.Path().string() + "' could not be read: Is a directory");
    ExpectOneErrorLine(Convert({"--to", "mirc", "/proc/self/mem"}), 1,
                       "'/proc/self/mem' could not be read: Input/output error");

    const std::string big = m_dir.File("big.kel");
    WriteBytes(big, KelBytes(40, 12));
    ExpectOneErrorLine(Convert({"--to", "kel", big}), 1,
                       "'" + big + "' is 40 × 12 cells; the largest picture is 33 × 33");

    ExpectOneErrorLine(Convert({"--to", "kel", "-o", "/dev/full", m_input}), 1,
                       "'/dev/full' could not be written: No space left on device");

    const std::string noFolder = m_dir.File("no-folder/out.kel");
    ExpectOneErrorLine(Convert({"--to", "kel", "-o", noFolder, m_input}), 1,
                       "'" + noFolder + "' could not be written: No such file or directory");

    // A refused input leaves an existing output as it was.
    const std::string target = m_dir.File("keep.txt");
    WriteBytes(target, "keep");
    EXPECT_EQ(Convert({"--to", "bbcode", "-o", target, big}).status, 1);
    EXPECT_EQ(ReadBytes(target), "keep");
}

TEST_F(ConvertTest, FailedStandardOutputIsReported)
{
    const auto closeStandardOutput = [] { ::close(1); };
    const struct {
        std::vector<std::string> args;
        std::string stdoutFile;
        std::function<void()> inChild;
        const char* reason;
    } cases[] = {
        {{"--to", "mirc", m_input}, "/dev/full", {}, "No space left on device"},
        {{"--help"}, "/dev/full", {}, "No space left on device"},
        {{"--help"}, "", closeStandardOutput, "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = Convert(c.args, c.stdoutFile, c.inChild);
        EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.reason;
        EXPECT_EQ(run.err, std::string("kelim-convert: standard output could not be written: ") + c.reason + "\n");
    }
}

// Names and arguments with a line break or bytes that are not UTF-8 keep the message on one line.
TEST_F(ConvertTest, NamesInMessagesAreEscaped)
{
    const std::string input = m_dir.File("two\nlines\xff.kel");
    const std::string output = m_dir.File("no\nfolder/out\t.kel");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string line;
    } cases[] = {
        {{"--to", "mirc", input}, 1,
         "'" + m_dir.File("two\\nlines\\xFF.kel") + "' could not be opened: No such file or directory"},
        {{"--to", "mirc", "-o", output, m_input}, 1,
         "'" + m_dir.File("no\\nfolder/out\\x09.kel") + "' could not be written: No such file or directory"},
        {{"--to", "mirc\n", m_input}, 2, "unknown format 'mirc\\n'; use " + FormatNames()},
        {{"--to", "mirc", "--x\ny", m_input}, 2, "unknown option '--x\\ny'; see 'kelim-convert --help'"},
    };
    for (const auto& c : cases) ExpectOneErrorLine(Convert(c.args), c.status, c.line);
}

// Exit statuses of a child that could not become the unprivileged user, or could not
// then reach the program.
constexpr int CannotRun = 124;

// The converter where the unprivileged user can run it: a copy in a folder of its own
// under the temporary folder, since the build tree may lie below a folder that user
// cannot enter (a mktemp -d folder).
class UnprivilegedConverter {
public:
    UnprivilegedConverter()
    {
        std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::all);
        std::filesystem::copy_file(KELIM_CONVERT_PATH, m_path);
    }
    const std::string& Path() const { return m_path; }

    // Runs it as the unprivileged user; the reason to skip when that cannot be done.
    ProcessResult Run(const std::vector<std::string>& args, std::string& skip) const
    {
        const std::string program = m_path;
        const ProcessResult run = Convert(args, "", [program] {
            if (!DropPrivileges()) ::_exit(StayedPrivileged);
            if (::access(program.c_str(), X_OK) != 0) ::_exit(CannotRun);
        }, m_path);
        if (run.status == StayedPrivileged) skip = "could not drop privileges";
        if (run.status == CannotRun) skip = "the unprivileged user cannot enter the temporary folder " +
                                            std::filesystem::temp_directory_path().string();
        return run;
    }

private:
    TempDir m_dir;
    std::string m_path = m_dir.File("kelim-convert");
};

// An ordinary user's -o is refused where a plain write would be, before anything is written.
TEST_F(ConvertTest, UnwritableOutputIsRefusedForAnUnprivilegedUser)
{
    const auto user = UnprivilegedIds();
    if (!user) GTEST_SKIP() << "no unprivileged user to run as";
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0777), 0);  // the folder would allow a rename
    const std::string target = m_dir.File("read-only.txt");
    WriteBytes(target, "keep");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), user->uid, user->gid), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);

    const UnprivilegedConverter converter;
    std::string skip;
    const ProcessResult run = converter.Run({"--to", "bbcode", "-o", target, m_input}, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ExpectOneErrorLine(run, 1, "'" + target + "' is not writable");
    EXPECT_EQ(ReadBytes(target), "keep");
    ::chmod(m_dir.Path().c_str(), 0700);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"in.kel", "read-only.txt"}));
}

// A writable file in a folder the user may not write is written into, as a plain write would.
TEST_F(ConvertTest, WritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    const auto user = UnprivilegedIds();
    if (!user) GTEST_SKIP() << "no unprivileged user to run as";
    const std::string target = m_dir.File("theirs.txt");
    WriteBytes(target, std::string(5000, 'o'));  // longer than the output: no old tail may stay
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), user->uid, user->gid), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(m_input.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0555), 0);
    struct stat before{};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    const UnprivilegedConverter converter;
    std::string skip;
    const ProcessResult run = converter.Run({"--to", "bbcode", "-o", target, m_input}, skip);
    ::chmod(m_dir.Path().c_str(), 0700);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(target), Expected<phpBBExporter>(false));
    struct stat after{};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, user->uid);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"in.kel", "theirs.txt"}));
}

// Targets that are no plain file name: the standard output as a pipe, and an open file whose
// name was removed, named through /proc. Both are written straight through.
TEST_F(ConvertTest, TargetsNamedThroughProcAreWrittenStraightThrough)
{
    const std::string expected = Expected<phpBBExporter>(false);
    for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t pid = StartConvert({"--to", "bbcode", "-o", name, m_input}, "/dev/null", m_dir.File("err"),
                                       [&] { ::dup2(pipeEnds[1], 1); });
        ::close(pipeEnds[1]);
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        EXPECT_EQ(ReadBytes(m_dir.File("err")), "") << name;
        EXPECT_EQ(got, expected) << name;
    }

    // An open file with no name left: written through its descriptor, and no file called
    // "gone.txt (deleted)" appears.
    const std::string gone = m_dir.File("gone.txt");
    WriteBytes(gone, std::string(5000, 'o'));
    const int fd = ::open(gone.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    const ProcessResult run =
        Convert({"--to", "bbcode", "-o", "/proc/self/fd/3", m_input}, "", [fd] { ::dup2(fd, 3); });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::string got(expected.size() + 100, '\0');
    got.resize(static_cast<std::size_t>(std::max<ssize_t>(::pread(fd, got.data(), got.size(), 0), 0)));
    ::close(fd);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"err", "in.kel"}));
}

// Writers of one hard-linked target, all at once: each round leaves one whole output, never
// a mix of two or an output with another's length.
TEST_F(ConvertTest, ConcurrentWritersOfAHardLinkedTargetLeaveOneWholeOutput)
{
    constexpr int Writers = 20, Rounds = 8;
    const std::string target = m_dir.File("shared.txt"), second = m_dir.File("second.txt");
    // Outputs of different lengths, up to about 200 KB so that the writes overlap, and a mix shows.
    std::vector<std::string> fills, outputs;
    for (int i = 0; i < Writers; ++i) {
        fills.push_back(std::string(1 + 1777 * i, static_cast<char>('a' + i)));
        outputs.push_back(Expected<mIRCExporter>(false, fills.back()));
    }
    for (int round = 0; round < Rounds; ++round) {
        WriteBytes(target, std::string(20000, 'o'));
        if (round == 0) std::filesystem::create_hard_link(target, second);
        std::vector<pid_t> pids;
        for (int i = 0; i < Writers; ++i)
            pids.push_back(StartConvert({"--to", "mirc", "--fill", fills[i], "-o", target, m_input}, "/dev/null",
                                        "/dev/null"));
        for (const pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        const std::string got = ReadBytes(target);
        EXPECT_NE(std::find(outputs.begin(), outputs.end(), got), outputs.end())
            << "round " << round << ": " << got.size() << " bytes, not one writer's output";
        EXPECT_EQ(ReadBytes(second), got);
    }
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"in.kel", "second.txt", "shared.txt"}));
}

// A conversion stopped by a signal while it writes its output leaves no file behind and
// ends as the signal would.
TEST_F(ConvertTest, SignalMidWriteLeavesNoTemporaryFile)
{
    // Every cell changes colour: with this fill an output of about 18 MB, which takes a
    // while to write.
    std::string cells;
    for (int i = 0; i < Picture::CellCount; ++i) cells += static_cast<char>(10 + i % 6);
    WriteBytes(m_input, KelBytes(33, 33) + cells);
    const std::string fill(16 * 1024, 'x');

    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        TempDir dir;
        const std::string target = dir.File("big.txt");
        WriteBytes(target, "old");
        // The write may win the race with the signal now and then; then it is tried again.
        int status = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const pid_t pid =
                StartConvert({"--to", "mirc", "--fill", fill, "-o", target, m_input}, "/dev/null", "/dev/null");
            // Waits for the new file to appear beside the target, then interrupts.
            bool seen = false;
            while (!seen && ::waitpid(pid, &status, WNOHANG) == 0) {
                for (const std::string& entry : dir.Entries())
                    seen = seen || entry.starts_with(".big.txt.kelim-");
                if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            if (seen) {
                ::kill(pid, signal);
                ::waitpid(pid, &status, 0);
            }
            if (!WIFEXITED(status)) break;
            ASSERT_EQ(WEXITSTATUS(status), 0);  // finished first: the target has the new text
            WriteBytes(target, "old");
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big.txt"}) << "signal " << signal;
        EXPECT_EQ(ReadBytes(target), "old");
    }
}

TEST_F(ConvertTest, BadArgumentsGiveOneLineAndExitStatus2)
{
    const std::string see = "; see 'kelim-convert --help'";
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{}, "--to FORMAT is required (mirc, bbcode, html, mirc-half, html-page, kel, png or ansi)" + see},
        {{m_input}, "--to FORMAT is required (mirc, bbcode, html, mirc-half, html-page, kel, png or ansi)" + see},
        {{"--to", "mirc"}, "no input file given" + see},
        {{"--to"}, "--to needs a value" + see},
        {{"--to", "mirc", m_input, "--fill"}, "--fill needs a value" + see},
        {{"--to", "mirc", "-o", "", m_input}, "-o needs a file name" + see},
        {{"--to", "gif", m_input}, "unknown format 'gif'; use mirc, bbcode, html, mirc-half, html-page, kel, png or ansi"},
        {{"--to", "mirc", "--colour", m_input}, "unknown option '--colour'" + see},
        {{"--to", "mirc", "a.kel", "b.kel"}, "more than one input file: 'a.kel' and 'b.kel'" + see},
        {{"--to", "mirc", "--to", "html", m_input}, "--to is given more than once" + see},
    };
    for (const auto& c : cases) ExpectOneErrorLine(Convert(c.args), 2, c.line);
}

TEST_F(ConvertTest, HelpExplainsTheInterface)
{
    for (const char* flag : {"--help", "-h"}) {
        const ProcessResult run = Convert({flag});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.starts_with("Usage: kelim-convert --to FORMAT [--fill TEXT] [--size WxH] [--dither] "
                                        "[--scale N]\n                     [--palette NAME] [-o OUTPUT] INPUT\n"));
        for (const char* word : {"mirc", "bbcode", "html-page", "kel", "png", "--fill", "--size WxH", "--dither",
                                 "--scale N", "1 to 64", "-o OUTPUT", "standard input", "image",
                                 "mIRC colour-code", "400 bytes", "Exit status"})
            EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

// --- mIRC's long lines -------------------------------------------------------

TEST_F(ConvertTest, MircLineOver400BytesGivesOneWarningLineAndStillSucceeds)
{
    const std::string blocks = "\u2588\u2588\u2588\u2588";  // twelve bytes a cell
    // 33 x 1 White: a four-byte code and 33 fills; a digit fill makes the code five bytes.
    const std::string row = m_dir.File("row.kel");
    WriteBytes(row, KelBytes(33, 1) + std::string(33, '\0'));
    // 33 x 3: two White rows, then White and Black by turns, a code before every cell.
    std::string cells;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 33; ++x) cells += static_cast<char>(y == 2 && x % 2 ? 1 : 0);
    const std::string third = m_dir.File("third.kel");
    WriteBytes(third, KelBytes(33, 3) + cells);

    const std::string over = "; IRC may cut lines over about 400 bytes\n";
    const struct {
        std::string input, fill, to, warning;
    } cases[] = {
        {row, blocks, "mirc", ""},
        {row, "1\u2588\u2588\u2588xx", "mirc", "kelim-convert: warning: line 1 is 401 bytes" + over},
        {third, blocks, "mirc", "kelim-convert: warning: line 3 is 528 bytes" + over},
        {third, blocks, "bbcode", ""},  // a check for IRC only
    };
    for (const auto& c : cases) {
        Picture picture;
        ASSERT_TRUE(LoadNativeFile(c.input, picture));
        std::unique_ptr<Exporter> exporter = FindFormat(c.to)->Make();
        exporter->SetData(picture.m_cells, picture.Width(), picture.Height());

        const ProcessResult run = Convert({"--to", c.to, "--fill", c.fill, c.input});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, exporter->Generate(c.fill));
        EXPECT_EQ(run.err, c.warning) << c.fill;

        // Written to a file, the same text and the same warning.
        const std::string target = m_dir.File("out.txt");
        const ProcessResult toFile = Convert({"--to", c.to, "--fill", c.fill, "-o", target, c.input});
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.err, c.warning);
        EXPECT_EQ(ReadBytes(target), exporter->Generate(c.fill));
    }
}

// --- PNG ---------------------------------------------------------------------

TEST_F(ConvertTest, PngAtTheGivenScaleIsWhatTheExporterWrites)
{
    const struct {
        std::vector<std::string> args;
        int scale;
    } cases[] = {
        {{"--to", "png", m_input}, 16},
        {{"--to", "png", "--scale", "1", m_input}, 1},
        {{"--scale=64", "--to=png", m_input}, 64},
        {{"--to", "png", "--scale", "07", m_input}, 7},
    };
    for (const auto& c : cases) {
        PNGExporter png;
        png.SetScale(c.scale);
        png.SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
        const ProcessResult run = Convert(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, png.FileContent()) << c.scale;
    }
    const std::string target = m_dir.File("out.png");
    EXPECT_EQ(Convert({"--to", "png", "-o", target, m_input}).status, 0);
    PNGExporter png;
    png.SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    EXPECT_EQ(ReadBytes(target), png.FileContent());
}

TEST_F(ConvertTest, PngOfAPictureWithoutCellsFailsWithExitStatus1)
{
    const std::string empty = m_dir.File("empty.kel");
    WriteBytes(empty, KelBytes(0, 5));
    ExpectOneErrorLine(Convert({"--to", "png", empty}), 1,
                       "'" + empty + "': a picture of 0 × 5 cells cannot become an image");
    const std::string target = m_dir.File("keep.png");
    WriteBytes(target, "keep");
    EXPECT_EQ(Convert({"--to", "png", "--scale", "3", "-o", target, empty}).status, 1);
    EXPECT_EQ(ReadBytes(target), "keep");
    // Other formats write it.
    EXPECT_EQ(Convert({"--to", "mirc", empty}).out, "\n\n\n\n\n");
}

TEST_F(ConvertTest, BadScalesGiveOneLineAndExitStatus2)
{
    const std::string see = "; see 'kelim-convert --help'";
    const auto range = [&](const std::string& text) {
        return "--scale takes a whole number from 1 to 64, not '" + text + "'" + see;
    };
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--to", "png", "--scale", "0", m_input}, range("0")},
        {{"--to", "png", "--scale", "65", m_input}, range("65")},
        {{"--to", "png", "--scale", "100", m_input}, range("100")},
        {{"--to", "png", "--scale", "-3", m_input}, range("-3")},
        {{"--to", "png", "--scale=", m_input}, range("")},
        {{"--to", "png", "--scale", "16px", m_input}, range("16px")},
        {{"--to", "png", "--scale", " 8", m_input}, range(" 8")},
        {{"--to", "png", m_input, "--scale"}, "--scale needs a value" + see},
        {{"--to", "png", "--scale", "2", "--scale", "3", m_input}, "--scale is given more than once" + see},
        {{"--to", "mirc", "--scale", "16", m_input}, "--scale is only for png, not for mirc" + see},
        {{"--scale", "2", "--to", "kel", m_input}, "--scale is only for png, not for kel" + see},
    };
    for (const auto& c : cases) ExpectOneErrorLine(Convert(c.args), 2, c.line);
}

// --- Half blocks, ANSI and the client palettes --------------------------------

TEST_F(ConvertTest, HalfBlocksAndAnsiAreWhatTheEditorWrites)
{
    const std::string up = "\u2580";
    // 3 x 2: Red, Red, White / Blue, White, White.
    const ProcessResult half = Convert({"--to", "mirc-half", "--fill", "ignored", m_input});
    EXPECT_EQ(half.status, 0);
    EXPECT_EQ(half.err, "");
    EXPECT_EQ(half.out, "\x03" "4,12" + up + "\x03" "4,0" + up + " \n");
    EXPECT_EQ(half.out, Expected<mIRCHalfBlockExporter>(false));

    const ProcessResult ansi = Convert({"--to", "ansi", m_input});
    EXPECT_EQ(ansi.status, 0);
    EXPECT_EQ(ansi.err, "");
    EXPECT_EQ(ansi.out, "\x1b[38;2;255;0;0;48;2;0;0;255m" + up + "\x1b[48;2;255;255;255m" + up +
                            "\x1b[38;2;255;255;255m" + up + "\x1b[0m\n");
    const std::string target = m_dir.File("picture.ans");
    EXPECT_EQ(Convert({"--to", "ansi", "-o", target, m_input}).status, 0);
    EXPECT_EQ(ReadBytes(target), ansi.out);
}

TEST_F(ConvertTest, PaletteSetsTheColoursOfPngAndAnsi)
{
    const auto expected = [&](const char* format, const char* palette) {
        std::unique_ptr<Exporter> exporter = FindFormat(format)->Make();
        dynamic_cast<ColouredExporter&>(*exporter).SetClientPalette(*FindClientPalette(palette));
        exporter->SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
        return exporter->FileContent();
    };
    for (const char* format : {"png", "ansi"})
        for (const ClientPalette& palette : ClientPalettes()) {
            const std::string name(palette.name);
            const ProcessResult run = Convert({"--to", format, "--palette", name, m_input});
            EXPECT_EQ(run.status, 0) << format << " " << name;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out, expected(format, name.c_str())) << format << " " << name;
            EXPECT_EQ(Convert({"--palette=" + name, "--to=" + std::string(format), m_input}).out, run.out);
        }
    // HexChat's red is CC0000; Kelim's own is the default.
    const ProcessResult hexchat = Convert({"--to", "ansi", "--palette", "hexchat", m_input});
    EXPECT_TRUE(hexchat.out.starts_with("\x1b[38;2;204;0;0;")) << hexchat.out;
    EXPECT_EQ(Convert({"--to", "png", "--palette", "kelim", m_input}).out, Convert({"--to", "png", m_input}).out);
    EXPECT_NE(Convert({"--to", "png", "--palette", "mirc", m_input}).out, Convert({"--to", "png", m_input}).out);
}

TEST_F(ConvertTest, BadPalettesGiveOneLineAndExitStatus2)
{
    const std::string see = "; see 'kelim-convert --help'";
    const std::string names = "--palette takes kelim, mirc, hexchat or irssi, not ";
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--to", "png", "--palette", "weechat", m_input}, names + "'weechat'" + see},
        {{"--to", "png", "--palette", "HexChat", m_input}, names + "'HexChat'" + see},
        {{"--to", "ansi", "--palette=", m_input}, names + "''" + see},
        {{"--to", "ansi", m_input, "--palette"}, "--palette needs a value" + see},
        {{"--to", "ansi", "--palette", "mirc", "--palette", "irssi", m_input}, "--palette is given more than once" + see},
        {{"--to", "mirc", "--palette", "mirc", m_input}, "--palette is only for png and ansi, not for mirc" + see},
        {{"--palette", "hexchat", "--to", "mirc-half", m_input},
         "--palette is only for png and ansi, not for mirc-half" + see},
        {{"--to", "kel", "--palette", "kelim", m_input}, "--palette is only for png and ansi, not for kel" + see},
    };
    for (const auto& c : cases) ExpectOneErrorLine(Convert(c.args), 2, c.line);
}

// ---- Images and mIRC text as input ----

std::string LittleEndian(std::uint32_t value, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(value >> (8 * i));
    return s;
}

// A 24-bit BMP of the cells (columns of rows, as a Picture holds them), each a block of k x k pixels.
std::string BlocksBmp(const std::vector<std::vector<TColor>>& rows, int k)
{
    const int width = static_cast<int>(rows[0].size()) * k, height = static_cast<int>(rows.size()) * k;
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const TColor c = rows[y / k][x / k];
            row += static_cast<char>(c >> 16);
            row += static_cast<char>(c >> 8);
            row += static_cast<char>(c);
        }
        row.resize(rowBytes, '\0');
        pixels += row;
    }
    return "BM" + LittleEndian(54 + pixels.size(), 4) + LittleEndian(0, 4) + LittleEndian(54, 4) +
           LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(height, 4) + LittleEndian(1, 2) +
           LittleEndian(24, 2) + LittleEndian(0, 4) + LittleEndian(pixels.size(), 4) + LittleEndian(2835, 4) +
           LittleEndian(2835, 4) + LittleEndian(0, 4) + LittleEndian(0, 4) + pixels;
}

// The .kel bytes of a picture of the given size and cells.
std::string KelOf(int width, int height, const Picture::Cells& cells)
{
    StdFileExporter exporter;
    exporter.SetData(cells, width, height);
    return exporter.FileContent();
}

class ConvertInputTest : public ConvertTest {
protected:
    // 3 x 2 cells: Red, Green, Blue / Yellow, White, Black; one pixel a cell.
    const std::vector<std::vector<TColor>> m_rows{{Palette::Red, Palette::Green, Palette::Blue},
                                                  {Palette::Yellow, Palette::White, Palette::Black}};
    const std::string m_bmp = BlocksBmp(m_rows, 1);
    const std::string m_blocksKel = KelOf(3, 2, CellsFromRows({{Palette::Red, Palette::Green, Palette::Blue},
                                                               {Palette::Yellow, Palette::White, Palette::Black}}));
    // The same picture as mIRC text with one character a cell.
    const std::string m_text = "\x03" "4,4\u2588\x03" "9,9\u2588\x03" "12,12\u2588\n"
                               "\x03" "8,8\u2588\x03" "0,0\u2588\x03" "1,1\u2588\n";
};

TEST_F(ConvertInputTest, EachKindOfInputIsRecognisedFromFileOrStandardInput)
{
    WriteBytes(m_dir.File("blocks.bmp"), m_bmp);
    WriteBytes(m_dir.File("blocks.txt"), m_bmp);  // an image named as text is still an image
    WriteBytes(m_dir.File("art.txt"), m_text);
    WriteBytes(m_dir.File("picture"), m_blocksKel);  // a picture file by its magic, whatever its name
    // Starts like the magic but without its zero byte: text, one cell of White.
    WriteBytes(m_dir.File("notes"), "kelim is a picture editor\n");
    const std::string oneWhite = KelOf(1, 1, UniformCells(Palette::White));

    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string stdinBytes;
        std::string expected;
    } cases[] = {
        {"image file", {"--to", "kel", m_dir.File("blocks.bmp")}, "", m_blocksKel},
        {"image named .txt", {"--to", "kel", m_dir.File("blocks.txt")}, "", m_blocksKel},
        {"image on stdin", {"--to", "kel", "-"}, m_bmp, m_blocksKel},
        {"text file", {"--to", "kel", "--fill", "\u2588", m_dir.File("art.txt")}, "", m_blocksKel},
        {"text on stdin", {"--to", "kel", "--fill=#", "-"}, m_text, m_blocksKel},
        {"picture by magic", {"--to", "kel", m_dir.File("picture")}, "", m_blocksKel},
        {"picture on stdin", {"--to", "kel", "-"}, m_blocksKel, m_blocksKel},
        {"magic without zero", {"--to", "kel", "--fill", "kelim is a picture editor", m_dir.File("notes")}, "",
         oneWhite},
        // Default fill "xx": two characters a cell, so "\x03" "4,4ab" is one Red cell.
        {"default fill", {"--to", "kel", "-"}, "\x03" "4,4ab\n", KelOf(1, 1, UniformCells(Palette::Red))},
    };
    for (const auto& c : cases) {
        const ProcessResult run = ConvertWithInput(c.args, c.stdinBytes);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(run.out, c.expected) << c.what;
    }
    // Output in another format from an image: the same text as from the picture file.
    WriteBytes(m_dir.File("blocks.kel"), m_blocksKel);
    EXPECT_EQ(ConvertWithInput({"--to", "mirc", "--fill", "##", "-"}, m_bmp).out,
              Convert({"--to", "mirc", "--fill", "##", m_dir.File("blocks.kel")}).out);
}

TEST_F(ConvertInputTest, ImageSizeAndDitherFollowTheOptions)
{
    // A 60 x 20 gradient from black to white: the default size keeps the shape, 33 x 11.
    const int w = 60, h = 20;
    std::vector<std::vector<TColor>> gradient(h, std::vector<TColor>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor grey = static_cast<TColor>(x * 255 / (w - 1));
            gradient[y][x] = grey | grey << 8 | grey << 16;
        }
    const std::string bmp = BlocksBmp(gradient, 1);
    std::vector<std::uint8_t> rgba;
    for (const auto& row : gradient)
        for (const TColor c : row)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c >> 16), 0xFF});

    const struct {
        std::vector<std::string> args;
        int width, height;
        bool dither;
    } cases[] = {
        {{"--to", "kel", "-"}, 33, 11, false},
        {{"--to", "kel", "--size", "7x5", "-"}, 7, 5, false},
        {{"--to", "kel", "--size=33x1", "--dither", "-"}, 33, 1, true},
        {{"--to", "kel", "--dither", "-"}, 33, 11, true},
    };
    for (const auto& c : cases) {
        const ProcessResult run = ConvertWithInput(c.args, bmp);
        EXPECT_EQ(run.status, 0) << c.args.size();
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, KelOf(c.width, c.height,
                                 ImageToCells(rgba.data(), w, h, w * 4, c.width, c.height, c.dither)))
            << c.width << "x" << c.height << (c.dither ? " dithered" : "");
    }
    // Dithering a gradient changes cells.
    EXPECT_NE(ConvertWithInput({"--to", "kel", "--dither", "-"}, bmp).out, ConvertWithInput({"--to", "kel", "-"}, bmp).out);
}

TEST_F(ConvertInputTest, CroppedTextWarnsOnOneLineAndSucceeds)
{
    std::string text;
    for (int y = 0; y < 40; ++y) text += "\x03" "4,4" + std::string(80, 'x') + "\n";
    const ProcessResult run = ConvertWithInput({"--to", "kel", "--fill", "x", "-"}, text);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "kelim-convert: warning: the text is 80 \u00D7 40 cells; kept the top-left 33 \u00D7 33\n");
    EXPECT_EQ(run.out, KelOf(33, 33, UniformCells(Palette::Red)));
}

TEST_F(ConvertInputTest, HalfBlockTextIsReadTwoRowsALineWithAWarning)
{
    // The 3 x 2 picture in half blocks; --fill does not apply.
    const std::string text = "\x03" "4,8\u2580\x03" "9,0\u2580\x03" "12,1\u2580\r\n";
    for (const char* fill : {"xx", "x"}) {
        const ProcessResult run = ConvertWithInput({"--to", "kel", "--fill", fill, "-"}, text);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "kelim-convert: warning: read as half blocks: two rows a line\n");
        EXPECT_EQ(run.out, m_blocksKel);
    }
    // Back to half blocks: the same text, without the CR.
    const ProcessResult again = ConvertWithInput({"--to", "mirc-half", "-"}, text);
    EXPECT_EQ(again.out, "\x03" "4,8\u2580\x03" "9,0\u2580\x03" "12,1\u2580\n");
}

TEST_F(ConvertInputTest, OptionsForAnotherKindOfInputAreUsageErrors)
{
    WriteBytes(m_dir.File("art.txt"), m_text);
    WriteBytes(m_dir.File("blocks.bmp"), m_bmp);
    const std::string target = m_dir.File("keep.txt");
    WriteBytes(target, "keep");
    const std::string see = "; see 'kelim-convert --help'";
    const struct {
        std::vector<std::string> args;
        std::string stdinBytes;
        std::string line;
    } cases[] = {
        {{"--to", "kel", "--size", "4x4", m_input}, "",
         "--size and --dither apply to images; '" + m_input + "' is a picture file"},
        {{"--to", "kel", "--dither", "-"}, m_blocksKel, "--size and --dither apply to images; 'standard input' is a picture file"},
        {{"--to", "kel", "--dither", m_dir.File("art.txt")}, "",
         "--size and --dither apply to images; '" + m_dir.File("art.txt") + "' is mIRC text"},
        {{"--to", "kel", "--fill", "", "-o", target, m_dir.File("art.txt")}, "",
         "--fill must not be empty for mIRC text: its characters give the width of a cell"},
        {{"--to", "kel", "--size", "0x4", "-"}, m_bmp, "--size takes WxH, each side from 1 to 33, not '0x4'" + see},
        {{"--to", "kel", "--size", "34x4", "-"}, m_bmp, "--size takes WxH, each side from 1 to 33, not '34x4'" + see},
        {{"--to", "kel", "--size", "4", "-"}, m_bmp, "--size takes WxH, each side from 1 to 33, not '4'" + see},
        {{"--to", "kel", "--size", "4x-1", "-"}, m_bmp, "--size takes WxH, each side from 1 to 33, not '4x-1'" + see},
        {{"--to", "kel", "--size", "x4", "-"}, m_bmp, "--size takes WxH, each side from 1 to 33, not 'x4'" + see},
        {{"--to", "kel", "--size"}, "", "--size needs a value" + see},
        {{"--to", "kel", "--size", "2x2", "--size", "3x3", "-"}, m_bmp, "--size is given more than once" + see},
        {{"--to", "kel", "--dither", "--dither", "-"}, m_bmp, "--dither is given more than once" + see},
    };
    for (const auto& c : cases) ExpectOneErrorLine(ConvertWithInput(c.args, c.stdinBytes), 2, c.line);
    EXPECT_EQ(ReadBytes(target), "keep");
}

TEST_F(ConvertInputTest, UnreadableImagesAndEmptyTextAreErrorsNamingTheInput)
{
    const std::string cut = m_dir.File("cut.bmp");
    WriteBytes(cut, m_bmp.substr(0, 40));
    const ProcessResult truncated = Convert({"--to", "kel", cut});
    EXPECT_EQ(truncated.status, 1);
    EXPECT_EQ(truncated.out, "");
    EXPECT_TRUE(truncated.err.starts_with("kelim-convert: '" + cut + "' ")) << truncated.err;
    EXPECT_EQ(std::count(truncated.err.begin(), truncated.err.end(), '\n'), 1) << truncated.err;

    ExpectOneErrorLine(ConvertWithInput({"--to", "kel", "-"}, "\r\n\x03" "4\n\n"), 1,
                       "'standard input': no picture in the text");
    const std::string missing = m_dir.File("missing.png");
    ExpectOneErrorLine(Convert({"--to", "kel", missing}), 1,
                       "'" + missing + "' could not be opened: No such file or directory");
}

// ---- Hostile images ----

std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG that declares the size, with no pixels: enough for the checks made before decoding.
std::string PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + BigEndian(width) + BigEndian(height) +
           std::string("\x08\x06\0\0\0", 5) + BigEndian(0);
}

// A progressive JPEG's structure with the given number of scans, each with a few bytes of
// data that hold a stuffed 0xFF and a restart marker; with or without its end marker.
std::string JpegWithScans(int scans, bool end)
{
    std::string bytes("\xFF\xD8\xFF\xC2\0\x0B\x08\0\x10\0\x10\x01\x01\x11\0", 15);
    for (int i = 0; i < scans; ++i)
        bytes += std::string("\xFF\xDA\0\x08\x01\x01\0\0\x3F\0" "\x12\xFF\0\x34\xFF\xD0\x56", 17);
    if (end) bytes += "\xFF\xD9";
    return bytes;
}

// An 8-bit run-length BMP of 4 x 2 pixels whose stream stops before its end-of-bitmap.
std::string TruncatedRle8Bmp()
{
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += std::string{static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), 0};
    const std::string runs("\x04\x07\0\0\x02", 5);  // a run of four, end of line, then half of a run
    const std::size_t offset = 54 + palette.size();
    return "BM" + LittleEndian(static_cast<std::uint32_t>(offset + runs.size()), 4) + LittleEndian(0, 4) +
           LittleEndian(static_cast<std::uint32_t>(offset), 4) + LittleEndian(40, 4) + LittleEndian(4, 4) +
           LittleEndian(2, 4) + LittleEndian(1, 2) + LittleEndian(8, 2) + LittleEndian(1, 4) +
           LittleEndian(static_cast<std::uint32_t>(runs.size()), 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
           LittleEndian(256, 4) + LittleEndian(0, 4) + palette + runs;
}

// An icon whose one entry claims 16 x 16 pixels but holds a PNG that declares the given size.
std::string IconWithPng(std::uint32_t width, std::uint32_t height)
{
    const std::string png = PngDeclaring(width, height);
    return std::string("\0\0\x01\0\x01\0\x10\x10\0\0\x01\0\x20\0", 14) +
           LittleEndian(static_cast<std::uint32_t>(png.size()), 4) + LittleEndian(22, 4) + png;
}

// Inputs made to hurt a decoder: each is refused with exit status 1 and one line naming the file,
// before much memory is taken.
TEST_F(ConvertInputTest, HostileImagesAreRefusedOnOneLine)
{
    PNGExporter pngExporter;
    pngExporter.SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    const std::string png = pngExporter.FileContent();
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
    const std::string largest = "pixels; the largest image is 16384 pixels a side and 64 megapixels";
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;  // after the quoted name
    } cases[] = {
        {"scans.jpg", JpegWithScans(1001, true), "has more than 1000 scans, which would take minutes to decode"},
        {"cut.jpg", JpegWithScans(3, false), "is cut short"},
        {"cut.gif", gif.substr(0, gif.size() - 1), "is cut short"},
        {"cut-data.gif", gif.substr(0, 28), "is cut short"},
        {"cut.bmp", TruncatedRle8Bmp(), "is cut short"},
        {"cut.png", png.substr(0, png.size() - 20), "is cut short"},
        {"big-inside.ico", IconWithPng(16384, 8192), "is 16384 \u00D7 8192 " + largest},
        {"huge.png", PngDeclaring(0x80000000u, 0x80000000u), "is 2147483648 \u00D7 2147483648 " + largest},
    };
    for (const auto& c : cases) {
        const std::string input = m_dir.File(c.name);
        WriteBytes(input, c.bytes);
        const ProcessResult run = Convert({"--to", "kel", "--size", "4x2", input});
        ExpectOneErrorLine(run, 1, "'" + input + "' " + c.reason);
        EXPECT_LT(run.maxResidentKiB, 200 * 1024) << c.name;
    }
    // The limits leave room: 1000 scans and a whole GIF are read.
    for (const std::string& bytes : {gif}) {
        const ProcessResult run = ConvertWithInput({"--to", "kel", "-"}, bytes);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
    const ProcessResult scans = ConvertWithInput({"--to", "kel", "-"}, JpegWithScans(1000, true));
    EXPECT_EQ(scans.err.find("scans"), std::string::npos) << scans.err;
    EXPECT_EQ(std::count(scans.err.begin(), scans.err.end(), '\n'), scans.status == 0 ? 0 : 1) << scans.err;
}

// What the decoders say never reaches standard error as their own lines: a failure is the
// converter's one line, a problem in an image that is still read one warning line.
TEST_F(ConvertInputTest, DecoderMessagesBecomeOneLine)
{
    const std::string xpm = m_dir.File("short.xpm");
    WriteBytes(xpm, "/* XPM */\nstatic char *x[] = {\n\"2 3 1 1\",\n\". c #FF0000\",\n\"..\",\n};\n");
    const ProcessResult cut = Convert({"--to", "kel", xpm});
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(cut.err.starts_with("kelim-convert: '" + xpm + "' ")) << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;

    // A text chunk with a wrong checksum: the decoder drops it and reads the pixels.
    PNGExporter exporter;
    exporter.SetScale(1);
    exporter.SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    std::string png = exporter.FileContent();
    png.insert(33, BigEndian(3) + std::string("tEXta\0b", 7) + BigEndian(0x12345678));
    const std::string damaged = m_dir.File("damaged.png");
    WriteBytes(damaged, png);
    const ProcessResult run = Convert({"--to", "kel", "--size", "3x2", damaged});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ReadBytes(m_input));
    EXPECT_TRUE(run.err.starts_with("kelim-convert: warning: '" + damaged + "': ")) << run.err;
    EXPECT_NE(run.err.find("CRC"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// PNG read row by row, from a file or from standard input, gives the cells of its pixels.
TEST_F(ConvertInputTest, PngFromFileOrStandardInputGivesItsCells)
{
    PNGExporter exporter;
    exporter.SetScale(3);
    exporter.SetData(CellsFromRows({{Palette::Red, Palette::Green, Palette::Blue},
                                    {Palette::Yellow, Palette::White, Palette::Black}}),
                     3, 2);
    const std::string png = exporter.FileContent();
    const std::string file = m_dir.File("blocks.png");
    WriteBytes(file, png);
    for (const ProcessResult& run :
         {Convert({"--to", "kel", "--size", "3x2", file}), ConvertWithInput({"--to", "kel", "--size", "3x2", "-"}, png)}) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, m_blocksKel);
    }
}

// An endless input stops at the limit: exit status 1, one line, nothing written.
TEST_F(ConvertInputTest, EndlessInputIsRefusedAtTheLimit)
{
    const std::string line = "kelim-convert: input is larger than 256 MiB\n";
    const ProcessResult zeros = Convert({"--to", "mirc", "/dev/zero"});
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.out, "");
    EXPECT_EQ(zeros.err, line);

    // Standard input from an endless writer, as `yes | kelim-convert --to mirc -`.
    const ProcessResult yes = Convert({"--to", "mirc", "-"}, "", [] {
        int channel[2];
        if (::pipe(channel) != 0) ::_exit(126);
        if (::fork() == 0) {
            ::dup2(channel[1], 1);
            ::close(channel[0]);
            const std::string chunk(65536, 'y');
            while (::write(1, chunk.data(), chunk.size()) > 0) {
            }
            ::_exit(0);
        }
        ::dup2(channel[0], 0);
        ::close(channel[0]);
        ::close(channel[1]);
    });
    EXPECT_EQ(yes.status, 1);
    EXPECT_EQ(yes.out, "");
    EXPECT_EQ(yes.err, line);
}

TEST_F(ConvertInputTest, TextThatIsNotUtf8WarnsAndSucceeds)
{
    const ProcessResult run = ConvertWithInput({"--to", "kel", "--fill", "x", "-"}, "\x03" "4,4\xDB\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "kelim-convert: warning: the text is not UTF-8; read as code page 437\n");
    EXPECT_EQ(run.out, KelOf(1, 1, UniformCells(Palette::Red)));
}

TEST_F(ConvertInputTest, InputOfNoKnownKindIsAnError)
{
    WriteBytes(m_dir.File("blob"), std::string("\x7F" "ELF\x02\x01\x01\0", 8));
    const struct {
        std::vector<std::string> args;
        std::string stdinBytes, line;
    } cases[] = {
        {{"--to", "mirc", m_dir.File("blob")}, "",
         "'" + m_dir.File("blob") + "' is neither a picture file, an image nor mIRC text"},
        {{"--to", "mirc", "-"}, "\x1B[31mred\x1B[0m\n",
         "'standard input' is neither a picture file, an image nor mIRC text"},
    };
    for (const auto& c : cases) ExpectOneErrorLine(ConvertWithInput(c.args, c.stdinBytes), 1, c.line);
}

}  // namespace
