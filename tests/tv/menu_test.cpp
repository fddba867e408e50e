// The menu bar and its boxes: drawing, the keyboard, the mouse, shortcut
// keys, disabled items and the help contexts they give the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard_layout.h"
#include "tests/tv/menu_app.h"
#include "tv/controls/menu_session.h"

using namespace tvtest;

namespace {

// Drives a small program through its menu with scripted keys and mouse events, then checks the
// screen and the commands that came out. Each test queues its input and checkpoints on the
// terminal, and Run plays them in order, so whatever a callback uses must live until Run returns.
// Commands are compared as whole lists, so an extra one fails as surely as a missing one. In this
// legend small letters are normal, hot and disabled text, capitals the same under the highlight, s
// the shadow and the dot the background.
const std::map<std::uint8_t, char> kLegend = {{0x70, 'n'}, {0x74, 'h'}, {0x78, 'd'}, {0x20, 'S'},
                                              {0x24, 'H'}, {0x28, 'D'}, {0x08, 's'}, {0x71, '.'}};

// Plain letters as the terminal gives them: the character with its key's scan
// code.
TKeyCode Letter(unsigned char c) { return TKeyCode((layout::ScanCodeOfLetter(c) << 8) | c); }

// n cells of row y from column x, as UTF-8.
std::string Cells(const THeadlessTerminal& t, int y, int x, int n) {
    // Cuts before converting to UTF-8, while one character is still one cell. Frame and Cyrillic
    // characters take several bytes each, so cutting afterwards would count wrongly.
    return Utf8(t.Grid().RowText(y).substr(std::size_t(x), std::size_t(n)));
}

TEST(MenuBar, DrawsTheBarAndABoxWithFrameShadowAndColours) {
    TMenuFixture f(24, 9);
    // The picture with the menu closed, used again at the end to show that the box and its shadow
    // leave nothing behind.
    const std::vector<std::string> idle = {
        "  File  Ввод   Quit     ", "░░░░░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░░░░░",
        "░░░░░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░░░░░",
        "░░░░░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░░░░░", "                        ",
    };
    f.Term
        .Then([&] {
            EXPECT_EQ(f.Term.Rows(), idle);
            EXPECT_EQ(f.Term.AttrRow(0, kLegend), "nnhnnnnnhnnnnnnhnnnnnnnn");
        })
        .Key(kbF10)
        .Then([&] { EXPECT_EQ(f.Term.AttrRow(0, kLegend), "nSHSSSSnhnnnnnnhnnnnnnnn"); })
        .Key(kbDown)
        .Then([&] {
            EXPECT_EQ(f.Term.Rows(), (std::vector<std::string>{
                                         "  File  Ввод   Quit     ",
                                         " ┌─────────────┐ ░░░░░░░",
                                         " │ Open     F3 │ ░░░░░░░",
                                         " │ Save     F2 │ ░░░░░░░",
                                         " ├─────────────┤ ░░░░░░░",
                                         " │ Exit  Alt+X │ ░░░░░░░",
                                         " └─────────────┘ ░░░░░░░",
                                         "░░░░░░░░░░░░░░░░░░░░░░░░",
                                         "│ h10                   ",
                                     }));
            // The shadow lies two columns to the right and one row below. It starts one row down
            // and two columns in, so the box's top row has none.
            EXPECT_EQ(f.Term.AttrRows(kLegend), (std::vector<std::string>{
                                                    "nSHSSSSnhnnnnnnhnnnnnnnn",
                                                    "nnnnnnnnnnnnnnnnn.......",
                                                    "nnSHSSSSSSSSSSSnnss.....",
                                                    "nnnhnnnnnnnnnnnnnss.....",
                                                    "nnnnnnnnnnnnnnnnnss.....",
                                                    "nnnnhnnnnnnnnnnnnss.....",
                                                    "nnnnnnnnnnnnnnnnnss.....",
                                                    "..sssssssssssssssss.....",
                                                    "nnnnnnnnnnnnnnnnnnnnnnnn",
                                                }));
        })
        .Key(kbEsc)
        .Key(kbEsc)
        .Then([&] {
            // The first Esc closes the box and the second leaves the bar. The status row is
            // blanked in the copy, which keeps it out of the comparison.
            auto rows = f.Term.Rows();
            rows.back() = "                        ";
            EXPECT_EQ(rows, idle);
        });
    f.Run();
    EXPECT_TRUE(f.App->Commands.empty());
}

// Keys are played in order on a new program. Commands is all that must reach it, in order; an
// empty list means that nothing was chosen.
struct KeyCase {
    const char* Name;
    std::vector<TKeyCode> Keys;
    std::vector<TCommand> Commands;
};

TEST(MenuBar, KeyboardChoosesItems) {
    const TKeyCode altF = kbAltF, altD = kbAltD;  // Alt+В is Alt+D on the ЙЦУКЕН layout
    // Opening a box highlights its first item. So F10, Down, Up, Enter goes from Open round to
    // Exit and chooses it. From the File box, Left reaches Quit, which has no box, and a second
    // Left opens the Ввод box, where Enter takes its first item. Cases ending in an extra Enter
    // with no command expected show that the menu really closed.
    const std::vector<KeyCase> cases = {
        {"F10, Down opens, Enter chooses", {kbF10, kbDown, kbEnter}, {cmOpenFile}},
        {"Enter on the bar opens", {kbF10, kbEnter, kbDown, kbEnter}, {cmSaveFile}},
        {"Up wraps round over the separator", {kbF10, kbDown, kbUp, kbEnter}, {cmExitFile}},
        {"Down skips the separator", {kbF10, kbDown, kbDown, kbDown, kbEnter}, {cmExitFile}},
        {"End and Home",
         {kbF10, kbDown, kbEnd, kbEnter, kbF10, kbDown, kbDown, kbHome, kbEnter},
         {cmExitFile, cmOpenFile}},
        {"Right on the bar, Enter opens", {kbF10, kbRight, kbEnter, kbEnter}, {cmInput}},
        {"Left wraps to a command on the bar", {kbF10, kbLeft, kbEnter}, {cmBarQuit}},
        {"Alt+hot letter opens, a letter chooses", {altF, Letter('o')}, {cmOpenFile}},
        {"a hot letter inside the text", {altF, Letter('x')}, {cmExitFile}},
        {"Alt+the key of a Cyrillic hot letter", {altD, kbEnter}, {cmInput}},
        {"the Latin twin of a Cyrillic hot letter", {altD, Letter('d')}, {cmInput}},
        {"a Cyrillic letter on the bar", {kbF10, Letter(0xA2 /* в */), kbEnter}, {cmInput}},
        {"a hot part that is the whole text", {altD, Letter('c')}, {cmErase}},
        {"Right in an open box opens the next one", {altF, kbRight, kbEnter}, {cmInput}},
        {"Left from the first box goes round", {altF, kbLeft, kbLeft, kbEnter}, {cmInput}},
        {"Alt+letter of a command on the bar", {kbAltQ}, {cmBarQuit}},
        {"Esc closes the box, then the bar", {altF, kbEsc, kbEsc, kbEnter}, {}},
        {"after Esc the bar stays, Enter reopens", {altF, kbEsc, kbEnter, kbEnter}, {cmOpenFile}},
        {"F10 again closes the menu", {kbF10, kbF10, kbEnter}, {}},
        {"the menu opens where it was left", {kbF10, kbRight, kbEsc, kbF10, kbEnter, kbEnter}, {cmInput}},
        {"shortcut keys with the menu closed", {kbF3, kbAltF1, kbAltX}, {cmOpenFile, cmInput, cmExitFile}},
        {"a shortcut key inside the open menu", {altF, kbF2}, {cmSaveFile}},
        {"other keys do nothing", {kbF10, kbF5, Letter('z'), kbEsc, kbF5}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new program for each case: the bar remembers its last item, and the recorded commands
        // add up, so sharing one would let cases affect each other.
        TMenuFixture f(40, 10);
        for (TKeyCode k : c.Keys) f.Term.Key(k);
        f.Run();
        EXPECT_EQ(f.App->Commands, c.Commands);
        // Current is -1 when no item of the bar is highlighted, so every case must end with the
        // menu closed.
        EXPECT_EQ(f.App->Bar()->Current, -1);
    }
}

// Script only queues mouse and key input; nothing is played until Run.
struct MouseCase {
    const char* Name;
    std::function<void(THeadlessTerminal&)> Script;
    std::vector<TCommand> Commands;
};

// A trailing Enter tells an open menu from a closed one, since an open box would answer it with a
// command. After the release on the separator, Down moves from Open to Save, which shows the box
// stayed with its first item highlighted. In the right button case the last Enter still takes
// Open, so the right click on Save did not move the highlight.
TEST(MenuBar, MouseChoosesItems) {
    // On 40 x 10: File at columns 1-6, Ввод 7-13, Quit 14-19; the File box
    // has Open on row 2, Save 3, the separator 4, Exit 5; the Ввод box
    // starts at column 6.
    const std::vector<MouseCase> cases = {
        {"click the bar, then the item", [](auto& t) { t.Click(3, 0).Click(5, 2); }, {cmOpenFile}},
        {"press, drag down, release",
         [](auto& t) { t.MouseDown(3, 0).MouseMove(5, 2).MouseMove(5, 3).MouseUp(5, 3); },
         {cmSaveFile}},
        {"drag along the bar to another submenu",
         [](auto& t) { t.MouseDown(3, 0).MouseMove(9, 0).MouseMove(10, 2).MouseUp(10, 2); },
         {cmInput}},
        {"a click outside closes", [](auto& t) { t.Click(3, 0).Click(30, 7).Key(kbEnter); }, {}},
        {"released on the separator, the box stays",
         [](auto& t) { t.MouseDown(3, 0).MouseUp(5, 4).Key(kbDown).Key(kbEnter); },
         {cmSaveFile}},
        {"released outside after a drag closes",
         [](auto& t) { t.MouseDown(3, 0).MouseMove(30, 7).MouseUp(30, 7).Key(kbEnter); },
         {}},
        {"a click on a command of the bar", [](auto& t) { t.Click(16, 0); }, {cmBarQuit}},
        {"a click on the empty bar", [](auto& t) { t.Click(30, 0).Key(kbEnter); }, {}},
        {"the right button does nothing",
         [](auto& t) { t.Click(3, 0, kMouseRight).Click(3, 0).Click(5, 3, kMouseRight).Key(kbEnter); },
         {cmOpenFile}},
        {"mouse, then keys", [](auto& t) { t.Click(3, 0).Key(kbRight).Key(kbDown).Key(kbEnter); }, {cmGears}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuFixture f(40, 10);
        c.Script(f.Term);
        f.Run();
        EXPECT_EQ(f.App->Commands, c.Commands);
        EXPECT_EQ(f.App->Bar()->Current, -1);
    }
}

TEST(MenuBar, TheHighlightedItemsHelpContextDrivesTheStatusLine) {
    // The steps walk from File through Open and Save to the Ввод box, back to the bar, then left
    // past File round to Quit. Open and the first Ввод item have no context, so they show h10 and
    // h20 from their submenus. The last Esc closes the menu and the hint goes.
    TMenuFixture f(40, 10);
    // An item without a context shows its submenu's.
    const std::vector<std::pair<TKeyCode, std::string>> steps = {
        {kbF10, "h10"}, {kbDown, "h10"}, {kbDown, "h11"}, {kbRight, "h20"},
        {kbEsc, "h20"}, {kbLeft, "h10"}, {kbLeft, "h30"}, {kbEsc, ""},
    };
    // The hint is copied into each callback, because the callbacks run after this loop has ended.
    for (const auto& [key, hint] : steps)
        f.Term.Key(key).Then([&f, hint = hint] {
            const std::string expected = hint.empty() ? "" : "│ " + hint;
            // Compares only the start of the row. Both strings are UTF-8, so the length in bytes
            // fits both.
            EXPECT_EQ(f.Term.Row(9).substr(0, expected.size()), expected);
            // An empty prefix matches any row, so the closed menu needs this check of the whole
            // row.
            if (hint.empty()) {
                EXPECT_EQ(f.Term.Row(9), std::string(40, ' '));
            }
        });
    f.Run();
}

TEST(MenuBar, DisabledItemsAreGreyAndDoNothing) {
    TMenuFixture f(40, 10);
    // The set of disabled commands is shared by all views and outlives the fixture, which is why
    // the test resets it at the end.
    TView::DisableCommands({cmGears, cmBarQuit, cmOpenFile});
    f.Term.Key(kbAltD)
        .Key(kbDown)
        .Then([&] {
            // Ввод is open and highlighted at columns 7 to 13; the disabled Quit is grey, without
            // a coloured hot letter.
            EXPECT_EQ(f.Term.AttrRow(0, kLegend).substr(0, 20), "nnhnnnnSHSSSSSdddddd");
            // The highlight can rest on a disabled item, which then has one colour all through.
            // The box starts at column 6, hence the offset.
            EXPECT_EQ(f.Term.AttrRow(3, kLegend).substr(6, 29), "nnDDDDDDDDDDDDDDDDDDDDDDDDDnn");
            // A hot part may be the whole text.
            EXPECT_EQ(f.Term.AttrRow(4, kLegend).substr(6, 29), "nnn" + std::string(22, 'h') + "nnnn");
        })
        .Key(kbEnter)
        .Key(Letter(0xE8 /* ш */))
        .Then([&] { EXPECT_EQ(Cells(f.Term, 3, 0, 12), "░░░░░░ │ Шес"); })  // still open
        .MouseUp(10, 3)
        .Key(kbEsc)
        .Key(kbEsc)
        .Key(kbAltQ)  // Quit is disabled: Alt+Q opens the menu on it, nothing more
        .Key(kbEnter)
        .Key(kbEsc)
        .Key(kbF3)  // the shortcut of a disabled command does nothing
        .Then([&] {
            // Enabled in the middle of the script; the next checkpoint sees Quit drawn in normal
            // colours with its hot letter again.
            TView::EnableCommands({cmBarQuit, cmOpenFile});
        })
        .Then([&] { EXPECT_EQ(f.Term.AttrRow(0, kLegend).substr(14, 6), "nhnnnn"); })
        .Key(kbF3);
    f.Run();
    // F3 was pressed twice, but only the press after enabling gives a command.
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{cmOpenFile});
    // Restores the shared command set, so that later tests start with the default one.
    TView::ResetCommands();
}

// Swallows every key, as a busy window might.
class TKeyEater : public TView {
public:
    using TView::TView;
    // The base handles the event first, then any key left over is cleared. A shortcut that still
    // works must therefore be picked up before the focused view sees the key.
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.what == evKeyDown) ClearEvent(e);
    }
};

// Modal until a checkpoint ends it.
class TModal : public TGroup {
public:
    using TGroup::TGroup;
};

TEST(MenuBar, ShortcutKeysWorkWhateverIsFocusedButNotInAModalView) {
    TMenuFixture f(40, 10);
    auto* eater = Desktop->Insert(std::make_unique<TKeyEater>(TRect(2, 2, 10, 5)));
    // Lets Select make the view current; it has to be set before that call.
    eater->Options |= ofSelectable;
    eater->Select();
    // A local that ExecView gets by address, so the modal loop must end before the test returns.
    TModal modal(TRect(5, 2, 20, 6));
    constexpr TCommand cmModal = 150;
    f.App->OnCommand = [&](TCommand c) {
        // ExecView returns only after EndModal, so the next script steps are played inside this
        // call.
        if (c == cmModal) Desktop->ExecView(&modal);
    };
    // F3 gives its command although the eater has the focus. F3 and Alt+F are then pressed inside
    // the modal view and do nothing. Once it has ended, F2 works again.
    f.Term.Key(kbF3)
        .Then([&] { f.App->PutEvent(TEvent::Command(cmModal)); })
        .Key(kbF3)
        .Key(kbAltF)
        .Then([&] { EXPECT_EQ(Cells(f.Term, 1, 0, 3), "░░░"); })  // no menu in the modal view
        .Then([&] { modal.EndModal(cmCancel); })
        .Key(kbF2);
    f.Run();
    // One cmOpenFile only: the second F3 was pressed during the modal view.
    EXPECT_EQ(f.App->Commands, (std::vector<TCommand>{cmOpenFile, cmModal, cmSaveFile}));
}

TEST(MenuBar, ACommandFromTheStatusLineLeavesTheMenuAndIsHandled) {
    // F5 is given a command on the status line here. In the keyboard cases, where it has none, the
    // open menu ignores it.
    TMenuFixture f(40, 10, SampleMenu, [] {
        return std::vector<TStatusDef>{
            NewStatusDef(0, 0xFFFF, NewStatusKey("", kbF10, cmMenu), NewStatusKey("~F5~ Go", kbF5, 160))};
    });
    // The File box has its frame at column 1 of row 1, so plain background there means the box is
    // gone.
    f.Term.Key(kbAltF).Key(kbF5).Then([&] { EXPECT_EQ(Cells(f.Term, 1, 0, 3), "░░░"); });
    f.Run();
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{160});
}

TEST(MenuBar, BoxesStayInsideASmallScreen) {
    TMenuFixture f(16, 6);
    f.Term.Key(kbAltD)
        .Then([&] {
            // On a wide screen this box starts at column 6. Here it is moved to column 0, its
            // margin, and what still does not fit is cut off on the right.
            EXPECT_EQ(f.Term.Row(1), " ┌──────────────");
            EXPECT_EQ(f.Term.Row(2), " │ Входные      ");
        })
        .Key(kbEnter);
    f.Run();
    // The item can be chosen although its box is only partly visible.
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{cmInput});
}

TEST(MenuBar, NestedSubmenusOpenBesideTheirItem) {
    // Each level has a context of its own, 40, 41 and 42, so the hint tells which level is
    // highlighted.
    TMenuFixture f(40, 12, [] {
        return NewMenu(NewSubMenu("~T~ools", 40,
                                  NewMenu(NewItem("~A~", "", kbNoKey, 201),
                                          NewSubMenu("~M~ore", 41, NewMenu(NewItem("~D~eep", "", kbNoKey, 202, 42))))));
    });
    f.Term.Key(kbAltT)
        .Key(kbDown)
        .Key(kbRight)
        .Then([&] {
            // The inner box has its top frame on the row of More, the item that opened it, and
            // covers part of the outer box.
            EXPECT_EQ(Cells(f.Term, 3, 0, 34), " │ More       ┌────────────┐ ░░░░░");
            EXPECT_EQ(Cells(f.Term, 4, 0, 34), " └─────────── │ Deep       │ ░░░░░");
            EXPECT_EQ(Cells(f.Term, 5, 0, 34), "░░░░░░░░░░░░░ └────────────┘ ░░░░░");
            EXPECT_EQ(Cells(f.Term, 11, 0, 5), "│ h42");
        })
        .Key(kbLeft)
        .Then([&] { EXPECT_EQ(Cells(f.Term, 11, 0, 5), "│ h41"); })
        .Key(kbEnter)
        .Key(kbEnter);
    f.Run();
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{202});
}

}  // namespace
