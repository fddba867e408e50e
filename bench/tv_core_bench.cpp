// The framework's loop: one key handled and the screen redrawn, on a headless
// 80 x 25 screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/cp866.h"
#include "platform/headless_terminal.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/message_box.h"
#include "tv/controls/static_text.h"
#include "tv/core/dialog.h"
#include "tv/core/program.h"
#include "tv/core/window.h"

namespace {

// Term is declared before App, so it is built first and destroyed last: the application never
// outlives the terminal it was given.
struct TScene {
    THeadlessTerminal Term{80, 25};
    std::unique_ptr<TApplication> App;
    TDialog* Dialog = nullptr;

    TScene() {
        App = std::make_unique<TApplication>(Term);
        App->InitViews();
        // Each window lies 5 columns and 2 rows further than the one before: i = 2 gives TRect(10,
        // 4, 60, 19) with number 3. BM_TvSelectAnotherWindow counts on the numbers 1 to 3.
        for (int i = 0; i < 3; ++i)
            Desktop->Insert(
                std::make_unique<TWindow>(TRect(i * 5, i * 2, 50 + i * 5, 15 + i * 2), "Window", short(i + 1)));
        auto d = std::make_unique<TDialog>(TRect(10, 3, 70, 20), "Dialog");
        // A button goes in before its label, which needs the pointer Insert returns. The last
        // pair, i = 5, has its button on rows 11 and 12, clear of the text at row 14.
        for (int i = 0; i < 6; ++i) {
            auto* target = d->Insert(std::make_unique<TButton>(
                TRect(31, 1 + 2 * i, 45, 3 + 2 * i), "~B~utton " + std::to_string(i), TCommand(200 + i), bfNormal));
            d->Insert(
                std::make_unique<TLabel>(TRect(1, 1 + 2 * i, 30, 2 + 2 * i), "~L~abel " + std::to_string(i), target));
        }
        d->Insert(std::make_unique<TStaticText>(TRect(1, 14, 58, 16), "\x03Some centred text\rand a second line"));
        Dialog = Desktop->Insert(std::move(d));
    }
    // One turn of the program's loop: idle, the screen out, one input.
    void Turn() {
        TEvent e;
        App->GetEvent(e);
        App->HandleEvent(e);
    }
};

void BM_TvTabInADialog(benchmark::State& state) {
    TScene s;
    for (auto _ : state) {
        // The key is queued before the turn, so that GetEvent has it to fetch.
        s.Term.Key(kbTab);
        s.Turn();
    }
    benchmark::DoNotOptimize(s.Term.Flushes);
}
BENCHMARK(BM_TvTabInADialog);

void BM_TvRedrawAll(benchmark::State& state) {
    TScene s;
    for (auto _ : state) {
        s.App->DrawView();
        s.App->FlushNow();
    }
}
BENCHMARK(BM_TvRedrawAll);

void BM_TvSelectAnotherWindow(benchmark::State& state) {
    TScene s;
    int n = 0;
    for (auto _ : state) {
        // The key codes of Alt+1, Alt+2 and Alt+3 lie 256 apart, so n = 0, 1, 2, 3 gives Alt+1,
        // Alt+2, Alt+3, Alt+1. No key repeats the one before it, so each turn asks for another
        // window.
        s.Term.Key(TKeyCode(kbAlt1 + ((n++ % 3) << 8)));
        s.Turn();
    }
}
BENCHMARK(BM_TvSelectAnotherWindow);

void BM_TvMessageBox(benchmark::State& state) {
    TScene s;
    for (auto _ : state) {
        // Esc must be waiting before the call, because MessageBox runs its own modal loop and
        // returns only once the box is closed.
        s.Term.Key(kbEsc);
        benchmark::DoNotOptimize(MessageBox("\x03Посчитаем ?"_cp, mfInformation | mfYesButton | mfNoButton));
    }
}
BENCHMARK(BM_TvMessageBox);

}  // namespace
