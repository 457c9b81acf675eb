// Half-block text (mirc-half): its size against a half-block writer that writes both
// colours at every change, on varied pictures (goal at most 0.6 times), and the time of
// Generate on the worst-case 33 x 33 picture against a baseline that appends the same
// number of bytes to a std::string, a piece a cell (goal at most 3 times, median CPU time).
// Both ratios come from this one run and are printed after the benchmark table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Goal.h"
#include "RatioMain.h"
#include "Unit3.h"

namespace {

constexpr int Side = Picture::MaxSide;
const std::string Upper = "\u2580";

struct Sample {
    const char* kind;
    Picture::Cells cells;
    int width, height;
};

// Every cell pair needs both colours anew, in two-digit codes: the longest text there is.
Picture::Cells WorstCase()
{
    Picture::Cells cells;
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y) cells[x][y] = Palette::Colors[10 + (x + (y % 2) * 3) % 6];
    return cells;
}

// Pictures of many kinds and sizes: flat shapes on a background, stripes, bands,
// dithered areas, sprites of few colours, and noise.
std::vector<Sample> Varied()
{
    std::mt19937 random(1216);
    const auto colour = [&] { return Palette::Colors[random() % Palette::Count]; };
    std::vector<Sample> samples;
    for (int round = 0; round < 24; ++round) {
        // Art cut to 33 x 33, as it comes from a collection: whole width, most of the height.
        const int width = Side;
        const int height = 17 + static_cast<int>(random() % (Side - 16));
        Picture::Cells cells;
        for (auto& column : cells) column.fill(colour());
        const TColor a = colour(), b = colour(), c = colour();
        const char* kind = "";
        switch (round % 6) {
        case 0: {  // a disc and a box on a background
            kind = "shapes";
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) {
                    const int dx = 2 * x - width / 2, dy = 2 * y - height;
                    if (dx * dx + dy * dy < width * height / 3) cells[x][y] = a;
                    if (x > width / 2 && y > height / 2 && x < width - 2 && y < height - 2) cells[x][y] = b;
                }
            break;
        }
        case 1:  // horizontal stripes of a few rows
            kind = "stripes";
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) cells[x][y] = (y / 3) % 3 == 0 ? a : (y / 3) % 3 == 1 ? b : c;
            break;
        case 2:  // diagonal bands of five colours
            kind = "bands";
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) cells[x][y] = Palette::Colors[(x + y) / 4 % 5 + 2];
            break;
        case 3:  // a checkered area in the middle
            kind = "dither";
            for (int x = width / 4; x < 3 * width / 4; ++x)
                for (int y = 0; y < height; ++y) cells[x][y] = (x + y) % 2 ? a : b;
            break;
        case 4: {  // a sprite: random walks of three colours
            kind = "sprite";
            int x = width / 2, y = height / 2;
            for (int step = 0; step < width * height / 2; ++step) {
                cells[x][y] = step % 7 < 4 ? a : step % 7 < 6 ? b : c;
                x = std::clamp(x + static_cast<int>(random() % 3) - 1, 0, width - 1);
                y = std::clamp(y + static_cast<int>(random() % 3) - 1, 0, height - 1);
            }
            break;
        }
        default:  // noise of four colours
            kind = "noise";
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) cells[x][y] = Palette::Colors[random() % 4];
        }
        samples.push_back({kind, cells, width, height});
    }
    return samples;
}

// The plain half-block writer: "▀" for every cell pair, and "\x03F,B" before it whenever
// either colour differs from the cell before (the odd last line: "\x03F" when F differs).
std::string BothColoursAtEveryChange(const Picture::Cells& cells, int width, int height)
{
    std::string text;
    for (int top = 0; top < height; top += 2) {
        int foreground = -1, background = -1;
        for (int x = 0; x < width; ++x) {
            const int upper = Palette::ColorToIndex(cells[x][top]);
            const int lower = top + 1 < height ? Palette::ColorToIndex(cells[x][top + 1]) : -1;
            if (upper != foreground || lower != background) {
                text += "\x03" + std::to_string(upper);
                if (lower >= 0) text += "," + std::to_string(lower);
                foreground = upper;
                background = lower;
            }
            text += Upper;
        }
        text += '\n';
    }
    return text;
}

const mIRCHalfBlockExporter& Worst()
{
    static const mIRCHalfBlockExporter exporter = [] {
        mIRCHalfBlockExporter e;
        e.SetData(WorstCase(), Side, Side);
        return e;
    }();
    return exporter;
}

void HalfBlocksGenerate(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = Worst().Generate("");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Worst().Generate("").size()));
}

void HalfBlocksBaseline(benchmark::State& state)
{
    const std::size_t total = Worst().Generate("").size();
    const std::size_t lines = (Side + 1) / 2, cells = lines * Side;
    const std::size_t perCell = (total - lines) / cells;
    const std::string piece(perCell, 'x');
    const std::string rest(total - lines - perCell * cells, 'x');
    for (auto _ : state) {
        std::string text;
        text.reserve(total);
        for (std::size_t line = 0; line < lines; ++line) {
            for (int x = 0; x < Side; ++x) text += piece;
            text += '\n';
        }
        text += rest;
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}

// The bytes of mirc-half against the plain writer, over all the varied pictures and by kind.
void PrintSizes()
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> byKind;  // mirc-half, plain
    std::size_t half = 0, plain = 0;
    for (const Sample& s : Varied()) {
        mIRCHalfBlockExporter exporter;
        exporter.SetData(s.cells, s.width, s.height);
        const std::size_t a = exporter.Generate("").size();
        const std::size_t b = BothColoursAtEveryChange(s.cells, s.width, s.height).size();
        half += a;
        plain += b;
        byKind[s.kind].first += a;
        byKind[s.kind].second += b;
    }
    std::printf("\nmirc-half bytes / both colours at every change, 24 varied pictures: %s\n",
                RatioWithGoal(static_cast<double>(half) / static_cast<double>(plain), 0.6).c_str());
    for (const auto& [kind, sizes] : byKind)
        std::printf("  %-8s %.2f\u00D7\n", kind.c_str(), static_cast<double>(sizes.first) / static_cast<double>(sizes.second));
}

}  // namespace

BENCHMARK(HalfBlocksGenerate)->Name("HalfBlocks/Generate");
BENCHMARK(HalfBlocksBaseline)->Name("HalfBlocks/Baseline");

int main(int argc, char** argv)
{
    const int status = RunWithRatios(argc, argv, {{"HalfBlocks/Generate", "HalfBlocks/Baseline", 3}});
    if (status == 0) PrintSizes();
    return status;
}
