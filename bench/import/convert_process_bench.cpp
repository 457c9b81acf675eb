// kelim-convert --to mirc of a .kel file as a whole process against cat of the same
// file, alternating in one session so that the machine's noise falls on both alike.
// The converter has image support linked in through the module loaded on first use,
// which a picture file never loads.
//   convert_process_bench [pairs]   (default 200 pairs)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program to its end, output to /dev/null; the time in milliseconds.
double RunOnce(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const long long start = MonotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", argv[0], status);
        std::exit(1);
    }
    return static_cast<double>(MonotonicNs() - start) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    // A 33 x 33 picture whose every cell differs from its left neighbour.
    const auto file = std::filesystem::temp_directory_path() / ("kelim-convert-bench-" + std::to_string(getpid()) + ".kel");
    {
        std::string bytes("kelim\0\x21\x21", 8);
        for (int i = 0; i < 33 * 33; ++i) bytes += static_cast<char>((i * 7 + i / 33) % 16);
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const std::vector<std::string> convert{KELIM_CONVERT_EXE, "--to", "mirc", file.string()};
    const std::vector<std::string> cat{CAT_EXE, file.string()};

    RunOnce(convert);
    RunOnce(cat);
    std::vector<double> convertMs, catMs;
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0) {
            convertMs.push_back(RunOnce(convert));
            catMs.push_back(RunOnce(cat));
        } else {
            catMs.push_back(RunOnce(cat));
            convertMs.push_back(RunOnce(convert));
        }
    }
    std::filesystem::remove(file);

    const double cm = Median(convertMs), tm = Median(catMs);
    const double cf = *std::min_element(convertMs.begin(), convertMs.end());
    const double tf = *std::min_element(catMs.begin(), catMs.end());
    std::printf("runs: %d of each, alternating\n", pairs);
    std::printf("whole process: median kelim-convert --to mirc %.3f ms, cat %.3f ms, ratio %.2f; "
                "fastest %.3f / %.3f ms, ratio %.2f\n",
                cm, tm, cm / tm, cf, tf, cf / tf);
    return 0;
}
