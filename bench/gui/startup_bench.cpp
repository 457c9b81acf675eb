// Start-up of the editor against a minimal Qt window, on the offscreen platform: from exec to
// the first frame shown (each program reports the moment on standard output), and the whole
// process to its end. The two run alternately in one session, so that the machine's noise
// falls on both alike.
//   startup_bench [pairs] [program]   (default 40 pairs, the editor)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double firstFrameMs;
    double wholeMs;
    long maxRssKb;
};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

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
    return {static_cast<double>(firstFrame - start) / 1e6, static_cast<double>(end - start) / 1e6,
            usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const char* const kelim = argc > 2 ? argv[2] : KELIM_EXE;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELIM_QUIT_AFTER_FIRST_FRAME", "1", 1);

    // One warm-up each: the first start reads the libraries and fonts from disk.
    RunOnce(kelim);
    RunOnce(BASELINE_EXE);

    std::vector<double> kelimFrame, baseFrame, kelimWhole, baseWhole;
    std::vector<long> kelimRss, baseRss;
    for (int i = 0; i < pairs; ++i) {
        const bool kelimFirst = i % 2 == 0;
        const Run a = RunOnce(kelimFirst ? kelim : BASELINE_EXE);
        const Run b = RunOnce(kelimFirst ? BASELINE_EXE : kelim);
        const Run& k = kelimFirst ? a : b;
        const Run& m = kelimFirst ? b : a;
        kelimFrame.push_back(k.firstFrameMs);
        baseFrame.push_back(m.firstFrameMs);
        kelimWhole.push_back(k.wholeMs);
        baseWhole.push_back(m.wholeMs);
        kelimRss.push_back(k.maxRssKb);
        baseRss.push_back(m.maxRssKb);
    }

    auto report = [](const char* what, const std::vector<double>& k, const std::vector<double>& m) {
        const double km = Median(k), mm = Median(m);
        const double kf = *std::min_element(k.begin(), k.end()), mf = *std::min_element(m.begin(), m.end());
        std::printf("%s: median kelim %.1f ms, minimal window %.1f ms, ratio %.2f; fastest %.1f / %.1f ms, ratio %.2f\n",
                    what, km, mm, km / mm, kf, mf, kf / mf);
    };
    std::printf("runs: %d of each, alternating, offscreen platform\n", pairs);
    report("exec to first frame shown", kelimFrame, baseFrame);
    report("whole process", kelimWhole, baseWhole);
    const long kr = Median(kelimRss), br = Median(baseRss);
    std::printf("peak RSS (median): kelim %ld KiB, minimal window %ld KiB, ratio %.2f\n", kr, br,
                static_cast<double>(kr) / static_cast<double>(br));
    return 0;
}
