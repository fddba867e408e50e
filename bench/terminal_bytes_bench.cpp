// What a real terminal is sent when the focused line of a list moves by one:
// two rows change their colours, and only they should go out.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/ncurses_terminal.h"

namespace {

// A window over 21 ASCII result lines, 78 columns wide, on the desktop.
TScreenBuffer ListScreen(int focused) {
    TScreenBuffer g(80, 25);
    for (auto& c : g.Cells) c = {0xB0, 0x71};
    auto put = [&](int x, int y, const std::string& s, std::uint8_t a) {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (g.Contains(x + int(i), y)) g.At(x + int(i), y) = {static_cast<std::uint8_t>(s[i]), a};
    };
    put(0, 0, "  Input   Calculation   Options   Window", 0x70);
    put(0, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", 0x7F);
    for (int y = 2; y < 23; ++y) {
        char line[80];
        std::snprintf(line, sizeof line, " %3d %3d %3d %3d   %10.8f   %12.10f   %8.5f%%  ", 17 + y, 23 + 2 * y,
                      31 + y, 47 + 3 * y, 0.25 + y / 1000.0, 0.000123 * y, 0.01 * y);
        std::string row = line;
        row.resize(78, ' ');
        put(0, y, "\xBA", 0x7F);
        put(1, y, row, y == focused ? 0x2F : 0x30);
        put(79, y, "\xBA", 0x7F);
    }
    put(0, 23, "\xC8" + std::string(78, '\xCD') + "\xBC", 0x7F);
    put(0, 24, " F9 Menu  Alt+X Exit", 0x70);
    return g;
}

long FileSize(std::FILE* f) {
    struct stat st{};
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
    t->Flush(screens[0], false, 0, 0, true);
    const long start = FileSize(out);
    int i = 0;
    for (auto _ : state) t->Flush(screens[++i & 1], false, 0, 0, true);
    const long sent = FileSize(out) - start;
    state.counters["bytes_per_move"] = double(sent) / double(state.iterations());
    state.counters["full_paint_bytes"] = double(start);
    t.reset();
    std::fclose(out);
}

BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, tmux_256color, "tmux-256color");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, screen, "screen");
BENCHMARK_CAPTURE(BM_TerminalBytesForOneLineMove, linux_console, "linux");

}  // namespace
