// One turn of the event loop for a cursor move in a list box of 10,000
// lines: the key queued, fetched, dispatched through the program, the desktop
// and the window to the list, the idle step, and the grid sent to a headless
// terminal. The target is under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/list_program.h"
#include "platform/headless_terminal.h"

namespace {

constexpr int kLines = 10000;

void BM_ListBoxCursorMoveAndRedraw(benchmark::State& state) {
    THeadlessTerminal term(80, 25);
    TListProgram p(term, kLines);
    TKeyCode key = kbDown;
    for (auto _ : state) {
        // Down to the last line, then up to the first, and so on: every turn
        // moves the cursor by one line, scrolling once past the first page.
        if (p.Box->Focused == kLines - 1) key = kbUp;
        if (p.Box->Focused == 0) key = kbDown;
        p.Turn(key);
        benchmark::DoNotOptimize(term.Grid().Cells.data());
    }
    state.counters["flushes"] = double(term.Flushes);
}
BENCHMARK(BM_ListBoxCursorMoveAndRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
