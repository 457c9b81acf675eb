// kelim-convert as a whole process: --to png of a 33 x 33 picture at 16 pixels a cell against
// --to mirc of the same picture, the baseline. The two run alternately in one session, so that
// the machine's noise falls on both alike; the ratio of the medians is the encoder's cost.
//   convert_png_bench [pairs]   (default 200)
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "Goal.h"
#include "NativeLayout.h"
#include "ProcessRun.h"

// Encoding 528 x 528 pixels keeps a whole conversion within a few times the text one, and adds little memory.
constexpr double TimeGoal = 5, MemoryGoal = 1.25;

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    // 33 x 33 cells, every colour in diagonal bands: many runs for mirc, many colours for png.
    char folder[] = "/tmp/kelim-png-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string input = std::string(folder) + "/picture.kel";
    std::string bytes(NativeMagic);
    bytes += static_cast<char>(33);
    bytes += static_cast<char>(33);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x) bytes += static_cast<char>((x + y) % 16);
    FILE* file = std::fopen(input.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::perror(input.c_str());
        return 1;
    }

    const std::vector<std::string> png = {KELIM_CONVERT_PATH, "--to", "png", "--scale", "16", input};
    const std::vector<std::string> mirc = {KELIM_CONVERT_PATH, "--to", "mirc", input};
    RunProcess(png);  // warm the caches for both
    RunProcess(mirc);
    std::vector<double> pngMs, mircMs;
    std::vector<long> pngRss, mircRss;
    for (int i = 0; i < pairs; ++i) {
        const ProcessRun a = RunProcess(png), b = RunProcess(mirc);
        pngMs.push_back(a.ms);
        pngRss.push_back(a.maxRssKb);
        mircMs.push_back(b.ms);
        mircRss.push_back(b.maxRssKb);
    }
    std::remove(input.c_str());
    rmdir(folder);

    const double png50 = Median(pngMs), mirc50 = Median(mircMs);
    std::printf("%d pairs, 33 x 33 cells\n", pairs);
    std::printf("  --to mirc             median %7.2f ms   peak %6ld kB   (baseline)\n", mirc50, Median(mircRss));
    std::printf("  --to png --scale 16   median %7.2f ms   peak %6ld kB\n", png50, Median(pngRss));
    std::printf("  time ratio png / mirc: %s; memory ratio: %s\n", RatioWithGoal(png50 / mirc50, TimeGoal).c_str(),
                RatioWithGoal(static_cast<double>(Median(pngRss)) / static_cast<double>(Median(mircRss)), MemoryGoal).c_str());
    return 0;
}
