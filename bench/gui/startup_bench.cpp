// Start-up of the editor against two baselines, on the offscreen platform: a minimal Qt window
// (the floor of any Qt program) and a plain Qt program with the editor's own widget tree and no
// logic (the floor of this window). Measured: from exec to the first frame shown (each program
// reports the moment on standard output), the whole process to its end, and the peak memory
// (max RSS); and the CPU time of the whole process, which the machine's load disturbs less than
// the clock. The three run in turn in one session, in changing order, so that the machine's
// noise falls on all alike; the figures are medians, the ratios are the editor's against each.
//   startup_bench [rounds] [program]   (default 40 rounds, the editor)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Goal.h"
#include "ProcessRun.h"

namespace {

struct Run {
    double firstFrameMs;
    double wholeMs;
    double cpuMs;  // user and system time of the whole process
    long maxRssKb;
};

Run RunOnce(const char* exe)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long start = MonotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(out[1], STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(out[0]);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", exe, status);
        std::exit(1);
    }
    const long long end = MonotonicNs();
    const long long firstFrame = std::atoll(text.c_str());
    if (firstFrame <= start || firstFrame > end) {
        std::fprintf(stderr, "%s reported no first frame\n", exe);
        std::exit(1);
    }
    const auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return {static_cast<double>(firstFrame - start) / 1e6, static_cast<double>(end - start) / 1e6,
            ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
}

// One program's runs.
struct Series {
    const char* name;
    const char* exe;
    std::vector<double> frameMs, wholeMs, cpuMs;
    std::vector<long> rssKb;

    void Add(const Run& run)
    {
        frameMs.push_back(run.firstFrameMs);
        wholeMs.push_back(run.wholeMs);
        cpuMs.push_back(run.cpuMs);
        rssKb.push_back(run.maxRssKb);
    }
};

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// "1.07× (goal ≤ 1.15×)", or the ratio alone for a figure without a goal.
std::string Ratio(double ratio, double goal)
{
    if (goal > 0) return RatioWithGoal(ratio, goal);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f×", ratio);
    return text;
}

void ReportTimes(const char* what, const Series& kelim, const Series& base, const std::vector<double> Series::*times,
                 double goal = 0)
{
    const double km = Median(kelim.*times), bm = Median(base.*times);
    const double kf = Fastest(kelim.*times), bf = Fastest(base.*times);
    std::printf("  %-26s median kelim %6.1f ms, %s %6.1f ms, ratio %s; fastest %.1f / %.1f ms, ratio %.2f×\n", what, km,
                base.name, bm, Ratio(km / bm, goal).c_str(), kf, bf, kf / bf);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const char* const kelimExe = argc > 2 ? argv[2] : KELIM_EXE;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELIM_QUIT_AFTER_FIRST_FRAME", "1", 1);

    Series kelim{"kelim", kelimExe, {}, {}, {}, {}};
    Series minimal{"minimal window", MINIMAL_EXE, {}, {}, {}, {}};
    Series same{"same widgets", SAME_WIDGETS_EXE, {}, {}, {}, {}};
    Series* order[] = {&kelim, &minimal, &same};

    // One warm-up each: the first start reads the libraries and fonts from disk.
    for (Series* s : order) RunOnce(s->exe);

    // The rounds go through the six orders of the three in turn, so that none always runs first
    // or after the same one.
    for (int i = 0; i < rounds; ++i) {
        for (Series* s : order) s->Add(RunOnce(s->exe));
        std::next_permutation(std::begin(order), std::end(order));
    }

    std::printf("runs: %d of each, in changing order, offscreen platform\n", rounds);
    // The goals hold against the same widgets: the editor's logic may cost little at start.
    for (const Series* base : {&minimal, &same}) {
        const bool goals = base == &same;
        std::printf("kelim against the %s:\n", base->name);
        ReportTimes("exec to first frame shown:", kelim, *base, &Series::frameMs, goals ? 1.15 : 0);
        ReportTimes("whole process:", kelim, *base, &Series::wholeMs);
        ReportTimes("CPU time, whole process:", kelim, *base, &Series::cpuMs);
        const long kr = Median(kelim.rssKb), br = Median(base->rssKb);
        std::printf("  %-26s median kelim %ld KiB, %s %ld KiB, ratio %s\n", "peak RSS:", kr, base->name, br,
                    Ratio(static_cast<double>(kr) / static_cast<double>(br), goals ? 1.10 : 0).c_str());
    }
    return 0;
}
