// The input line: editing keys, selection, capacity, scrolling with its
// marks, entering and leaving the field, the mouse, data transfer.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>
#include <vector>

#include "tests/tv/controls_support.h"
#include "tv/controls/input_line.h"

using namespace tvtest;
using namespace ctltest;

namespace {

// An empty Text means one key given by Code and Shift; otherwise Play types Text and ignores those
// two.
struct Stroke {
    TKeyCode Code = 0;
    std::uint16_t Shift = 0;
    std::string_view Text = {};  // typed one character at a time instead
};

const Stroke kHome{kbHome}, kEnd{kbEnd}, kLeft{kbLeft}, kRight{kbRight}, kBack{kbBack}, kDel{kbDel}, kIns{kbIns};
constexpr Stroke Shifted(TKeyCode code) { return Stroke{code, kbLeftShift}; }
constexpr Stroke Typed(std::string_view text) { return Stroke{0, 0, text}; }

// Sends one key straight to the line; whether the line took it.
bool Press(TInputLine& line, TKeyCode code, std::uint16_t shift = 0) {
    // The event goes straight to the line, so the dialog cannot act on Tab or Enter first. A
    // handler that uses an event turns it into evNothing.
    TEvent e = TEvent::Key(code, shift);
    line.HandleEvent(e);
    return e.what == evNothing;
}

void Play(TInputLine& line, const std::vector<Stroke>& keys) {
    for (const Stroke& k : keys) {
        if (k.Text.empty()) {
            Press(line, k.Code, k.Shift);
        } else {
            // Code page 866 letters lie above 0x7F (Д is 0x84); where char is signed, they would
            // widen to a negative number and give another key code.
            for (char c : k.Text) Press(line, TKeyCode(static_cast<unsigned char>(c)));
        }
    }
}

// A selected line in a dialog that is not on a screen: editing only.
struct LoneLine {
    TDialog Dlg{TRect(0, 0, 20, 5), ""};
    TInputLine* Line;
    LoneLine(const std::string& text, int capacity, int width = 8) {
        Line = Dlg.Insert(std::make_unique<TInputLine>(TRect(1, 1, 1 + width, 2), capacity));
        // The dialog owns the line, and inserting it has selected it. SetData then cuts the text
        // to the capacity, selects it and puts the cursor at its end: the state in which each
        // table case starts.
        Line->SetData(&text);
    }
};

// Data, Cur, SelStart and SelEnd are the expected results. Positions count from 0, SelEnd is one
// past the last selected character, and no selection is 0, 0.
struct EditCase {
    const char* Name;
    std::string Start;
    int Capacity;
    std::vector<Stroke> Keys;
    std::string Data;
    int Cur, SelStart, SelEnd;
};

// Tests are named by the case; print the case by its name too, not as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Name; }

// The low byte is the control character, which is the letter's place in the alphabet: 0x19 is 25
// for Y, 0x06 is 6 for F.
const TKeyCode kCtrlY = 0x1519, kCtrlA = 0x1E01, kCtrlF = 0x2106, kCtrlS = 0x1F13, kCtrlG = 0x2207, kCtrlV = 0x2F16;

// Home or End comes first where a case must begin without a selection. The WordStar row, step by
// step: Ctrl+A moves to 0, x gives "xabc" with the cursor at 1, Ctrl+F jumps to the end at 4,
// Ctrl+S steps back to 3, and Ctrl+G deletes the c there.
const std::vector<EditCase> kEditCases = {
    {"typing replaces the text selected on entry", "2.500", 10, {Typed("3")}, "3", 1, 0, 0},
    {"End then typing appends", "ab", 10, {kEnd, Typed("c")}, "abc", 3, 0, 0},
    {"Home then typing inserts in front", "ab", 10, {kHome, Typed("x")}, "xab", 1, 0, 0},
    {"Ins switches to overwriting", "abc", 10, {kHome, kIns, Typed("XY")}, "XYc", 2, 0, 0},
    {"overwriting past the end appends", "ab", 10, {kEnd, kIns, Typed("c")}, "abc", 3, 0, 0},
    {"Ins twice inserts again", "abc", 10, {kHome, kIns, kIns, Typed("X")}, "Xabc", 1, 0, 0},
    {"Backspace deletes before the cursor", "abc", 10, {kEnd, kBack}, "ab", 2, 0, 0},
    {"Backspace at the start does nothing", "abc", 10, {kHome, kBack}, "abc", 0, 0, 0},
    {"Backspace deletes the selection", "abc", 10, {kBack}, "", 0, 0, 0},
    {"Del deletes at the cursor", "abc", 10, {kHome, kDel}, "bc", 0, 0, 0},
    {"Del at the end does nothing", "abc", 10, {kEnd, kDel}, "abc", 3, 0, 0},
    {"Del deletes the selection", "abc", 10, {kDel}, "", 0, 0, 0},
    {"Left and Right stop at the ends", "ab", 10, {kHome, kLeft, kRight, kRight, kRight, Typed("x")}, "abx", 3, 0, 0},
    {"Shift+Left selects back from the cursor", "abcd", 10, {kEnd, Shifted(kbLeft), Shifted(kbLeft)}, "abcd", 2, 2, 4},
    {"typing replaces a Shift selection",
     "abcd",
     10,
     {kEnd, Shifted(kbLeft), Shifted(kbLeft), Typed("X")},
     "abX",
     3,
     0,
     0},
    {"Shift+Home selects to the start", "abcd", 10, {kEnd, kLeft, Shifted(kbHome)}, "abcd", 0, 0, 3},
    {"Shift+End selects to the end", "abcd", 10, {kHome, kRight, Shifted(kbEnd)}, "abcd", 4, 1, 4},
    {"Shift+Left after Shift+Right shrinks",
     "abcd",
     10,
     {kHome, Shifted(kbRight), Shifted(kbRight), Shifted(kbRight), Shifted(kbLeft)},
     "abcd",
     2,
     0,
     2},
    {"Shift+Left shrinks the selection made on entry", "abcd", 10, {Shifted(kbLeft)}, "abcd", 3, 0, 3},
    {"a plain move drops the selection", "abcd", 10, {kLeft}, "abcd", 3, 0, 0},
    {"Shift+Ctrl+Left selects a word", "ab cd", 10, {kEnd, Shifted(kbCtrlLeft)}, "ab cd", 3, 3, 5},
    {"Ctrl+Left goes to the start of a word", "ab cd ef", 10, {kEnd, {kbCtrlLeft}, {kbCtrlLeft}}, "ab cd ef", 3, 0, 0},
    {"Ctrl+Right goes to the next word", "ab cd ef", 10, {kHome, {kbCtrlRight}, {kbCtrlRight}}, "ab cd ef", 6, 0, 0},
    {"typing stops at the capacity", "", 5, {Typed("abcdefg")}, "abcde", 5, 0, 0},
    {"a text too long is cut to the capacity", "abcdefgh", 3, {}, "abc", 3, 0, 3},
    {"overwriting works at the capacity", "abc", 3, {kHome, kIns, Typed("xyz")}, "xyz", 3, 0, 0},
    {"replacing works at the capacity", "abc", 3, {Typed("xyzw")}, "xyz", 3, 0, 0},
    {"Ctrl+Y clears the line", "abc", 10, {kHome, {kCtrlY}}, "", 0, 0, 0},
    {"WordStar keys move and delete", "abc", 10, {{kCtrlA}, Typed("x"), {kCtrlF}, {kCtrlS}, {kCtrlG}}, "xab", 3, 0, 0},
    {"Ctrl+V toggles overwriting", "abc", 10, {kHome, {kCtrlV}, Typed("Z")}, "Zbc", 1, 0, 0},
    {"DEL and Ctrl+Backspace type nothing", "ab", 10, {kEnd, {0x007F}, {kbCtrlBack}}, "ab", 2, 0, 0},
    {"code page 866 letters are typed as they are", "", 10, {Typed("Дл"_cp)}, std::string("Дл"_cp), 2, 0, 0},
};

class InputLineEditing : public ::testing::TestWithParam<EditCase> {};

// Each case builds its own line, so the overwriting mode left on by Ins does not reach the next
// one.
TEST_P(InputLineEditing, Keys) {
    const EditCase& c = GetParam();
    LoneLine l(c.Start, c.Capacity);
    Play(*l.Line, c.Keys);
    EXPECT_EQ(l.Line->Data, c.Data);
    EXPECT_EQ(l.Line->CurPos, c.Cur);
    EXPECT_EQ(l.Line->SelStart, c.SelStart);
    EXPECT_EQ(l.Line->SelEnd, c.SelEnd);
}

// gtest takes only letters, digits and underscores here and wants the names unique, so two cases
// must differ in more than punctuation.
INSTANTIATE_TEST_SUITE_P(Table, InputLineEditing, ::testing::ValuesIn(kEditCases), [](const auto& test) {
    std::string n;
    for (const char* p = test.param.Name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST(InputLine, LeavesKeysThatAreNotItsOwnToTheDialog) {
    LoneLine l("abc", 10);
    // These must come back unused, or the dialog could not move the focus or close on them. "abc"
    // is selected, so a key typed by mistake would replace it.
    for (TKeyCode k : {kbEnter, kbTab, kbShiftTab, kbEsc, kbUp, kbDown, kbF1, kbAltX, TKeyCode(0x3002)}) {
        EXPECT_FALSE(Press(*l.Line, k)) << std::hex << k;
    }
    EXPECT_EQ(l.Line->Data, "abc");
}

TEST(InputLine, IgnoresKeysWhileNotSelected) {
    LoneLine l("abc", 10);
    l.Dlg.Insert(std::make_unique<TInputLine>(TRect(1, 2, 9, 3), 10));  // takes the selection
    EXPECT_FALSE(Press(*l.Line, TKeyCode('x')));
    EXPECT_EQ(l.Line->Data, "abc");
}

TEST(InputLine, DataMovesAsStdStrings) {
    LoneLine l("", 6);
    // The record of a line is a std::string object, not a character buffer, so callers must pass
    // the address of a constructed string.
    EXPECT_EQ(l.Line->DataSize(), sizeof(std::string));
    const std::string in = "1234567";
    l.Line->SetData(&in);
    std::string out = "old";
    l.Line->GetData(&out);
    EXPECT_EQ(out, "123456");
    // The whole text is selected, so that typing replaces it.
    EXPECT_EQ(l.Line->SelStart, 0);
    EXPECT_EQ(l.Line->SelEnd, 6);
}

TEST(InputLine, ADialogMovesTheTextsOfItsLinesInInsertionOrder) {
    TDialog d(TRect(0, 0, 30, 6), "");
    TInputLine* a = d.Insert(std::make_unique<TInputLine>(TRect(1, 1, 12, 2), 10));
    d.Insert(std::make_unique<TView>(TRect(13, 1, 20, 2)));  // a label, say: no data
    TInputLine* b = d.Insert(std::make_unique<TInputLine>(TRect(1, 2, 6, 3), 3));
    // The plain view adds nothing to the record, so the two strings lie side by side and an array
    // of two fits it.
    ASSERT_EQ(d.DataSize(), 2 * sizeof(std::string));
    std::array<std::string, 2> in{" 2.500", "  90"};
    d.SetData(in.data());
    EXPECT_EQ(a->Data, " 2.500");
    EXPECT_EQ(b->Data, "  9");  // cut to the capacity
    // b was inserted last and so has the selection; SetData selected its three characters, which
    // the typing replaces.
    Play(*b, {Typed("45")});
    std::array<std::string, 2> out;
    d.GetData(out.data());
    EXPECT_EQ(out, (std::array<std::string, 2>{" 2.500", "45"}));
}

// On a screen: a 16 x 6 grid, a dialog with two input lines 8 wide (6
// characters of text between the marks).
struct InputLineScreen : ::testing::Test {
    // The dialog's top is screen row 1, so First is drawn on row 2 and Second on row 3. Column 1
    // is the left mark, 2 to 7 the text, 8 the right mark; position p shows at column p - FirstPos
    // + 2.
    TDialogFixture Fx{16, 6, TRect(0, 0, 12, 4)};
    TInputLine* First = Fx.Dlg->Insert(std::make_unique<TInputLine>(TRect(1, 1, 9, 2), 20));
    TInputLine* Second = Fx.Dlg->Insert(std::make_unique<TInputLine>(TRect(1, 2, 9, 3), 3));
    void SetUp() override {
        const std::string a = "abcdefghijkl", b = "xy";
        First->SetData(&a);
        Second->SetData(&b);
        // Second has the selection after its insertion, and the next line after it wraps round to
        // First. Entering scrolls to the end: 12 characters less 6 visible give FirstPos 6, where
        // the tests begin.
        Fx.Dlg->SelectNext(false);  // Tab order: the first line
    }
    std::string Row(int y) const { return Fx.Term().Row(y); }
    // Within a line, F is selected text, a is a scroll mark and T is the rest.
    std::string Attr(int y) const { return Fx.Term().AttrRow(y, kLegend); }
};

TEST_F(InputLineScreen, ScrollsWithMarksAndKeepsTheCursorAtTheCaret) {
    auto& t = Fx.Term();
    // Calls on t only queue steps. Keys and checks run in order inside Fx.Run(); without it the
    // test would pass with nothing checked.
    t.Then([&] {
        // Entered: the whole text selected, its end in view.
        EXPECT_EQ(Fx.Rows(), (std::vector<std::string>{
                                 "                ",
                                 "╔═[■]══════╗░░░░",
                                 "║◄ghijkl   ║░░░░",
                                 "║ xy       ║░░░░",
                                 "╚══════════╝░░░░",
                                 "                ",
                             }));
        EXPECT_EQ(Fx.Attrs(), (std::vector<std::string>{
                                  "                ",
                                  "DDDIDDDDDDDD....",
                                  "DaFFFFFFTDDDss..",
                                  "DTTTTTTTTDDDss..",
                                  "DDDDDDDDDDDDss..",
                                  "                ",
                              }));
        EXPECT_TRUE(t.CursorVisible);
        // Position 12 at FirstPos 6: 12 - 6 + 2 = 8, the cell of the right mark, blank at the end
        // of the text.
        EXPECT_EQ(t.CursorX, 8);
        EXPECT_EQ(t.CursorY, 2);
        // False while the line inserts; Ins, which switches to overwriting, makes it true further
        // down.
        EXPECT_FALSE(t.CursorInsert);
    });
    t.Key(kbHome).Then([&] {
        EXPECT_EQ(Row(2), "║ abcdef►  ║░░░░");
        EXPECT_EQ(Attr(2), "DTTTTTTTaDDDss..");
        EXPECT_EQ(t.CursorX, 2);
    });
    // Six steps reach column 8 without scrolling; the seventh moves FirstPos to 1, so position 7
    // is again at 7 - 1 + 2 = 8.
    for (int i = 0; i < 7; ++i) t.Key(kbRight);
    t.Then([&] {
        EXPECT_EQ(Row(2), "║◄bcdefg►  ║░░░░");
        EXPECT_EQ(Attr(2), "DaTTTTTTaDDDss..");
        EXPECT_EQ(t.CursorX, 8);
    });
    t.Key(kbLeft, kbLeftShift).Key(kbLeft, kbLeftShift).Then([&] {
        // "fg" selected: the cursor stays in view, the text does not move.
        EXPECT_EQ(Row(2), "║◄bcdefg►  ║░░░░");
        EXPECT_EQ(Attr(2), "DaTTTTFFaDDDss..");
        EXPECT_EQ(t.CursorX, 6);
    });
    t.Key(kbIns).Then([&] { EXPECT_TRUE(t.CursorInsert); });
    Fx.Run();
}

TEST_F(InputLineScreen, EnteringSelectsAllAndLeavingShowsTheStart) {
    auto& t = Fx.Term();
    t.Key(kbTab).Then([&] {
        // Leaving puts First back to FirstPos 0 and shows no selection, so only the right mark is
        // left.
        EXPECT_EQ(Row(2), "║ abcdef►  ║░░░░");
        EXPECT_EQ(Attr(2), "DTTTTTTTaDDDss..");
        EXPECT_EQ(Row(3), "║ xy       ║░░░░");
        EXPECT_EQ(Attr(3), "DTFFTTTTTDDDss..");
        EXPECT_EQ(t.CursorX, 4);
        EXPECT_EQ(t.CursorY, 3);
    });
    t.Type("z").Then([&] { EXPECT_EQ(Second->Data, "z"); });
    t.Key(kbTab).Type("Q").Then([&] { EXPECT_EQ(First->Data, "Q"); });
    Fx.Run();
}

TEST_F(InputLineScreen, TypingOverAScrolledSelectionShowsTheNewTextFromItsStart) {
    // Entered, the long text shows its end; what is typed over it starts a
    // new text, which must show whole, not scrolled out behind the mark.
    auto& t = Fx.Term();
    t.Type("Q").Then([&] {
        EXPECT_EQ(First->Data, "Q");
        EXPECT_EQ(Row(2), "║ Q        ║░░░░");
        // Column 3 for position 1 means FirstPos 0. Merely keeping the cursor in view would also
        // allow FirstPos 1, with the Q hidden.
        EXPECT_EQ(t.CursorX, 3);
    });
    t.Type("RS").Then([&] { EXPECT_EQ(Row(2), "║ QRS      ║░░░░"); });
    Fx.Run();
}

TEST_F(InputLineScreen, MouseSelectsByDraggingAndAllByDoubleClick) {
    auto& t = Fx.Term();
    // Line 1 starts at screen column 2 with FirstPos 6 ("ghijkl").
    t.MouseDown(3, 2).MouseMove(5, 2).MouseUp(5, 2).Then([&] {
        // Column 3 is position 3 - 2 + 6 = 7 and column 5 is 9, so "hi" is selected without the
        // character under the release.
        EXPECT_EQ(First->SelStart, 7);
        EXPECT_EQ(First->SelEnd, 9);
        EXPECT_EQ(First->CurPos, 9);
        EXPECT_EQ(Attr(2), "DaTFFTTTTDDDss..");
    });
    // A click on the second line enters it and puts the cursor there.
    t.Click(3, 3).Then([&] {
        EXPECT_EQ(Fx.Dlg->Current, Second);
        // The short text is not scrolled, so column 3 is position 1. The click also drops the
        // selection made on entry.
        EXPECT_EQ(Second->CurPos, 1);
        EXPECT_EQ(Second->SelStart, Second->SelEnd);
    });
    t.DoubleClick(3, 3).Then([&] {
        EXPECT_EQ(Second->SelStart, 0);
        EXPECT_EQ(Second->SelEnd, 2);
    });
    Fx.Run();
}

TEST_F(InputLineScreen, MouseHeldOnAMarkScrollsWithTheAutoRepeat) {
    auto& t = Fx.Term();
    // FirstPos is 6; the left mark scrolls one step at the press, then one
    // per repeat (the first after 400 ms, then every 50 ms).
    t.MouseDown(1, 2).Wait(400).Wait(50).Wait(50).MouseUp(1, 2).Then([&] {
        // One step at the press and three repeats: 6 - 4 = 2.
        EXPECT_EQ(First->FirstPos, 2);
        EXPECT_EQ(Row(2), "║◄cdefgh►  ║░░░░");
    });
    Fx.Run();
}

TEST_F(InputLineScreen, DraggingPastTheRightEdgeScrollsAndSelects) {
    auto& t = Fx.Term();
    // Home brings FirstPos to 0, so the press at column 2 anchors the selection at 0. Column 12 is
    // outside the line, and the two repeats scroll one step each.
    t.Key(kbHome).MouseDown(2, 2).MouseMove(12, 2).Wait(400).Wait(50).MouseUp(12, 2).Then([&] {
        EXPECT_EQ(First->FirstPos, 2);
        EXPECT_EQ(First->SelStart, 0);
        // The pointer's column is limited to the right end of the text area: 2 + 6 = 8. Unlimited,
        // column 12 would give 12 - 2 + 2 = 12.
        EXPECT_EQ(First->CurPos, 8);
        EXPECT_EQ(First->SelEnd, 8);
    });
    Fx.Run();
}

}  // namespace
