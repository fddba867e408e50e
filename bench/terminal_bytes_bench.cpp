// What a real terminal is sent when the focused line of a list moves by one:
// two rows change their colours, and only they should go out.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/ncurses_terminal.h"
#include "tests/support/list_screen.h"

namespace {

long FileSize(std::FILE* f) {
    struct stat st {};
    // The terminal is given the bare descriptor, so the file's size there is the count of bytes
    // sent.
    fstat(fileno(f), &st);
    return long(st.st_size);
}

void BM_TerminalBytesForOneLineMove(benchmark::State& state, const char* term) {
    std::FILE* out = std::tmpfile();
    TNcursesOptions o;
    o.InputFd = o.OutputFd = fileno(out);
    o.TermName = term;
    o.RealTerminal = false;
    std::string error;
    auto t = TNcursesTerminal::Open(error, o);
    if (!t) {
        state.SkipWithError(error.c_str());
        std::fclose(out);
        return;
    }
    const TScreenBuffer screens[2] = {ListScreen(5), ListScreen(6)};
    // The full first paint, with anything sent on opening, falls into start and so stays out of
    // the per-move figure.
    t->Flush(screens[0], false, 0, 0, true);
    const long start = FileSize(out);
    int i = 0;
    // The index runs 1, 0, 1, ...: the first timed flush already differs from the painted
    // screens[0], and no frame repeats the one before it, which would lower the average.
    for (auto _ : state) t->Flush(screens[++i & 1], false, 0, 0, true);
    const long sent = FileSize(out) - start;
    state.counters["bytes_per_move"] = double(sent) / double(state.iterations());
    state.counters["full_paint_bytes"] = double(start);
    // Released while its descriptor is still open; both sizes are already taken, so closing output
    // is not counted.
    t.reset();
    std::fclose(out);
}

BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, screen, "screen");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, linux_console, "linux");

}  // namespace
