// One turn of the event loop for a cursor move in a list box of 10,000
// lines: the key queued, fetched, dispatched through the program, the desktop
// and the window to the list, the idle step, and the grid sent to a headless
// terminal. The target is under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/loop_turn.h"
#include "platform/headless_terminal.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/window.h"

namespace {

constexpr int kLines = 10000;

struct TListProgram {
    THeadlessTerminal Term{80, 25};
    std::unique_ptr<TApplication> App;
    TListBox* Box = nullptr;

    TListProgram() {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
        TWindow* w = Desktop->Insert(std::make_unique<TWindow>(Desktop->GetExtent(), "Lines", 1));
        TScrollBar* bar = StandardScrollBar(*w, sbVertical);
        TRect r = w->GetExtent();
        r.Grow(-1, -1);
        Box = w->Insert(std::make_unique<TListBox>(r, 1, bar));
        auto list = std::make_unique<TStringCollection>(kLines, 1);
        char line[96];
        for (int i = 0; i < kLines; ++i) {
            std::snprintf(line, sizeof line, "%6d  %3d %3d %3d %3d   %10.8f   %-30s", i, 17 + i % 80, 23 + i % 60,
                          31 + i % 70, 47 + i % 50, 0.25 + i / 100000.0, "gear train");
            list->Insert(std::make_unique<std::string>(line));
        }
        Box->NewList(std::move(list));
        App->FlushNow();
    }

    void Turn(TKeyCode key) { LoopTurn(*App, TEvent::Key(key)); }
};

void BM_ListBoxCursorMoveAndRedraw(benchmark::State& state) {
    TListProgram p;
    TKeyCode key = kbDown;
    for (auto _ : state) {
        // Down to the last line, then up to the first, and so on: every turn
        // moves the cursor by one line, scrolling once past the first page.
        if (p.Box->Focused == kLines - 1) key = kbUp;
        if (p.Box->Focused == 0) key = kbDown;
        p.Turn(key);
        benchmark::DoNotOptimize(p.Term.Grid().Cells.data());
    }
    state.counters["flushes"] = double(p.Term.Flushes);
}
BENCHMARK(BM_ListBoxCursorMoveAndRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
