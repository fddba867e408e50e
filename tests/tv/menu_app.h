// A program with a menu bar and a status line on a small headless screen,
// which records the commands that reach it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/controls/menu_bar.h"
#include "tv/controls/status_line.h"

namespace tvtest {

// Program commands of the fixtures.
inline constexpr TCommand cmOpenFile = 101, cmSaveFile = 102, cmExitFile = 103, cmInput = 111, cmGears = 112,
                          cmErase = 191, cmBarQuit = 190;

// Help contexts of the fixture menu.
inline constexpr THelpCtx hcFile = 10, hcSave = 11, hcInputMenu = 20, hcQuit = 30;

// Builds a new tree on each call, so each program owns its menu. Letters between tildes are the
// hot ones. Open and Exit have no help context of their own and Save has one, which lets tests see
// the submenu's context stand in.
inline std::unique_ptr<TMenu> SampleMenu() {
    return NewMenu(
        NewSubMenu("~F~ile", hcFile,
                   NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpenFile), NewItem("~S~ave", "F2", kbF2, cmSaveFile, hcSave),
                           NewLine(), NewItem("E~x~it", "Alt+X", kbAltX, cmExitFile))),
        NewSubMenu(
            "~В~вод "_cp, hcInputMenu,
            NewMenu(NewItem("~В~ходные"_cp, "Alt+F1", kbAltF1, cmInput), NewItem("~Ш~естерни"_cp, "", kbNoKey, cmGears),
                    NewItem("~Стеpеть файл davuz.trn~ "_cp, "", kbNoKey, cmErase))),
        NewItem("~Q~uit", "", kbNoKey, cmBarQuit, hcQuit));
}

// The hint of a context is "h" and its number; none for 0.
class TNumberHintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // Spells out the context number, so a test can read from the screen which context is active.
    std::string Hint(THelpCtx h) override { return h ? std::string("h").append(std::to_string(h)) : ""; }
    void Draw() override {
        ++Draws;
        TStatusLine::Draw();
    }
    // Counts calls to Draw, whether or not the picture changed.
    int Draws = 0;
};

// Builds its bar and status line from functions supplied by the test, and keeps the commands left
// over after normal handling.
class TMenuApp : public TApplication {
public:
    using MenuMaker = std::function<std::unique_ptr<TMenu>()>;
    using DefsMaker = std::function<std::vector<TStatusDef>()>;

    TMenuApp(TTerminal& t, MenuMaker menu, DefsMaker defs)
        : TApplication(t), MakeMenu(std::move(menu)), MakeDefs(std::move(defs)) {
        // Must run here, not in the base constructor: only now do virtual calls reach the
        // overrides below, and the two makers they use are set.
        InitViews();
    }

    std::unique_ptr<TView> InitMenuBar(TRect r) override {
        // An empty maker means no menu bar; calling it would throw.
        if (!MakeMenu) return nullptr;
        // Keeps only the top row of the area offered.
        r.b.y = r.a.y + 1;
        return std::make_unique<TMenuBar>(r, MakeMenu());
    }
    std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override {
        if (!MakeDefs) return nullptr;
        // Keeps only the bottom row.
        r.a.y = r.b.y - 1;
        return std::make_unique<TNumberHintLine>(r, MakeDefs());
    }
    THelpCtx GetHelpCtx() override { return Ctx ? Ctx : TApplication::GetHelpCtx(); }
    void HandleEvent(TEvent& e) override {
        // The base goes first, so only commands nobody else took are recorded. Those below 100
        // pass by.
        TApplication::HandleEvent(e);
        if (e.what == evCommand && e.message.command >= 100) {
            Commands.push_back(e.message.command);
            // Runs after the command is recorded, so the order holds even if the callback starts a
            // modal view.
            if (OnCommand) OnCommand(e.message.command);
            ClearEvent(e);
        }
    }

    // The cast relies on InitStatusLine creating this very type.
    TNumberHintLine* Status() const { return static_cast<TNumberHintLine*>(StatusLine); }
    TMenuBar* Bar() const { return static_cast<TMenuBar*>(MenuBar); }

    MenuMaker MakeMenu;
    DefsMaker MakeDefs;
    THelpCtx Ctx = 0;  // when set, the program's own context
    std::vector<TCommand> Commands;
    std::function<void(TCommand)> OnCommand;
};

// Every context: F10 opens the menu, the hint follows the context.
inline std::vector<TStatusDef> MenuKeyOnly() { return {NewStatusDef(0, 0xFFFF, NewStatusKey("", kbF10, cmMenu))}; }

struct TMenuFixture {
    // Declared before App, which refers to it, so it is built first and destroyed last.
    THeadlessTerminal Term;
    std::unique_ptr<TMenuApp> App;
    TMenuFixture(int w, int h, TMenuApp::MenuMaker menu = SampleMenu, TMenuApp::DefsMaker defs = MenuKeyOnly)
        : Term(w, h) {
        App = std::make_unique<TMenuApp>(Term, std::move(menu), std::move(defs));
    }
    // Plays the queued script; input added beforehand waits until this call.
    void Run() { RunScript(*App); }
};

}  // namespace tvtest
