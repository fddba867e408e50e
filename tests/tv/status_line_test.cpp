// The status line: definitions by help context, key layout and hint,
// keys with and without text, clicks, disabled commands, and redrawing only
// when the context changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/menu_app.h"

using namespace tvtest;

namespace {

// Drives a status line on a scripted headless terminal and checks the row it draws, the attributes
// of its cells and the commands it issues. Keys, clicks and checks are queued on the terminal
// first and play in order once the program's loop runs. Checks of the screen sit in Then steps
// because they need the state of that moment, while issued commands collect in App->Commands and
// are compared after Run. The context in App->Ctx picks the definition, so the same key can mean
// different things from test to test.
constexpr TCommand cmMenuKey = 160, cmExitKey = 190, cmNextA = 150, cmNextB = 151;

// The ranges overlap on purpose, and the order decides. Contexts 1 to 90 lie in the first two
// definitions and 3000 in the last two; the earlier one wins each time. F6 carries a different
// command in the first two, so the command issued tells which definition was in use.
std::vector<TStatusDef> SampleDefs() {
    return {
        NewStatusDef(1, 90, NewStatusKey("", kbF9, cmMenuKey), NewStatusKey("", kbF6, cmNextA)),
        NewStatusDef(0, 3000, NewStatusKey("~F9~:Menu", kbF9, cmMenuKey),
                     NewStatusKey("~Alt+X~:Exit", kbAltX, cmExitKey), NewStatusKey("", kbF6, cmNextB)),
        NewStatusDef(3000, 3099, NewStatusKey("~Busy ~- wait", kbF10, cmMenu)),
    };
}

// Letters for attribute bytes: n is plain key text, h the part between tildes, d a disabled key. S
// and H are n and h while the key is held down by the mouse.
const std::map<std::uint8_t, char> kLegend = {{0x70, 'n'}, {0x74, 'h'}, {0x78, 'd'},
                                              {0x20, 'S'}, {0x24, 'H'}, {0x28, 'D'}};

// The screen is four rows high, so the status line is row 3, which Line, Attrs and the mouse
// coordinates of the tests rely on. A test with other keys passes its own maker of definitions.
struct TStatusFixture : TMenuFixture {
    explicit TStatusFixture(int w = 40, TMenuApp::DefsMaker defs = SampleDefs)
        : TMenuFixture(w, 4, nullptr, std::move(defs)) {}
    std::string Line() const { return Term.Row(3); }
    std::string Attrs() const { return Term.AttrRow(3, kLegend); }
};

// The cell count is passed in because s.size() counts bytes and the bar "│" takes three in UTF-8.
// The subtraction is unsigned, so cells must not exceed width.
std::string Pad(std::string s, std::size_t cells, std::size_t width) { return s + std::string(width - cells, ' '); }

// A key with text takes its length plus a blank on each side: " F9:Menu " is 9 cells and "
// Alt+X:Exit " 12, so the hint's bar stands at column 21. The sample context 3000 is the shared
// end of two ranges and still shows the keys of the earlier one.
TEST(StatusLine, TheFirstDefinitionHoldingTheContextGivesTheKeys) {
    struct Case {
        THelpCtx Ctx;
        std::string Text;  // ASCII: one byte per cell
        std::string Attrs;
    };
    const std::vector<Case> cases = {
        {0, " F9:Menu  Alt+X:Exit ", "nhhnnnnnnnhhhhhnnnnnn"},
        {1, "│ h1", "nnnn"},  // 1-90 comes first: its keys have no text
        {90, "│ h90", "nnnnn"},
        {91, " F9:Menu  Alt+X:Exit │ h91", "nhhnnnnnnnhhhhhnnnnnnnnnnn"},
        {3000, " F9:Menu  Alt+X:Exit │ h3000", "nhhnnnnnnnhhhhhnnnnnnnnnnnnn"},
        {3001, " Busy - wait │ h3001", "nhhhhhnnnnnnnnnnnnnn"},
        {5000, "│ h5000", "nnnnnnn"},  // no definition: the hint alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ctx);
        TStatusFixture f;
        f.App->Ctx = c.Ctx;
        f.Term.Then([&] {
            // Attrs has one letter per cell, so its length is the width of the text even where the
            // text holds the bar.
            const std::size_t cells = c.Attrs.size();
            EXPECT_EQ(f.Line(), Pad(c.Text, cells, 40));
            EXPECT_EQ(f.Attrs(), c.Attrs + std::string(40 - cells, 'n'));
            EXPECT_EQ(f.App->Status()->ShownHelpCtx(), c.Ctx);
        });
        f.Run();
    }
}

// F6 has no text in either definition and still issues its command. Keys of a definition not in
// use are dead: F10 does nothing in context 0, nor Alt+X in context 1.
TEST(StatusLine, KeysWorkByTheirCodesWithOrWithoutText) {
    struct Case {
        THelpCtx Ctx;
        TKeyCode Key;
        std::vector<TCommand> Commands;
    };
    const std::vector<Case> cases = {
        {0, kbAltX, {cmExitKey}}, {0, kbF6, {cmNextB}},   {0, kbF9, {cmMenuKey}}, {0, kbF10, {}},
        {1, kbF6, {cmNextA}},     {1, kbF9, {cmMenuKey}}, {1, kbAltX, {}},        {5000, kbF6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ctx << " " << c.Key);
        TStatusFixture f;
        f.App->Ctx = c.Ctx;
        f.Term.Key(c.Key);
        f.Run();
        EXPECT_EQ(f.App->Commands, c.Commands);
    }
}

// The key under the pointer at release counts, not the one pressed: down at column 30 and up at 12
// issues cmExitKey, while down at 3 and up at 30 issues nothing. In context 91 the first key
// covers columns 0 to 8 with its blanks and the second 9 to 20.
TEST(StatusLine, AClickOnAKeyIssuesItsCommand) {
    struct Case {
        const char* Name;
        std::function<void(THeadlessTerminal&)> Script;
        std::vector<TCommand> Commands;
    };
    const std::vector<Case> cases = {
        {"on the first key", [](auto& t) { t.Click(3, 3); }, {cmMenuKey}},
        {"on the blank before the second", [](auto& t) { t.Click(9, 3); }, {cmExitKey}},
        {"on the hint", [](auto& t) { t.Click(30, 3); }, {}},
        {"dragged off before release", [](auto& t) { t.MouseDown(3, 3).MouseMove(30, 3).MouseUp(30, 3); }, {}},
        {"dragged onto another key", [](auto& t) { t.MouseDown(30, 3).MouseMove(12, 3).MouseUp(12, 3); }, {cmExitKey}},
        {"the right button does nothing", [](auto& t) { t.Click(3, 3, kMouseRight); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStatusFixture f;
        f.App->Ctx = 91;
        c.Script(f.Term);
        f.Run();
        EXPECT_EQ(f.App->Commands, c.Commands);
    }
}

// The narrow row also shows no hint, although six columns are free and "│ h91" needs five: the key
// that did not fit still counts as taking its room, 9 + 12 = 21.
TEST(StatusLine, AClickWhereNoKeyIsDrawnDoesNothing) {
    // 15 columns: " F9:Menu " fits, "Alt+X:Exit" from column 9 does not.
    TStatusFixture narrow(15);
    narrow.App->Ctx = 91;
    narrow.Term.Then([&] { EXPECT_EQ(narrow.Line(), " F9:Menu       "); });
    for (int x = 9; x < 15; ++x) narrow.Term.Click(x, 3);
    // Column 8 is the trailing blank of the first key. This click shows that the mouse works here,
    // so the silence of columns 9 to 14 means something.
    narrow.Term.Click(8, 3);
    narrow.Run();
    EXPECT_EQ(narrow.App->Commands, std::vector<TCommand>{cmMenuKey});
    // The key without a text (F6) comes after the drawn ones: no cell is its.
    TStatusFixture wide(40);
    wide.App->Ctx = 91;
    for (int x = 21; x < 40; ++x) wide.Term.Click(x, 3);
    wide.Run();
    EXPECT_EQ(wide.App->Commands, std::vector<TCommand>{});
}

// The highlight covers the key's blanks too, columns 9 to 20. The 22nd cell is compared as well,
// to show that it stops there.
TEST(StatusLine, APressedKeyShowsSelected) {
    TStatusFixture f;
    f.Term.MouseDown(12, 3)
        .Then([&] { EXPECT_EQ(f.Attrs().substr(0, 22), "nhhnnnnnnSHHHHHSSSSSSn"); })
        .MouseUp(12, 3)
        .Then([&] { EXPECT_EQ(f.Attrs().substr(0, 22), "nhhnnnnnnnhhhhhnnnnnnn"); });
    f.Run();
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{cmExitKey});
}

// A disabled key loses its highlighted letters too: all 12 of its cells read d. Of the two Alt+X
// presses only the one after EnableCommand counts, hence the single cmExitKey.
TEST(StatusLine, KeysOfDisabledCommandsAreGreyAndInert) {
    TStatusFixture f;
    TView::DisableCommands({cmExitKey, cmNextB});
    f.Term.Then([&] { EXPECT_EQ(f.Attrs().substr(0, 21), "nhhnnnnnndddddddddddd"); })
        .Key(kbAltX)
        .Key(kbF6)
        .Click(12, 3)
        .Then([&] { TView::EnableCommand(cmExitKey); })
        .Then([&] { EXPECT_EQ(f.Attrs().substr(0, 21), "nhhnnnnnnnhhhhhnnnnnn"); })
        .Key(kbAltX);
    f.Run();
    EXPECT_EQ(f.App->Commands, std::vector<TCommand>{cmExitKey});
    // The set of enabled commands is static in TView and outlives the fixture; without the reset
    // cmNextB would stay disabled for later tests.
    TView::ResetCommands();
}

// The hint needs three free cells: bar, blank and one character. Seven K's take 9 of 12 cells and
// leave "│ h"; eight take 10, and the two left stay empty. A key may lose its trailing blank but
// never a character, so 11 K's are drawn and 12 are not.
TEST(StatusLine, TheHintTakesWhatRoomTheKeysLeave) {
    struct Case {
        int Len;  // of the key's text
        std::string Row;
    };
    // Width 12, hint "h12345".
    const std::vector<Case> cases = {
        {1, " K │ h12345 "},  {4, " KKKK │ h123"},  {7, " KKKKKKK │ h"},  {8, " KKKKKKKK   "},
        {10, " KKKKKKKKKK "}, {11, " KKKKKKKKKKK"}, {12, "            "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Len);
        TStatusFixture f(12, [n = c.Len] {
            return std::vector<TStatusDef>{
                NewStatusDef(0, 0xFFFF, NewStatusKey(std::string(std::size_t(n), 'K'), kbF5, 200))};
        });
        f.App->Ctx = 12345;
        f.Term.Then([&] {
            std::string row = f.Line();
            const std::string bar = "│";
            if (auto at = row.find(bar); at != std::string::npos) row.replace(at, bar.size(), 1, '|');
            std::string want = c.Row;
            if (auto at = want.find(bar); at != std::string::npos) want.replace(at, bar.size(), 1, '|');
            EXPECT_EQ(row, want);
        });
        f.Run();
    }
}

// The texts of a long key and its hint as the program has them.
class TDiskHintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // The text begins with a blank of its own, which follows the one after the bar; the expected
    // row therefore has two blanks there.
    std::string Hint(THelpCtx h) override { return h == 3126 ? std::string(" Считываю с диска"_cp) : ""; }
};

class TDiskApp : public TApplication {
public:
    // InitViews is called in this constructor's body because InitStatusLine is virtual: during the
    // base constructor the override below would not be reached yet.
    explicit TDiskApp(TTerminal& t) : TApplication(t) { InitViews(); }
    std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override {
        // Keeps just the bottom row of the rectangle handed in.
        r.a.y = r.b.y - 1;
        return std::make_unique<TDiskHintLine>(
            r, std::vector<TStatusDef>{NewStatusDef(
                   3000, 3127,
                   NewStatusKey(" ~Enter~-выбоp окна, ~PageDown~ - выполнить,~Esc~(Hе выбpать)-без изменнений"_cp,
                                kbF10, cmMenu))});
    }
    THelpCtx GetHelpCtx() override { return 3126; }
};

// The key's text is 70 characters without the tildes, so with its blanks it fills columns 0 to 71.
// The bar and a blank follow, and six columns remain for the hint, which is cut after "Считы".
TEST(StatusLine, SeveralHighlightsInOneKeyAndAHintCutToTheLastColumns) {
    THeadlessTerminal term(80, 3);
    TDiskApp app(term);
    term.Then([&] {
        EXPECT_EQ(term.Row(2), "  Enter-выбоp окна, PageDown - выполнить,Esc(Hе выбpать)-без изменнений │  Считы");
        EXPECT_EQ(term.AttrRow(2, kLegend),
                  "nnhhhhhnnnnnnnnnnnnnhhhhhhhhnnnnnnnnnnnnnhhhnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
    });
    RunScript(app);
}

// Contexts 96 and 97 lie in the same definition, so the keys stay as they are and only the hint
// differs; that alone must cause one draw. A repeated Update with the same context must cause
// none.
TEST(StatusLine, UpdateRedrawsOnlyWhenTheContextChanges) {
    TStatusFixture f;
    int before = 0;
    f.Term.Then([&] { before = f.App->Status()->Draws; })
        .Then([&] {
            EXPECT_EQ(f.App->Status()->Draws, before);  // idle turns alone draw nothing
            f.App->Ctx = 96;
        })
        .Then([&] {
            EXPECT_EQ(f.App->Status()->Draws, before + 1);
            StatusLine->Update();
            StatusLine->Update();
            EXPECT_EQ(f.App->Status()->Draws, before + 1);
            f.App->Ctx = 97;
            StatusLine->Update();
            StatusLine->Update();
            EXPECT_EQ(f.App->Status()->Draws, before + 2);
            EXPECT_EQ(f.Line(), Pad(" F9:Menu  Alt+X:Exit │ h97", 26, 40));
        });
    f.Run();
}

// The row is read straight after each Update, inside the command handler. The last context has no
// hint and a shorter row, 21 cells after 26, so the old hint must be wiped as well.
TEST(StatusLine, AnUpdateInsideACommandReachesTheScreenAtOnce) {
    TStatusFixture f;
    std::vector<std::string> seen;
    f.App->OnCommand = [&](TCommand c) {
        if (c != 170) return;
        // A long operation: no loop turn between the updates.
        for (THelpCtx h : {3001, 91, 0}) {
            f.App->Ctx = h;
            StatusLine->Update();
            seen.push_back(f.Line());
        }
    };
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(170)); });
    f.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        Pad(" Busy - wait │ h3001", 20, 40),
                        Pad(" F9:Menu  Alt+X:Exit │ h91", 26, 40),
                        Pad(" F9:Menu  Alt+X:Exit ", 21, 40),
                    }));
}

}  // namespace
