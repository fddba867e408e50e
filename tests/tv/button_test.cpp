// Button presses from the mouse and the keyboard, the default button, hot
// letters on both layouts, disabling through the command set, and the look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cp866.h"
#include "tests/tv/tv_harness.h"
#include "tv/controls/button.h"
#include "tv/core/dialog.h"

using namespace tvtest;

namespace {

// A focusable field; with Eats it takes every typed character, as an input
// line does.
class TField : public TView {
public:
    // Without ofSelectable the field could not hold the focus that the press cases start from.
    TField(const TRect& r, bool eats) : TView(r), Eats(eats) { Options |= ofSelectable; }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        // Enter, Tab and Esc carry characters below a space, so they pass on to the dialog even
        // when Eats is set. Clearing a typed letter is what keeps it from reaching the buttons as
        // a plain hot letter.
        if (Eats && e.what == evKeyDown && e.keyDown.charCode() >= ' ') ClearEvent(e);
    }
    bool Eats;
};

// In a 40 x 12 screen: a dialog at (5, 1) of the desktop, 30 x 9, with
// "~Д~алее" (cmOK, default), "~H~е выбpать" (cmCancel; a Latin H) and a field
// inserted last, so the field has the focus.
struct Buttons : ::testing::Test {
    TFixture F{40, 12};
    // Owns the three views that the plain pointers below refer to. Being declared after F, it is
    // destroyed first, while the fixture still exists.
    std::unique_ptr<TDialog> D;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TField* Field = nullptr;

    // Replaces the dialog, so a second call in one test starts afresh with the focus back in the
    // field, and pointers copied from the earlier dialog are dead. The insertion order matters for
    // Tab as well: from the field, the first Tab reaches Ok and the second Cancel.
    void Build(bool eats = false, std::uint8_t cancelFlags = bfNormal) {
        D = std::make_unique<TDialog>(TRect(5, 1, 35, 10), "D");
        Ok = D->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "~Д~алее"_cp, cmOK, bfDefault));
        Cancel = D->Insert(std::make_unique<TButton>(TRect(14, 5, 28, 7), "~H~е выбpать"_cp, cmCancel, cancelFlags));
        Field = D->Insert(std::make_unique<TField>(TRect(2, 2, 20, 3), eats));
    }
    // Screen position of a dialog cell.
    static TPoint At(int x, int y) { return {5 + x, 2 + y}; }
};

struct PressCase {
    const char* name;
    std::function<void(THeadlessTerminal&)> script;
    TCommand result;
    bool fieldKeepsFocus;
};

TEST_F(Buttons, EachWayOfPressingGivesItsCommand) {
    const PressCase cases[] = {
        {"Enter presses the default button", [](auto& t) { t.Key(kbEnter); }, cmOK, true},
        {"click without bfGrabFocus", [](auto& t) { t.Click(At(16, 5).x, At(16, 5).y); }, cmCancel, true},
        {"click on the default button", [](auto& t) { t.Click(At(4, 5).x, At(4, 5).y); }, cmOK, true},
        {"Alt+hot letter, Д being on L", [](auto& t) { t.Key(kbAltL); }, cmOK, true},
        {"Alt+H for the Latin H", [](auto& t) { t.Key(kbAltH); }, cmCancel, true},
        {"plain Cyrillic hot letter", [](auto& t) { t.Type("д"_cp); }, cmOK, true},
        {"plain Latin twin of Д", [](auto& t) { t.Type("l"); }, cmOK, true},
        {"plain р for the Latin H", [](auto& t) { t.Type("р"_cp); }, cmCancel, true},
        {"Tab twice, Enter: the focused button is the default", [](auto& t) { t.Key(kbTab).Key(kbTab).Key(kbEnter); },
         cmCancel, false},
        {"Tab, Space on the focused button", [](auto& t) { t.Key(kbTab).Key(kbSpace); }, cmOK, false},
        {"Esc", [](auto& t) { t.Key(kbEsc); }, cmCancel, true},
        {"a press released outside does nothing",
         [](auto& t) { t.MouseDown(At(16, 5).x, At(16, 5).y).MouseMove(1, 1).MouseUp(1, 1).Key(kbEnter); }, cmOK, true},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // This only queues the input; ExecScript plays it while the dialog runs. In the last case
        // Cancel is pressed but let go at (1, 1), and the Enter after it must give cmOK: had the
        // release counted, the result would be cmCancel.
        c.script(F.Term);
        EXPECT_EQ(ExecScript(D.get()), c.result);
        EXPECT_EQ(D->Current == Field, c.fieldKeepsFocus);
        EXPECT_TRUE(F.Term.ScriptDone());
    }
}

TEST_F(Buttons, ThePlainHotLetterWaitsForTheFocusedViewToLeaveIt) {
    Build(/*eats=*/true);
    // Either key can give cmOK, so the result alone does not tell which one pressed. ScriptDone
    // does: had the letter got past the field, the dialog would have closed with Alt+L still
    // queued.
    F.Term.Type("д"_cp).Key(kbAltL);
    EXPECT_EQ(ExecScript(D.get()), cmOK);
    EXPECT_TRUE(F.Term.ScriptDone());

    Build(true);
    F.Term.Type("д"_cp);
    EXPECT_EQ(ExecScript(D.get()), 0);  // not pressed: the script ran out
}

TEST_F(Buttons, AClickWithGrabFocusTakesTheFocus) {
    Build(false, bfGrabFocus);
    // At(16, 5) is screen cell (21, 7), from 5 + 16 and 2 + 5, which lies on Cancel. With bfNormal
    // the same click leaves the focus in the field.
    F.Term.Click(At(16, 5).x, At(16, 5).y);
    EXPECT_EQ(ExecScript(D.get()), cmCancel);
    EXPECT_EQ(D->Current, Cancel);
}

TEST_F(Buttons, KeyboardPressesShowThePressForAMomentWithoutSleeping) {
    Build();
    F.Term.Key(kbEnter);
    EXPECT_EQ(ExecScript(D.get()), cmOK);
    EXPECT_EQ(F.Term.Slept, TButton::kPressMs);
}

TEST_F(Buttons, ADisabledCommandDisablesItsButtonUntilTheCommandSetChangesBack) {
    TView::DisableCommand(cmOK);
    Build();
    EXPECT_TRUE(Ok->GetState(sfDisabled));
    // The first three presses come while the command is disabled. If one of them worked, the
    // dialog would also end with cmOK, but before the enabling step, and the sfDisabled check at
    // the end would catch it.
    F.Term.Key(kbEnter).Click(At(4, 5).x, At(4, 5).y).Key(kbAltL).Then([] { TView::EnableCommand(cmOK); });
    F.Term.Key(kbEnter);
    EXPECT_EQ(ExecScript(D.get()), cmOK);
    EXPECT_FALSE(Ok->GetState(sfDisabled));
}

TEST_F(Buttons, TheLookOfDefaultNormalAndFocusedButtons) {
    const std::map<std::uint8_t, char> legend = {{0x70, 'g'}, {0x20, 'n'}, {0x2B, 'd'},
                                                 {0x2F, 'f'}, {0x2E, 'h'}, {0x7F, 'W'}};
    Build();
    std::vector<std::string> first, focused;
    // Returns a step that fills `out` only when the script gets to it, so the vector passed in
    // must outlive ExecScript. The order is face text, shadow text, face attributes, shadow
    // attributes.
    auto look = [&](std::vector<std::string>& out) {
        return [&] {
            out = {F.Term.Row(At(0, 5).y), F.Term.Row(At(0, 6).y), F.Term.AttrRow(At(0, 5).y, legend),
                   F.Term.AttrRow(At(0, 6).y, legend)};
        };
    };
    F.Term.Then(look(first)).Key(kbTab).Key(kbTab).Then(look(focused));
    ExecScript(D.get());
    // Repeats a string rather than a char, because "▀" takes several bytes in UTF-8.
    auto n = [](int k, const char* s) {
        std::string r;
        while (k--) r += s;
        return r;
    };
    const std::string cancel = Utf8("Hе выбpать"_cp);
    // Screen columns: the dialog 5-34, "Далее" 7-16, the other button 19-32.
    EXPECT_EQ(first[0], "░░░░░║   Далее  ▄    " + cancel + " ▄ ║░░░░░");
    // The shadow is as wide as the face but one column further right: the face of "Далее" covers
    // columns 8-15, its shadow 9-16.
    EXPECT_EQ(first[1], "░░░░░║   " + n(8, "▀") + "    " + n(12, "▀") + " ║░░░░░");
    EXPECT_EQ(first[2], "?????WWgdh" + n(6, "d") + "gWWgnh" + n(10, "n") + "gWW?????");
    EXPECT_EQ(first[3], "?????WW" + n(10, "g") + "WW" + n(14, "g") + "WW?????");
    // The focused button is the default now, and "Далее" a plain one.
    EXPECT_EQ(focused[2], "?????WWgnh" + n(6, "n") + "gWWgfh" + n(10, "f") + "gWW?????");
}

TEST_F(Buttons, ADisabledButtonIsGreyedAndAClickShowsItPushedIn) {
    const std::map<std::uint8_t, char> legend = {{0x70, 'g'}, {0x78, 'x'}, {0x2B, 'd'}, {0x2E, 'h'}};
    TView::DisableCommand(cmOK);
    Build();
    std::string disabled, pushed, pushedShadow;
    // Enabling has to come before the mouse goes down, as a disabled button ignores it. The second
    // snapshot sits between MouseDown and MouseUp to see the button while it is held.
    F.Term.Then([&] { disabled = F.Term.AttrRow(At(0, 5).y, legend).substr(7, 10); })
        .Then([] { TView::EnableCommand(cmOK); })
        .MouseDown(At(4, 5).x, At(4, 5).y)
        .Then([&] {
            // RowText gives one byte per cell, so substr counts columns here; on the UTF-8 text of
            // Row it would count bytes.
            pushed = F.Term.Grid().RowText(At(0, 5).y).substr(7, 10);
            pushedShadow = F.Term.AttrRow(At(0, 6).y, legend).substr(7, 10);
        })
        .MouseUp(At(4, 5).x, At(4, 5).y);
    EXPECT_EQ(ExecScript(D.get()), cmOK);
    EXPECT_EQ(disabled, "gxxxxxxxxg");
    EXPECT_EQ(pushed, "   Далее  "_cp);  // one column to the right, and no ▄
    EXPECT_EQ(pushedShadow, "gggggggggg");
}

}  // namespace
