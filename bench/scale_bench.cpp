// The program at scale, each case beside its reference in the same run:
// a selection window opened and closed on an archive of a million lines
// against the standard sort of the same file, and the search that finds
// 19,190 trains on 399 gears from its start to its results window drawn,
// with its result lines written both ways. Measured here (RelWithDebInfo,
// a shared and busy machine): opening 0.25-0.32 of the time of sort -u,
// closing 14 ms; the search to its window 4.4-6.8 ms (8.3-13 ms with the
// texts grown in memory and renamed over the old files), its lines written
// in place in 0.3 of the time the general forms take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program_hosts.h"
#include "calc/dictionary.h"
#include "calc/run_search.h"
#include "calc/search_engine.h"
#include "calc/search_report.h"
#include "calc/settings.h"
#include "common/gear_table.h"
#include "common/number_text.h"
#include "common/program_state.h"
#include "common/search_progress.h"
#include "platform/headless_terminal.h"
#include "platform/text_file.h"
#include "results/select_dialog.h"
#include "tests/support/general_result_line.h"
#include "tests/support/scratch_dir.h"
#include "tv/core/program.h"

namespace {

constexpr std::size_t kResultsPerHeader = 500;

// Settings headers with 500 result lines each, in the archive's layout and
// in a shuffled order, as years of archiving leave them: for 1,000,000
// lines 2,000 headers, 79 MB.
void WriteArchive(const std::string& name, std::size_t lineCount) {
    const std::size_t kHeaders = std::max<std::size_t>(lineCount / kResultsPerHeader, 1);
    std::vector<std::string> headers;
    TMachineSettings s;
    LoadDefaultSettings(s);
    for (std::size_t h = 0; h < kHeaders; ++h) {
        s.Module = 1 + double(h % 40) / 8;
        s.Starts = double(1 + h / 40 % 3);
        s.MachineParam = 7.95775 + double(h / 120 % 4);
        s.Degrees = double(h / 480 % 90 + h % 7);
        s.Minutes = std::int32_t(h * 7 % 60);
        s.Seconds = std::int32_t(h * 13 % 60);
        if (h == 0) LoadDefaultSettings(s);  // the settings of the suitable lines
        headers.push_back(SettingsHeaderLine(s).substr(0, 35) + "  ");
    }
    std::vector<std::string> lines;
    lines.reserve(kHeaders * kResultsPerHeader);
    std::uint32_t x = 7;
    for (const std::string& header : headers)
        for (std::size_t r = 0; r < kResultsPerHeader; ++r) {
            x = x * 1664525u + 1013904223u;
            const std::uint32_t k = x >> 8;
            // Under the suitable settings most errors are within their tolerance.
            const long double error = (k % (&header == &headers[0] ? 600 : 500000)) * 1e-9L;
            lines.push_back(header + IntText(long(r % 60), 5) + "   " + FixedText(error, 10, 8) + "   " +
                            IntText(23 + long(k % 77), 3) + " " + IntText(24 + long(k / 77 % 71), 3) + " " +
                            IntText(25 + long(k / 5467 % 73), 3) + " " + IntText(30 + long(r % 70), 3) + "   0");
        }
    for (std::size_t i = lines.size(); i > 1; --i) {
        x = x * 1664525u + 1013904223u;
        std::swap(lines[i - 1], lines[(x >> 4) % i]);
    }
    TTextFile f(name);
    f.Rewrite();
    for (const std::string& line : lines) f.WriteLn(line);
    f.Close();
    if (f.IOResult() != ioOK) std::abort();
}

struct TProgramAt {
    THeadlessTerminal Term{80, 25};
    std::unique_ptr<TApplication> App;
    TProgramAt() {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
        App->FlushNow();
    }
};

class TMillionArchive {
public:
    TMillionArchive() {
        WriteArchive("17.ar", 1000000);
        Files.ArchiveFile = "17.ar";
        Files.MachineTitle = "M200 N17";
        LoadDefaultSettings(Settings);
        Settings.HeaderLine = SettingsHeaderLine(Settings);
    }
    TScratchDir Dir;
    TWorkFiles Files;
    TMachineSettings Settings;
    std::string Selection;
    TProgramState State;  // the phase its host shows
    TGearHost Host{State, nullptr};
};

TMillionArchive& MillionArchive() {
    static TMillionArchive archive;
    return archive;
}

// The archive's cases run on a million lines only; their argument names
// them so that a smoke run leaves them out.
// The reference: the standard sort of the same file, each distinct line once.
void BM_MillionArchive_SortU(benchmark::State& state) {
    MillionArchive();
    for (auto _ : state)
        if (std::system("LC_ALL=C sort -u --parallel=1 17.ar > /dev/null") != 0) state.SkipWithError("sort failed");
}

// Open: the file read, sorted, the window built, inserted and drawn; close:
// the window and its list released (Esc).
void BM_MillionArchive_Window(benchmark::State& state, ListMode mode, bool timeClose) {
    TMillionArchive& a = MillionArchive();
    TProgramAt p;
    int lines = 0;
    // Once beforehand, untimed: the first read of a file just written waits
    // for the system to settle its pages, which a setter's archive never does.
    if (TSelectDialog* w = OpenSelection(mode, a.Files, a.Settings, a.Selection, a.Host)) Destroy(w);
    DeleteDestroyedViews();
    for (auto _ : state) {
        if (timeClose) state.PauseTiming();
        TSelectDialog* w = OpenSelection(mode, a.Files, a.Settings, a.Selection, a.Host);
        if (!w) std::abort();
        p.App->FlushNow();
        lines = w->LineBox->Range;
        if (timeClose)
            state.ResumeTiming();
        else
            state.PauseTiming();
        Destroy(w);
        DeleteDestroyedViews();
        p.App->FlushNow();
        if (!timeClose) state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}

// The search's host in the program, its signals silent.
class TWindowHost final : public TSilentHost {
public:
    explicit TWindowHost(TProgramState& state) : State(state), Status(state, nullptr) {}
    void SearchProgressed(const TSearchEvent& event) override { Status.SearchProgressed(event); }
    void ShowPhase(TStatusPhase phase) override { Status.ShowPhase(phase); }
    void OpenResults() override {
        Window = OpenSelection(lmResults, State.WorkFiles, State.MachineSettings, State.SelectionLine, *this);
    }
    TProgramState& State;
    TSelectDialog* Window = nullptr;
    TGearHost Status;
};

// Tooth numbers 1 to 399, four of each, and the settings 2.5 1 7.95775
// 9 0 0 with a tolerance of 0.49785: 19,190 trains.
class TLargeSearch {
public:
    TLargeSearch() {
        TTextFile f("big.dat");
        f.Rewrite();
        for (int t = 1; t <= 399; ++t) f.WriteLn(std::to_string(t) + " 4");
        f.Close();
        State.WorkFiles.DictionaryFile = "big.dat";
        TMachineSettings& settings = State.MachineSettings;
        LoadDefaultSettings(settings);
        settings.Tolerance = Real48(0.49785L);
        settings.HeaderLine = SettingsHeaderLine(settings);
    }
    TScratchDir Dir;
    TProgramState State;
};

void BM_LargeSearch_ToWindow(benchmark::State& state) {
    TLargeSearch search;
    TProgramAt p;
    TWindowHost host(search.State);
    for (auto _ : state) {
        RunSearch(search.State, host);
        if (!host.Window) std::abort();
        p.App->FlushNow();
        state.PauseTiming();
        state.counters["trains"] = double(host.Window->LineBox->Range);
        Destroy(host.Window);
        DeleteDestroyedViews();
        host.Window = nullptr;
        state.ResumeTiming();
    }
}

// References: the search engine alone, and one frame of a 60 Hz screen.
void BM_LargeSearch_EngineOnly(benchmark::State& state) {
    TLargeSearch search;
    TProgramState& s = search.State;
    LoadDictionary(TDictionaryLoad::Quiet, s.GearTable, s.WorkFiles, nullptr);
    TSearchFiles files;
    TSearchProgress progress;
    for (auto _ : state) {
        SearchGearTrains(s.MachineSettings, s.GearTable, progress, {}, files);
        benchmark::DoNotOptimize(files.Results.data());
    }
    state.counters["trains"] = double(progress.Found);
}

// The 19,190 trains of that search, read back from its result lines.
// P is the search's target ratio.
std::vector<TGearTrain> LargeSearchTrains(double& P) {
    TLargeSearch search;
    TProgramState& s = search.State;
    P = s.MachineSettings.Ratio;
    LoadDictionary(TDictionaryLoad::Quiet, s.GearTable, s.WorkFiles, nullptr);
    TSearchFiles files;
    TSearchProgress progress;
    SearchGearTrains(s.MachineSettings, s.GearTable, progress, {}, files);
    std::vector<TGearTrain> trains;
    for (std::size_t at = 0; at + 62 <= files.Results.size(); at = files.Results.find('\n', at) + 1) {
        TGearTrain t;
        const std::string gears = files.Results.substr(at + 21, 15);
        if (std::sscanf(gears.c_str(), "%d %d %d %d", &t.n1, &t.n3, &t.n2, &t.n4) != 4) std::abort();
        t.Ratio = static_cast<double>(static_cast<long double>(t.n1 * t.n3) / t.n2 / t.n4);
        trains.push_back(t);
    }
    return trains;
}

// The result lines of all those trains: each field a string of its own
// (the general form, the reference) against the fields written in place.
void BM_LargeSearch_ResultLines(benchmark::State& state, bool inPlace) {
    double P = 0;
    const std::vector<TGearTrain> trains = LargeSearchTrains(P);
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const TGearTrain& t : trains) {
            if (inPlace)
                AppendResultLine(out, t, P);
            else
                out += GeneralResultLine(t, P);
            out += "\r\n";
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lines"] = double(trains.size());
}

}  // namespace

BENCHMARK(BM_MillionArchive_SortU)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MillionArchive_Window, OpenArchive, lmArchive, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_MillionArchive_Window, CloseArchive, lmArchive, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_MillionArchive_Window, OpenSuitable, lmSuitable, false)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LargeSearch_EngineOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSearch_ToWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargeSearch_ResultLines, General, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargeSearch_ResultLines, InPlace, true)->Unit(benchmark::kMillisecond);
