// Generate of each text format on the worst-case 33 x 33 picture, each next to a
// baseline that appends the same number of bytes to a std::string, one piece per
// cell and a line feed per row. Compare each Generate with its own Baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "RatioMain.h"
#include "Unit3.h"

namespace {

// Every cell differs from its left neighbour, using the two-digit mIRC colours
// so that the mIRC text is as long as it gets.
Picture::Cells WorstCase()
{
    Picture::Cells cells;
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) cells[x][y] = Palette::Colors[10 + (x + y) % 6];
    return cells;
}

template <class E>
const E& Filled()
{
    static const E exporter = [] {
        E e;
        e.SetData(WorstCase(), Picture::MaxSide, Picture::MaxSide);
        return e;
    }();
    return exporter;
}

template <class E>
void Generate(benchmark::State& state)
{
    const E& exporter = Filled<E>();
    for (auto _ : state) {
        std::string text = exporter.Generate("xx");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(exporter.Generate("xx").size()));
}

template <class E>
void Baseline(benchmark::State& state)
{
    const std::size_t total = Filled<E>().Generate("xx").size();
    const std::size_t cells = Picture::CellCount, rows = Picture::MaxSide;
    const std::size_t perCell = (total - rows) / cells;
    const std::string piece(perCell, 'x');
    const std::string rest(total - rows - perCell * cells, 'x');
    for (auto _ : state) {
        std::string text;
        text.reserve(total);
        for (std::size_t y = 0; y < rows; ++y) {
            for (std::size_t x = 0; x < rows; ++x) text += piece;
            text += '\n';
        }
        text += rest;
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}

}  // namespace

BENCHMARK(Generate<mIRCExporter>)->Name("mIRC/Generate");
BENCHMARK(Baseline<mIRCExporter>)->Name("mIRC/Baseline");
BENCHMARK(Generate<HTMLExporter>)->Name("HTML/Generate");
BENCHMARK(Baseline<HTMLExporter>)->Name("HTML/Baseline");
BENCHMARK(Generate<phpBBExporter>)->Name("BBCode/Generate");
BENCHMARK(Baseline<phpBBExporter>)->Name("BBCode/Baseline");

// Each format's Generate within a small factor of appending the same bytes.
KELIM_RATIO_MAIN({"mIRC/Generate", "mIRC/Baseline", 3}, {"HTML/Generate", "HTML/Baseline", 3},
                 {"BBCode/Generate", "BBCode/Baseline", 3})
