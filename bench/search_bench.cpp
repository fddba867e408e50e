// The search engine and the loop-by-loop reference side by side, on the
// template dictionary and on dictionaries of 200 large gears.
//
// The reference cuts extended values to integers for every pair, and each
// cut reloads the x87 control word twice; on some processors that runs up to
// five times slower when the code lands at an unlucky address, so its figures
// can jump between builds that change nothing in it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "tests/reference/reference_search.h"

namespace {

const TGearTable& TemplateGears() {
    static const std::unique_ptr<TGearTable> table = [] {
        auto g = std::make_unique<TGearTable>();
        TWorkFiles files;
        files.DictionaryFile = HOBGEARS_SOURCE_DIR "/data/davuz.dat";
        LoadDictionary(TDictionaryLoad::Quiet, *g, files, nullptr);
        return g;
    }();
    return *table;
}

// Tooth numbers 200 to 399, each held `held` times.
std::unique_ptr<TGearTable> LargeGears(std::int16_t held) {
    auto g = std::make_unique<TGearTable>();
    g->Teeth.assign(202, 0);
    for (int t = 200; t <= 399; ++t) {
        g->Teeth[std::size_t(++g->Count)] = t;
        g->Quantity[std::size_t(t)] = held;
        g->Entries.emplace_back(std::to_string(t));
    }
    g->Smallest = 200;
    g->Largest = 399;
    g->SmallestSq = 200 * 200;
    g->LargestSq = 399 * 399;
    return g;
}

// None held: every pair is tried, nothing accepted.
const TGearTable& LargeGearsHeldNone() {
    static const std::unique_ptr<TGearTable> table = LargeGears(0);
    return *table;
}

// Each held once: every product of two of them can be a driven product.
const TGearTable& LargeGearsHeldOnce() {
    static const std::unique_ptr<TGearTable> table = LargeGears(1);
    return *table;
}

TMachineSettings DefaultSettings(long double tolerance) {
    TMachineSettings s;
    LoadDefaultSettings(s);
    if (tolerance > 0) s.Tolerance = Real48(tolerance);
    return s;
}

template <class Search>
void Run(benchmark::State& state, Search search, const TGearTable& gears, long double tolerance) {
    const TMachineSettings settings = DefaultSettings(tolerance);
    TSearchProgress progress;
    TSearchFiles files;
    for (auto _ : state) {
        search(
            settings, gears, progress, [](const TSearchEvent&) {}, files);
        benchmark::DoNotOptimize(files.Report().data());
    }
    state.counters["found"] = progress.Found;
}

void Engine(benchmark::State& s, const TGearTable& (*gears)(), long double e) { Run(s, SearchGearTrains, gears(), e); }
void Reference(benchmark::State& s, const TGearTable& (*gears)(), long double e) {
    Run(s, ReferenceSearch, gears(), e);
}

}  // namespace

// (a) template dictionary, default settings (tolerance 5E-7)
BENCHMARK_CAPTURE(Engine, a_template_default, TemplateGears, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, a_template_default, TemplateGears, 0)->Unit(benchmark::kMicrosecond);
// (b) template dictionary, tolerance 1E-4
BENCHMARK_CAPTURE(Engine, b_template_1e - 4, TemplateGears, 1E-4L)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, b_template_1e - 4, TemplateGears, 1E-4L)->Unit(benchmark::kMicrosecond);
// (c) 200 to 399 held 0 times, tolerance 1E-4
BENCHMARK_CAPTURE(Engine, c_large_none_1e - 4, LargeGearsHeldNone, 1E-4L)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, c_large_none_1e - 4, LargeGearsHeldNone, 1E-4L)->Unit(benchmark::kMillisecond);
// (d) the same at tolerance 1E-3: the reference takes seconds
BENCHMARK_CAPTURE(Engine, d_large_none_1e - 3, LargeGearsHeldNone, 1E-3L)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, d_large_none_1e - 3, LargeGearsHeldNone, 1E-3L)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// (e) 200 to 399 each held once, tolerance 1E-7: every driven product is
// built and nearly every pair takes a first look at its limits
BENCHMARK_CAPTURE(Engine, e_large_once_1e - 7, LargeGearsHeldOnce, 1E-7L)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, e_large_once_1e - 7, LargeGearsHeldOnce, 1E-7L)->Unit(benchmark::kMillisecond);
