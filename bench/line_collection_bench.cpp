// Loading a selection window's list: one bulk sort against one ordered
// insert per line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/settings.h"
#include "common/number_text.h"
#include "platform/text_file.h"
#include "results/line_collection.h"
#include "tests/support/scratch_dir.h"
#include "tv/controls/collection.h"

namespace {

// An archive of `count` lines in the archive layout, about one in eight a
// repeat, a quarter of them under the default settings, in the current
// directory.
std::string MakeArchive(std::size_t count) {
    const std::string name = "bench.ar";
    TMachineSettings s;
    LoadDefaultSettings(s);
    TTextFile f(name);
    f.Rewrite();
    std::uint32_t x = 1;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;
        const std::uint32_t key = (x >> 8) % (count - count / 8 + 1);
        s.Module = (key % 4 == 0) ? 2.5 : 1 + key % 97 / 8.0;
        const std::string line = SettingsHeaderLine(s).substr(0, 35) + "  " + IntText(key % 60, 5) + "   " +
                                 FixedText((key % 1000) * 1e-9L, 10, 8) + "   " + IntText(23 + key % 77, 3) + " " +
                                 IntText(24 + key % 71, 3) + " " + IntText(25 + key % 73, 3) + " " +
                                 IntText(30 + key % 70, 3) + "   0";
        f.WriteLn(line);
    }
    f.Close();
    if (f.IOResult() != ioOK) std::abort();
    return name;
}

void BM_LineCollection_Bulk(benchmark::State& state, ListMode mode) {
    const TScratchDir dir;
    const std::string name = MakeArchive(std::size_t(state.range(0)));
    TWorkFiles files;
    files.ListFile = name;
    TMachineSettings s;
    LoadDefaultSettings(s);
    s.HeaderLine = SettingsHeaderLine(s);
    std::size_t lines = 0;
    for (auto _ : state) {
        TLineCollection c(mode, {}, files, s);
        lines = c.Count();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["distinct"] = double(lines);
}

// The same list built by one ordered insert per line, as a reference.
void BM_LineCollection_OneByOne(benchmark::State& state) {
    const TScratchDir dir;
    const std::string name = MakeArchive(std::size_t(state.range(0)));
    std::size_t lines = 0;
    for (auto _ : state) {
        TStringCollection c(50, 50);
        TTextFile f(name);
        f.Reset();
        while (!f.Eof()) c.Insert(std::make_unique<std::string>(f.ReadLn()));
        f.Close();
        lines = c.Count();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["distinct"] = double(lines);
}

}  // namespace

BENCHMARK_CAPTURE(BM_LineCollection_Bulk, archive, lmArchive)
    ->Arg(50000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineCollection_Bulk, suitable, lmSuitable)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCollection_OneByOne)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
