// A selection window over an archive of 100,000 lines: opening it (the file
// read, sorted, the window built, inserted and drawn) must take under 0.5 s,
// and moving in it line by line and page by page must feel immediate (one
// loop turn, the transfer file looked at as at every event, well under the
// 16 ms of a screen frame). Reading the file's lines alone is the reference
// that opening is measured against. Measured here (RelWithDebInfo, a shared
// machine): opening 22 ms against 15 ms for the reading alone; a move 11 us
// line by line, 14 us page by page (0.26 and 0.32 ms while the transfer file
// was rewritten at every event).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/program_hosts.h"
#include "bench/loop_turn.h"
#include "common/number_text.h"
#include "platform/headless_terminal.h"
#include "platform/text_file.h"
#include "results/select_dialog.h"
#include "tv/core/program.h"

namespace {

constexpr std::size_t kArchiveLines = 100000;

// A directory of its own with an archive of distinct 77-character lines in
// random order; the transfer file is written there too.
class TBenchDir {
public:
    TBenchDir() : home_(std::filesystem::current_path()) {
        path_ = std::filesystem::temp_directory_path() / ("hobgears-select-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
        TTextFile f("17.ar");
        f.Rewrite();
        std::uint32_t x = 12345;
        for (std::size_t i = 0; i < kArchiveLines; ++i) {
            x = x * 1664525u + 1013904223u;
            const std::uint32_t k = x >> 8;
            const std::string line = FixedText(1 + k % 997 / 100.0L, 6, 3) + " " + IntText(1 + k % 3, 5) + " " +
                                     FixedText(7.95775L, 10, 5) + " " + IntText(k % 90, 3) + " " + IntText(k % 60, 3) +
                                     " " + IntText(0, 3) + "  " + IntText(long(i % 60), 5) + "   " +
                                     FixedText((i % 100000) * 1e-9L, 10, 8) + "   " + IntText(23 + long(i) % 77, 3) +
                                     " " + IntText(24 + long(i / 77) % 71, 3) + " " + IntText(25 + long(k) % 73, 3) +
                                     " " + IntText(30 + long(i / 5) % 70, 3) + "   0";
            f.WriteLn(line);
        }
        f.Close();
        if (f.IOResult() != ioOK) std::abort();
        Files.ArchiveFile = "17.ar";
        Files.MachineTitle = "M200 N17";
    }
    ~TBenchDir() {
        std::error_code ec;
        std::filesystem::current_path(home_, ec);
        std::filesystem::remove_all(path_, ec);
    }

    TWorkFiles Files;
    TMachineSettings Settings;
    std::string Selection;
    TProgramState State;  // the phase its host shows
    TGearHost Host{State, nullptr};

private:
    std::filesystem::path home_, path_;
};

struct TSelectProgram {
    THeadlessTerminal Term{80, 25};
    std::unique_ptr<TApplication> App;

    TSelectProgram() {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
        App->FlushNow();
    }
    // One loop turn for a key, as the program takes it from the terminal.
    void Turn(TKeyCode key) { LoopTurn(*App, TEvent::Key(key)); }
};

void BM_SelectWindowOpen(benchmark::State& state) {
    TBenchDir dir;
    TSelectProgram p;
    int lines = 0;
    for (auto _ : state) {
        TSelectDialog* w = OpenSelection(lmArchive, dir.Files, dir.Settings, dir.Selection, dir.Host);
        if (!w) std::abort();
        p.App->FlushNow();
        lines = w->LineBox->Range;
        state.PauseTiming();
        Destroy(w);
        DeleteDestroyedViews();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}

// The reference: the archive's lines read from the file, nothing else.
void BM_SelectWindowReadLinesOnly(benchmark::State& state) {
    TBenchDir dir;
    std::size_t bytes = 0;
    for (auto _ : state) {
        TTextFile f(dir.Files.ArchiveFile);
        f.Reset();
        while (!f.Eof()) bytes += f.ReadLn().size();
        f.Close();
        benchmark::DoNotOptimize(bytes);
    }
}

// Down and Up (or PageDown and PageUp) through the whole list, one key per
// measured turn; from the first line the moves go down to the last, then up.
void BM_SelectWindowMove(benchmark::State& state, TKeyCode down, TKeyCode up) {
    TBenchDir dir;
    TSelectProgram p;
    TSelectDialog* w = OpenSelection(lmArchive, dir.Files, dir.Settings, dir.Selection, dir.Host);
    if (!w) std::abort();
    p.App->FlushNow();
    TKeyCode key = down;
    for (auto _ : state) {
        const int before = w->LineBox->Focused;
        p.Turn(key);
        if (w->LineBox->Focused == before) key = key == down ? up : down;
    }
    state.counters["lines"] = double(w->LineBox->Range);
}

BENCHMARK(BM_SelectWindowReadLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectWindowMove, LineByLine, kbDown, kbUp)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelectWindowMove, PageByPage, kbPgDn, kbPgUp)->Unit(benchmark::kMicrosecond);

}  // namespace
