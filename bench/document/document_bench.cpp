// Document operations next to plain memcpy baselines of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "EditHistory.h"
#include "RatioMain.h"

namespace {

constexpr std::size_t SnapshotBytes = sizeof(Picture::Cells);

void BM_PushUndoAtFullHistory(benchmark::State& state)
{
    static EditHistory h;  // two megabytes: kept off the stack
    Picture p;
    for (int i = 0; i < EditHistory::Levels; ++i) h.PushUndo(p);
    for (auto _ : state) {
        h.PushUndo(p);  // one copy into the ring; the oldest step goes without a shift
        benchmark::DoNotOptimize(&h);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PushUndoAtFullHistory);

// Baseline: one snapshot's cells copied once.
void BM_MemcpyOneSnapshot(benchmark::State& state)
{
    static Picture::Cells slot;
    Picture p;
    for (auto _ : state) {
        std::memcpy(&slot, &p.m_cells, SnapshotBytes);
        benchmark::DoNotOptimize(&slot);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOneSnapshot);

// The same copy into 256 slots in turn, as the ring does: the cache cost of the
// ring's size without its bookkeeping.
void BM_MemcpyOneSnapshotRotating(benchmark::State& state)
{
    static Picture::Cells slots[EditHistory::Levels];
    Picture p;
    unsigned i = 0;
    for (auto _ : state) {
        std::memcpy(&slots[i++ % EditHistory::Levels], &p.m_cells, SnapshotBytes);
        benchmark::DoNotOptimize(&slots);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOneSnapshotRotating);

void BM_FloodFillOneColour33(benchmark::State& state)
{
    Picture p;
    p.SetSize(33, 33);
    TColor colours[2] = {Palette::Red, Palette::Blue};
    int i = 0;
    p.Clear(colours[0]);
    for (auto _ : state) {
        p.FloodFill(16, 16, colours[++i & 1]);
        benchmark::DoNotOptimize(&p);
    }
}
BENCHMARK(BM_FloodFillOneColour33);

void BM_Clear33(benchmark::State& state)
{
    Picture p;
    p.SetSize(33, 33);
    TColor colours[2] = {Palette::Red, Palette::Blue};
    int i = 0;
    for (auto _ : state) {
        p.Clear(colours[++i & 1]);
        benchmark::DoNotOptimize(&p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear33);

void BM_UndoRedoPair(benchmark::State& state)
{
    static EditHistory h;
    Picture p;
    h.PushUndo(p);
    p.SetCell(0, 0, Palette::Red);
    for (auto _ : state) {
        h.Undo(p);
        h.Redo(p);
        benchmark::DoNotOptimize(&p);
    }
}
BENCHMARK(BM_UndoRedoPair);

// Baseline: an Undo and a Redo copy three snapshots between them; the ask is two memcpys.
void BM_MemcpyTwoSnapshots(benchmark::State& state)
{
    static Picture::Cells a, b, c;
    for (auto _ : state) {
        std::memcpy(&b, &a, SnapshotBytes);
        std::memcpy(&c, &b, SnapshotBytes);
        benchmark::DoNotOptimize(&c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyTwoSnapshots);

}  // namespace

// An undo step stays within a couple of copies of the snapshot it stores; a fill of the
// whole picture within 30 times a plain clear of it (a fill looks at each cell and its neighbours).
KELIM_RATIO_MAIN({"BM_PushUndoAtFullHistory", "BM_MemcpyOneSnapshotRotating", 1.5},
                 {"BM_FloodFillOneColour33", "BM_Clear33", 30},
                 {"BM_UndoRedoPair", "BM_MemcpyTwoSnapshots", 2})
