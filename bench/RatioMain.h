#pragma once
// main() for a Google Benchmark program whose rows pair with baselines: after the usual
// table, each pair's ratio of CPU time a run (the median over repetitions) beside its goal.
//   KELIM_RATIO_MAIN({"mIRC/Generate", "mIRC/Baseline", 2.5}, ...)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Goal.h"

struct RatioGoal {
    const char* row;
    const char* baseline;
    double goal;  // the ratio row / baseline should stay at or below
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                m_seconds[run.run_name.str()].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
    }

    // The median time a run of the row, or 0 when it did not run.
    double Median(const std::string& row)
    {
        auto it = m_seconds.find(row);
        if (it == m_seconds.end()) return 0;
        std::vector<double>& times = it->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nRatios against the baseline of the same run (median CPU time):\n");
    for (const RatioGoal& goal : goals) {
        const double row = reporter.Median(goal.row), baseline = reporter.Median(goal.baseline);
        if (row <= 0 || baseline <= 0) continue;  // filtered out
        std::printf("  %s / %s: %s\n", goal.row, goal.baseline, RatioWithGoal(row / baseline, goal.goal).c_str());
    }
    return 0;
}

#define KELIM_RATIO_MAIN(...) \
    int main(int argc, char** argv) { return RunWithRatios(argc, argv, {__VA_ARGS__}); }
