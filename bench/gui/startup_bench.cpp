// Start-up of the editor against a minimal Qt window: whole processes, from exec to the end
// right after the first frame, on the offscreen platform. The two run alternately in one
// session, so that the machine's noise falls on both alike.
//   startup_bench [pairs]   (default 40)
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
    double ms;
    long maxRssKb;
};

Run RunOnce(const char* exe)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", exe, status);
        std::exit(1);
    }
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELIM_QUIT_AFTER_FIRST_FRAME", "1", 1);

    // One warm-up each: the first start reads the libraries and fonts from disk.
    RunOnce(KELIM_EXE);
    RunOnce(BASELINE_EXE);

    std::vector<double> kelimMs, baseMs;
    std::vector<long> kelimRss, baseRss;
    for (int i = 0; i < pairs; ++i) {
        const bool kelimFirst = i % 2 == 0;
        const Run a = RunOnce(kelimFirst ? KELIM_EXE : BASELINE_EXE);
        const Run b = RunOnce(kelimFirst ? BASELINE_EXE : KELIM_EXE);
        const Run& k = kelimFirst ? a : b;
        const Run& m = kelimFirst ? b : a;
        kelimMs.push_back(k.ms);
        baseMs.push_back(m.ms);
        kelimRss.push_back(k.maxRssKb);
        baseRss.push_back(m.maxRssKb);
    }

    const double km = Median(kelimMs), bm = Median(baseMs);
    const long kr = Median(kelimRss), br = Median(baseRss);
    std::printf("runs: %d of each, alternating, offscreen platform\n", pairs);
    std::printf("start-up to first frame (median): kelim %.1f ms, minimal window %.1f ms, ratio %.2f\n",
                km, bm, km / bm);
    std::printf("  fastest: kelim %.1f ms, minimal window %.1f ms, ratio %.2f\n",
                *std::min_element(kelimMs.begin(), kelimMs.end()),
                *std::min_element(baseMs.begin(), baseMs.end()),
                *std::min_element(kelimMs.begin(), kelimMs.end()) /
                    *std::min_element(baseMs.begin(), baseMs.end()));
    std::printf("peak RSS (median): kelim %ld KiB, minimal window %ld KiB, ratio %.2f\n", kr, br,
                static_cast<double>(kr) / static_cast<double>(br));
    return 0;
}
