// Opening a submenu of the menu bar on an 80 x 25 headless screen: one key
// handled and the screen redrawn and sent out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/cp866.h"
#include "platform/headless_terminal.h"
#include "tv/controls/menu_bar.h"
#include "tv/controls/menu_session.h"
#include "tv/controls/status_line.h"
#include "tv/core/program.h"

namespace {

// A menu bar of the program's shape and size, Russian texts included.
std::unique_ptr<TMenu> ProgramShapedMenu() {
    return NewMenu(NewSubMenu("~В~вод "_cp, 2015,
                              NewMenu(NewItem("~В~ходные данные "_cp, "Alt+F1", kbAltF1, 111),
                                      NewItem("~Ш~естеpенки "_cp, "", kbNoKey, 112), NewLine(),
                                      NewItem("~О~ пpогpамме "_cp, "", kbNoKey, 192))),
                   NewSubMenu("~Р~езультаты"_cp, 2020,
                              NewMenu(NewItem("~Р~асчет"_cp, "Alt+F2", kbAltF2, 120),
                                      NewItem("~А~pхив"_cp, "Alt+F4", kbAltF4, 115),
                                      NewItem("~П~оиск в аpхиве"_cp, "", kbNoKey, 116), NewLine(),
                                      NewItem("Ввод+Расчет"_cp, "Alt+F7", kbAltF7, 121),
                                      NewItem("Аpхив(поиск)+Расчет"_cp, "Alt+F6", kbAltF6, 122),
                                      NewItem("Ввод+Аpхив(поиск)+Расчет"_cp, "Alt+F8", kbAltF8, 123))),
                   NewSubMenu("~О~пции"_cp, 2030,
                              NewMenu(NewItem("Имя аpхива "_cp, "", kbNoKey, 130, 2004),
                                      NewItem("~Стеpеть файл davuz.trn~ "_cp, "", kbNoKey, 191, 2005))),
                   NewItem("Выход "_cp, "Alt+X", kbAltX, 190, 2010));
}

class THintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(THelpCtx h) override { return h == 2020 ? std::string("Расчет и аpхив"_cp) : ""; }
};

class TBenchApp : public TApplication {
public:
    explicit TBenchApp(TTerminal& t) : TApplication(t) { InitViews(); }
    std::unique_ptr<TView> InitMenuBar(TRect r) override {
        r.b.y = r.a.y + 1;
        return std::make_unique<TMenuBar>(r, ProgramShapedMenu());
    }
    std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override {
        r.a.y = r.b.y - 1;
        return std::make_unique<THintLine>(
            r, std::vector<TStatusDef>{NewStatusDef(0, 3000, NewStatusKey("~F9~:Меню"_cp, kbF9, cmMenu),
                                                    NewStatusKey("~Alt+X~:Выход"_cp, kbAltX, 190),
                                                    NewStatusKey("", kbF10, cmMenu))});
    }
};

// Through the whole event loop: from waiting for the key to waiting for the
// next one (the bar opens the menu, the box is drawn, the status line takes
// the submenu's hint, the screen goes out). Closing again is not timed.
void BM_MenuOpenSubmenuThroughTheLoop(benchmark::State& state) {
    THeadlessTerminal term(80, 25);
    TBenchApp app(term);
    auto* bar = static_cast<TMenuBar*>(MenuBar);
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    for (auto _ : state) {
        double seconds = 0;
        bool opened = false;
        term.Then([&] { start = Clock::now(); })
            .Key(kbAltH)  // Alt+Р: the key that carries Р is H
            .Then([&] {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                opened = bar->ActiveChild != nullptr;
            })
            .Key(kbEsc)
            .Key(kbEsc);
        try {
            app.Run();
        } catch (const THeadlessTerminal::ScriptEnd&) {}
        if (!opened) {
            state.SkipWithError("the submenu did not open");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_MenuOpenSubmenuThroughTheLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The menu loop's own share: the key handled by an open bar, the box drawn,
// the screen sent out.
void BM_MenuOpenSubmenuInTheMenuLoop(benchmark::State& state) {
    THeadlessTerminal term(80, 25);
    TBenchApp app(term);
    auto* bar = static_cast<TMenuBar*>(MenuBar);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<TMenuSession>(*bar);
        TEvent key = TEvent::Key(kbAltH);
        state.ResumeTiming();
        session->Handle(key);
        app.FlushNow();
        state.PauseTiming();
        if (!bar->ActiveChild) {
            state.SkipWithError("the submenu did not open");
            break;
        }
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuOpenSubmenuInTheMenuLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
