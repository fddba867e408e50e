// Loading a large gear dictionary: the time per line must not grow with the
// file. Side by side: the same lines read without keeping them (the floor),
// and kept in a list that grows by a fixed step (what made loads quadratic).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calc/dictionary.h"
#include "common/gear_table.h"
#include "common/number_reading.h"
#include "common/work_files.h"
#include "platform/text_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// `count` valid lines in the current directory: the template's tooth
// numbers in order, each repeated, so that the file stays sorted.
std::string MakeDictionary(std::size_t count) {
    const std::string name = "bench.dat";
    TTextFile f(name);
    f.Rewrite();
    const int teeth[] = {23, 24, 25, 30, 33, 34, 35, 37, 40, 41, 43, 45, 47, 50, 53, 55, 57, 59,  60,  61, 62,
                         64, 65, 67, 70, 71, 73, 75, 79, 80, 83, 85, 89, 90, 92, 95, 97, 98, 100, 113, 127};
    constexpr std::size_t kTeeth = sizeof teeth / sizeof teeth[0];
    for (std::size_t i = 0; i < count; ++i) f.WriteLn(std::to_string(teeth[i * kTeeth / count]) + " 2");
    f.Close();
    if (f.IOResult() != ioOK) std::abort();
    return name;
}

void BM_DictionaryLoad(benchmark::State& state) {
    const TScratchDir dir;
    TWorkFiles files;
    files.DictionaryFile = MakeDictionary(std::size_t(state.range(0)));
    for (auto _ : state) {
        TGearTable table;
        LoadDictionary(TDictionaryLoad::Quiet, table, files, nullptr);
        benchmark::DoNotOptimize(table.Count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The lines as the load reads them; each kept as an entry in a list that
// grows by `step` when `step` is above 0, dropped otherwise.
void ReadLines(const std::string& name, std::size_t step) {
    std::vector<std::unique_ptr<TGearItem>> kept;
    ReadTextFile(name, [&](TTextFile& f) {
        while (!f.Failed() && !f.Eof()) {
            const std::int64_t tooth = ReadWhole(f);
            const std::int64_t quantity = ReadWhole(f);
            f.SkipLn();
            benchmark::DoNotOptimize(quantity);
            if (step == 0) continue;
            if (kept.size() == kept.capacity()) kept.reserve(kept.capacity() + step);
            kept.push_back(std::make_unique<TGearItem>(std::to_string(tooth)));
        }
    });
    benchmark::DoNotOptimize(kept.data());
}

void BM_DictionaryLoad_Reference(benchmark::State& state, std::size_t step) {
    const TScratchDir dir;
    const std::string name = MakeDictionary(std::size_t(state.range(0)));
    for (auto _ : state) ReadLines(name, step);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The fixed step first: its cost is mostly fresh pages for every copy, and a
// large block freed earlier in the run lets the allocator keep it instead.
BENCHMARK_CAPTURE(BM_DictionaryLoad_Reference, fixed_step_30, 30)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_DictionaryLoad)->Arg(100000)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DictionaryLoad_Reference, read_only, 0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
