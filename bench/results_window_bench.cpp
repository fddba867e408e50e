// The results window of the search that finds 19,190 trains, from its
// results file written to its first frame, each case beside its reference
// in the same run: the sort of the 19,190 result lines against the standard
// sort and unique of the same lines, the window opened on the file, and the
// transfer file written over in place at an event, against the truncating
// rewrite it used to be. Measured here (RelWithDebInfo, a shared and busy
// machine): the sort in 0.25 of the time of the standard one (0.5 before it
// dealt ranges out), the window open and drawn in 0.65-1.1 ms (1.6-2.7 ms
// before), the transfer file written over in 11 us against 250 us for the
// rewrite (most of it the file system's flush on close).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_hosts.h"
#include "calc/dictionary.h"
#include "calc/search_engine.h"
#include "calc/settings.h"
#include "common/program_state.h"
#include "platform/headless_terminal.h"
#include "platform/text_file.h"
#include "results/line_sort.h"
#include "results/select_dialog.h"
#include "results/transfer.h"
#include "tests/support/scratch_dir.h"
#include "tv/core/program.h"

namespace {

// Tooth numbers 1 to 399, four of each, the settings 2.5 1 7.95775 9 0 0
// and a tolerance of 0.49785: the search's result lines, in the order the
// search finds them, written to davuz.res in a directory of its own.
struct TLargeResults {
    TLargeResults() {
        TTextFile f("big.dat");
        f.Rewrite();
        for (int t = 1; t <= 399; ++t) f.WriteLn(std::to_string(t) + " 4");
        f.Close();
        State.WorkFiles.DictionaryFile = "big.dat";
        State.WorkFiles.MachineTitle = "M200 N17";
        TMachineSettings& settings = State.MachineSettings;
        LoadDefaultSettings(settings);
        settings.Tolerance = Real48(0.49785L);
        settings.HeaderLine = SettingsHeaderLine(settings);
        LoadDictionary(TDictionaryLoad::Quiet, State.GearTable, State.WorkFiles, nullptr);
        TSearchFiles files;
        TSearchProgress progress;
        SearchGearTrains(settings, State.GearTable, progress, {}, files);
        Text = std::move(files.Results);
        WriteBytes(TWorkFiles::ResultsFileName, Text);
        for (std::size_t at = 0; at < Text.size();) {
            const std::size_t end = Text.find("\r\n", at);
            Lines.push_back({at, end - at});
            at = end + 2;
        }
    }
    TScratchDir Dir;
    TProgramState State;
    std::string Text;
    std::vector<std::pair<std::size_t, std::size_t>> Lines;  // start, length
};

TLargeResults& LargeResults() {
    static TLargeResults results;
    return results;
}

void BM_ResultLines_SortDistinct(benchmark::State& state) {
    const TLargeResults& r = LargeResults();
    std::vector<TSortItem> items;
    std::size_t distinct = 0;
    for (auto _ : state) {
        items.clear();
        for (const auto& [at, length] : r.Lines) {
            const TLineSpan line{at, length};
            items.push_back({LineKey(r.Text, line, 0), line});
        }
        distinct = SortDistinct(r.Text, items).size();
        benchmark::DoNotOptimize(distinct);
    }
    state.counters["lines"] = double(distinct);
}

// The reference: the standard sort of the same lines, then unique.
void BM_ResultLines_StdSortUnique(benchmark::State& state) {
    const TLargeResults& r = LargeResults();
    std::vector<std::string_view> lines;
    std::size_t distinct = 0;
    for (auto _ : state) {
        lines.clear();
        for (const auto& [at, length] : r.Lines) lines.push_back(std::string_view(r.Text).substr(at, length));
        std::sort(lines.begin(), lines.end());
        distinct = std::size_t(std::unique(lines.begin(), lines.end()) - lines.begin());
        benchmark::DoNotOptimize(distinct);
    }
    state.counters["lines"] = double(distinct);
}

// The results window opened on davuz.res: read, sorted, built, inserted,
// drawn and sent to the (headless) screen.
void BM_ResultsWindow_Open(benchmark::State& state) {
    TLargeResults& r = LargeResults();
    THeadlessTerminal term(80, 25);
    auto app = std::make_unique<TApplication>(term);
    app->InitViews();
    app->FlushNow();
    TGearHost host(r.State, nullptr);
    int lines = 0;
    for (auto _ : state) {
        TSelectDialog* w =
            OpenSelection(lmResults, r.State.WorkFiles, r.State.MachineSettings, r.State.SelectionLine, host);
        if (!w) std::abort();
        app->FlushNow();
        lines = w->LineBox->Range;
        state.PauseTiming();
        Destroy(w);
        DeleteDestroyedViews();
        app->FlushNow();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}

const std::string kChosen = "  2.500     1    7.95775   9   0   0      1   0.00205345   1   1   1   2   0";

// An event in a selection window: the transfer file written over in place.
void BM_Transfer_Overwrite(benchmark::State& state) {
    const TScratchDir dir;
    WriteTransfer(kChosen);
    for (auto _ : state) WriteTransfer(kChosen);
}

// The reference: the file truncated and written again.
void BM_Transfer_Rewrite(benchmark::State& state) {
    const TScratchDir dir;
    for (auto _ : state) WriteTextLines(TWorkFiles::TransferFileName, {kChosen});
}

}  // namespace

BENCHMARK(BM_ResultLines_SortDistinct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultLines_StdSortUnique)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsWindow_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transfer_Overwrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transfer_Rewrite)->Unit(benchmark::kMicrosecond);
