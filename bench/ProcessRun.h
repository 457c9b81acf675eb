#pragma once
// Whole-process measurements for the benchmarks that compare one command with another:
// run a program to its end with its output thrown away, and take medians.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

struct ProcessRun {
    double ms;      // exec to exit
    long maxRssKb;  // peak memory
    double cpuMs;   // user and system time
};

inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs args[0] with the arguments, standard output and error to /dev/null. A program that
// does not end with status 0 stops the benchmark.
inline ProcessRun RunProcess(const std::vector<std::string>& args)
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
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        std::fprintf(stderr, "%sdid not end cleanly (status %d)\n", line.c_str(), status);
        std::exit(1);
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {static_cast<double>(MonotonicNs() - start) / 1e6, usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

template <class T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
