// kelim-convert --to mirc of a .kel file as a whole process against cat of the same
// file, alternating in one session so that the machine's noise falls on both alike.
// The converter has image support linked in through the module loaded on first use,
// which a picture file never loads.
//   convert_process_bench [pairs]   (default 200 pairs)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Goal.h"
#include "ProcessRun.h"

// Converting a picture file costs no more than a few starts of cat: no Qt is loaded for it.
constexpr double Goal = 3;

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

    RunProcess(convert);
    RunProcess(cat);
    std::vector<double> convertMs, catMs;
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0) {
            convertMs.push_back(RunProcess(convert).ms);
            catMs.push_back(RunProcess(cat).ms);
        } else {
            catMs.push_back(RunProcess(cat).ms);
            convertMs.push_back(RunProcess(convert).ms);
        }
    }
    std::filesystem::remove(file);

    const double cm = Median(convertMs), tm = Median(catMs);
    const double cf = *std::min_element(convertMs.begin(), convertMs.end());
    const double tf = *std::min_element(catMs.begin(), catMs.end());
    std::printf("runs: %d of each, alternating\n", pairs);
    std::printf("whole process: median kelim-convert --to mirc %.3f ms, cat %.3f ms, ratio %s; "
                "fastest %.3f / %.3f ms, ratio %s\n",
                cm, tm, RatioWithGoal(cm / tm, Goal).c_str(), cf, tf, RatioWithGoal(cf / tf, Goal).c_str());
    return 0;
}
