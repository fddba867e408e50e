// Writing the search's two files after a search of about 19,000 trains:
// written beside the old ones and renamed over them, with and without a
// flush to the disk, against truncating and writing them in place; and the
// search itself, for the frame it has to fit in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "common/work_files.h"
#include "platform/atomic_write.h"
#include "platform/text_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// Gears of 1 to 399 teeth, 4 of each, default settings and tolerance
// 0.49785: 19,190 trains.
struct TBigSearch {
    TGearTable Gears;
    TMachineSettings Settings;
    TSearchProgress Progress;
    TSearchFiles Files;
    TBigSearch() {
        TScratchDir dir;
        std::string dictionary;
        for (int t = 1; t <= 399; ++t) dictionary += std::to_string(t) + " 4\r\n";
        WriteBytes("gears.dat", dictionary);
        TWorkFiles files;
        files.DictionaryFile = "gears.dat";
        LoadDictionary(TDictionaryLoad::Quiet, Gears, files, nullptr);
        LoadDefaultSettings(Settings);
        Settings.Tolerance = Real48(0.49785L);
        Run();
    }
    void Run() {
        SearchGearTrains(
            Settings, Gears, Progress, [](const TSearchEvent&) {}, Files);
    }
};

TBigSearch& BigSearch() {
    static TBigSearch search;
    return search;
}

void Counters(benchmark::State& state) {
    const TBigSearch& s = BigSearch();
    state.counters["found"] = s.Progress.Found;
    state.counters["bytes"] = double(s.Files.Report().size() + s.Files.Results.size());
}

void BM_SearchFiles_Replace(benchmark::State& state) {
    TBigSearch& s = BigSearch();
    TScratchDir dir;
    const bool sync = state.range(0) != 0;
    const std::string reportText = s.Files.Report();
    for (auto _ : state) {
        TFileReplacement report(TWorkFiles::ReportFileName), results(TWorkFiles::ResultsFileName);
        const bool ok = report.Write(reportText, sync).Ok() && results.Write(s.Files.Results, sync).Ok() &&
                        report.Commit().Ok() && results.Commit().Ok();
        if (!ok) state.SkipWithError("a file was not written");
    }
    Counters(state);
}

// The reference: both files truncated and written in place.
void BM_SearchFiles_RewriteInPlace(benchmark::State& state) {
    TBigSearch& s = BigSearch();
    TScratchDir dir;
    const std::string reportText = s.Files.Report();
    for (auto _ : state) {
        for (const auto& [name, text] :
             {std::pair{TWorkFiles::ReportFileName, &reportText},
              std::pair{TWorkFiles::ResultsFileName, static_cast<const std::string*>(&s.Files.Results)}}) {
            TTextFile f{std::string(name)};
            f.Rewrite();
            f.Write(*text);
            f.Close();
            if (f.IOResult() != ioOK) state.SkipWithError("a file was not written");
        }
    }
    Counters(state);
}

void BM_SearchFiles_TheSearchAlone(benchmark::State& state) {
    TBigSearch& s = BigSearch();
    for (auto _ : state) s.Run();
    Counters(state);
}

}  // namespace

BENCHMARK(BM_SearchFiles_TheSearchAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFiles_RewriteInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFiles_Replace)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
