// What the program sends a real terminal per frame, on the ncursesw backend:
// the writes and bytes of a list move, a page, and a window opened and
// closed again. Each frame is collected and sent in one write; the
// reference, in the same run, is ncurses writing as it goes (the same bytes
// in a dozen pieces). A terminal that draws between two pieces shows half a
// frame; each piece is also a system call.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gear_app.h"
#include "app/hint_status_line.h"
#include "app/program_hosts.h"
#include "bench/list_program.h"
#include "common/search_progress.h"
#include "common/status_phase.h"
#include "platform/ncurses_terminal.h"
#include "platform/speaker.h"
#include "tv/controls/list_box.h"
#include "tv/controls/status_line.h"
#include "tv/core/dialog.h"

namespace {

constexpr int kLines = 10000;

// The terminal's end: a socket that keeps each write apart.
class TWriteCounter {
public:
    TWriteCounter() {
        Ok = socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, Fds) == 0;
        const int size = 4 << 20;
        if (Ok) setsockopt(Fds[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
    ~TWriteCounter() {
        for (const int fd : Fds)
            if (fd >= 0) close(fd);
    }
    int Fd() const { return Fds[0]; }
    // Takes what was written since, counting it.
    void Drain() {
        ssize_t n;
        while ((n = recv(Fds[1], Buffer.data(), Buffer.size(), MSG_DONTWAIT)) > 0) {
            ++Writes;
            Bytes += n;
        }
    }
    bool Ok = false;
    std::int64_t Writes = 0, Bytes = 0;

private:
    int Fds[2] = {-1, -1};
    std::vector<char> Buffer = std::vector<char>(1 << 20);
};

enum class TFrame { LineMove, Page, Window };

// A dialog over the list, with a list of its own: what a window opening
// draws.
TDialog* OpenWindow() {
    auto d = std::make_unique<TDialog>(TRect(6, 3, 74, 20), "Window");
    auto list = std::make_unique<TStringCollection>(20, 1);
    for (int i = 0; i < 20; ++i) list->Insert(std::make_unique<std::string>("line " + std::to_string(i)));
    TListBox* box = d->Insert(std::make_unique<TListBox>(TRect(2, 2, 66, 15), 2, nullptr));
    box->NewList(std::move(list));
    return Desktop->Insert(std::move(d));
}

std::unique_ptr<TNcursesTerminal> OpenOn(benchmark::State& state, const TWriteCounter& out, bool collect) {
    TNcursesOptions o;
    o.InputFd = o.OutputFd = out.Fd();
    o.TermName = "xterm-256color";
    o.RealTerminal = false;
    o.CollectFrames = collect;
    std::string error = "no socket";
    auto t = out.Ok ? TNcursesTerminal::Open(error, o) : nullptr;
    if (!t) state.SkipWithError(error.c_str());
    return t;
}

void BM_TerminalFrame(benchmark::State& state, TFrame frame, bool collect) {
    TWriteCounter out;
    auto t = OpenOn(state, out, collect);
    if (!t) return;
    {
        TListProgram p(*t, kLines);
        out.Drain();
        out.Writes = out.Bytes = 0;
        std::int64_t frames = 0;
        TKeyCode key = frame == TFrame::Page ? kbPgDn : kbDown;
        for (auto _ : state) {
            if (frame == TFrame::Window) {
                TDialog* d = OpenWindow();
                p.App->FlushNow();
                out.Drain();
                Destroy(d);
                DeleteDestroyedViews();
                p.App->FlushNow();
                frames += 2;
            } else {
                // To the end and back, every turn a move.
                if (p.Box->Focused == kLines - 1) key = frame == TFrame::Page ? kbPgUp : kbUp;
                if (p.Box->Focused == 0) key = frame == TFrame::Page ? kbPgDn : kbDown;
                p.Turn(key);
                ++frames;
            }
            out.Drain();
        }
        state.counters["writes_per_frame"] = double(out.Writes) / double(frames);
        state.counters["bytes_per_frame"] = double(out.Bytes) / double(frames);
    }
    t.reset();
}

BENCHMARK_CAPTURE(BM_TerminalFrame, line_move, TFrame::LineMove, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, line_move_reference, TFrame::LineMove, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, page, TFrame::Page, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, page_reference, TFrame::Page, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, window, TFrame::Window, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TerminalFrame, window_reference, TFrame::Window, false)->Unit(benchmark::kMicrosecond);

// The status line through a search of 399 gears, as the search steps it
// (one step a gear), on the program's own status line: each step drawn,
// and sent at most once a frame; the reference sends every step, as the
// program did before. Figures per search.
void BM_SearchProgressOnTerminal(benchmark::State& state, bool paced) {
    TWriteCounter out;
    auto t = OpenOn(state, out, true);
    if (!t) return;
    {
        TRecordingSpeaker speaker;
        TGearApp app(*t, speaker);
        app.FlushNow();
        out.Drain();
        out.Writes = out.Bytes = 0;
        auto* line = static_cast<THintStatusLine*>(StatusLine);
        TGearHost& host = app.ProgramHost();
        for (auto _ : state) {
            host.SearchProgressed({TSearchStage::Start, 0, 0});
            for (std::int32_t i = 1; i <= 399; ++i) {
                const TSearchEvent step{TSearchStage::Step, std::int16_t(i * 100 / 399), i * 48};
                if (paced) {
                    host.SearchProgressed(step);
                } else {
                    app.State.SearchProgress = {step.Percent, step.Found};
                    app.State.StatusPhase = spProgress;
                    line->Redraw();
                    app.FlushNow();
                }
                out.Drain();
            }
            host.SearchProgressed({TSearchStage::Finish, 100, 399 * 48});
            host.SearchProgressed({TSearchStage::Done, 100, 399 * 48});
            out.Drain();
        }
        state.counters["writes_per_search"] = double(out.Writes) / double(state.iterations());
        state.counters["bytes_per_search"] = double(out.Bytes) / double(state.iterations());
    }
    t.reset();
}
BENCHMARK_CAPTURE(BM_SearchProgressOnTerminal, paced, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchProgressOnTerminal, reference, false)->Unit(benchmark::kMillisecond);

}  // namespace
