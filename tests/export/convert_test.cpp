// kelim-convert run as its own process: exit status, standard output, standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "NativeFile.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

struct ProcessResult {
    int status = -1;
    std::string out, err;
};

// Exit status of a child that could not give up its privileges.
constexpr int StayedPrivileged = 125;

// Starts the converter with the arguments, standard output and error going to the files;
// inChild runs in the new process just before the converter starts.
pid_t StartConvert(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                   const std::function<void()>& inChild = {})
{
    std::vector<char*> argv;
    std::string program = KELIM_CONVERT_PATH;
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
                      const std::function<void()>& inChild = {})
{
    TempDir dir;
    const std::string out = stdoutFile.empty() ? dir.File("stdout") : stdoutFile;
    const std::string err = dir.File("stderr");
    const pid_t pid = StartConvert(args, out, err, inChild);
    ProcessResult run;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.out = stdoutFile.empty() ? ReadBytes(out) : "";
    run.err = ReadBytes(err);
    return run;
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
        {{"--to", "mirc\n", m_input}, 2, "unknown format 'mirc\\n'; use mirc, bbcode, html, html-page or kel"},
        {{"--to", "mirc", "--x\ny", m_input}, 2, "unknown option '--x\\ny'; see 'kelim-convert --help'"},
    };
    for (const auto& c : cases) ExpectOneErrorLine(Convert(c.args), c.status, c.line);
}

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

    const ProcessResult run = Convert({"--to", "bbcode", "-o", target, m_input}, "", [] {
        if (!DropPrivileges()) ::_exit(StayedPrivileged);
    });
    if (run.status == StayedPrivileged) GTEST_SKIP() << "could not drop privileges";
    ExpectOneErrorLine(run, 1, "'" + target + "' is not writable");
    EXPECT_EQ(ReadBytes(target), "keep");
    ::chmod(m_dir.Path().c_str(), 0700);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"in.kel", "read-only.txt"}));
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
        {{}, "--to FORMAT is required (mirc, bbcode, html, html-page or kel)" + see},
        {{m_input}, "--to FORMAT is required (mirc, bbcode, html, html-page or kel)" + see},
        {{"--to", "mirc"}, "no input file given" + see},
        {{"--to"}, "--to needs a value" + see},
        {{"--to", "mirc", m_input, "--fill"}, "--fill needs a value" + see},
        {{"--to", "mirc", "-o", "", m_input}, "-o needs a file name" + see},
        {{"--to", "png", m_input}, "unknown format 'png'; use mirc, bbcode, html, html-page or kel"},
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
        EXPECT_TRUE(run.out.starts_with("Usage: kelim-convert --to FORMAT [--fill TEXT] [-o OUTPUT] INPUT.kel\n"));
        for (const char* word : {"mirc", "bbcode", "html-page", "kel", "--fill", "-o OUTPUT", "Exit status"})
            EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
