// The editor on a small screen: drawing, the keys, the mouse, selection,
// undo, the indicator and the commands it enables.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/tv/editor_support.h"
#include "tv/controls/scroll_bar.h"
#include "tv/editor/editor_indicator.h"

using namespace tvtest;

namespace {

// Checks the editor window through what it draws and the state it leaves behind. A typical test
// writes a file, opens it, queues keys or mouse input with Then steps that copy screen rows, and
// compares the copies and the editor's fields after Run has played the script. Each case of a
// table gets a fresh fixture, so no undo, selection or mode carries over to the next. Screen
// positions count from 0: the desktop begins at row 1, and a window in its corner has its frame on
// row 1 and column 0, with text from row 2, column 1.
constexpr TKeyCode Ctrl(char letter) { return TKeyCode((ScanCodeOf(letter) << 8) | (letter - 'A' + 1)); }

struct TKey {
    TKeyCode Code;
    std::uint16_t Shift = 0;
};

// 20 lines; the window (30 x 8 at the desktop's corner) shows 6 of them, 28
// columns wide, on screen rows 2 to 7 from column 1.
std::string TwentyLines() {
    std::string s;
    for (int i = 1; i <= 20; ++i) {
        s += "line " + std::to_string(100 + i).substr(1) + (i == 2 ? "" : " alpha beta gamma");
        if (i < 20) s += "\r\n";
    }
    return s;
}

std::string IndicatorText(TEditWindow* w) {
    const TIndicator* ind = w->Editor->Indicator;
    return std::to_string(ind->Location.y + 1) + ":" + std::to_string(ind->Location.x + 1);
}

TEST(EditorView, MovementKeysPutTheCursorWhereTheClassicEditorDoes) {
    struct Case {
        const char* name;
        std::vector<TKey> keys;
        const char* where;  // line:column
    } cases[] = {
        {"start", {}, "1:1"},
        {"End", {{kbEnd}}, "1:25"},
        {"Down Down", {{kbDown}, {kbDown}}, "3:1"},
        {"goal column over a short line", {{kbEnd}, {kbDown}, {kbDown}}, "3:25"},
        {"Ctrl+Right", {{kbCtrlRight}}, "1:6"},
        {"Ctrl+Right Ctrl+Right Ctrl+Left", {{kbCtrlRight}, {kbCtrlRight}, {kbCtrlLeft}}, "1:6"},
        {"word right crosses the line end", {{kbDown}, {kbCtrlRight}, {kbCtrlRight}}, "3:1"},
        {"PgDn moves a page less one line", {{kbPgDn}}, "6:1"},
        {"PgDn PgUp", {{kbPgDn}, {kbPgDn}, {kbPgUp}}, "6:1"},
        {"Ctrl+PgDn to the end of the text", {{kbCtrlPgDn}}, "20:25"},
        {"Ctrl+PgDn Ctrl+PgUp", {{kbCtrlPgDn}, {kbCtrlPgUp}}, "1:1"},
        {"Ctrl+End to the window's bottom line", {{kbCtrlEnd}}, "6:1"},
        {"Ctrl+Home to its top line", {{kbCtrlPgDn}, {kbCtrlHome}}, "15:25"},
        {"Left at a line start goes over CR LF", {{kbDown}, {kbLeft}}, "1:25"},
        {"Right at a line end", {{kbEnd}, {kbRight}}, "2:1"},
        {"Ctrl+X Ctrl+D Ctrl+D Ctrl+E Ctrl+S",
         {{Ctrl('X')}, {Ctrl('D')}, {Ctrl('D')}, {Ctrl('E')}, {Ctrl('S')}},
         "1:2"},
        {"Ctrl+F Ctrl+F Ctrl+A", {{Ctrl('F')}, {Ctrl('F')}, {Ctrl('A')}}, "1:6"},
        {"Ctrl+C Ctrl+C Ctrl+R", {{Ctrl('C')}, {Ctrl('C')}, {Ctrl('R')}}, "6:1"},
        {"Ctrl+Q D, Ctrl+Q S", {{Ctrl('Q')}, {TKeyCode('d')}, {Ctrl('Q')}, {Ctrl('S')}}, "1:1"},
        {"Ctrl+Q D", {{Ctrl('Q')}, {TKeyCode('d')}}, "1:25"},
        {"Ctrl+Q C, Ctrl+Q R", {{Ctrl('Q')}, {Ctrl('C')}, {Ctrl('Q')}, {TKeyCode('r')}}, "1:1"},
        {"Ctrl+Q C", {{Ctrl('Q')}, {TKeyCode('C')}}, "20:25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f(32, 10);
        WriteBytes("a.txt", TwentyLines());
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
        ASSERT_NE(w, nullptr);
        for (const TKey& k : c.keys) f.Term().Key(k.Code, k.Shift);
        std::string indicator;
        f.Term().Then([&] { indicator = f.Term().Row(8); });
        f.Run();
        EXPECT_EQ(IndicatorText(w), c.where);
        // The spaces on both sides keep "1:2" from matching inside "1:25".
        EXPECT_NE(indicator.find(std::string(" ") + c.where + " "), std::string::npos) << indicator;
        EXPECT_FALSE(w->Editor->Modified);
    }
}

TEST(EditorView, DrawsTheTextScrolledToTheCursorWithTabsAndAllBytes) {
    TEditorFixture f(32, 10);
    // A tab, a lone CR (a character: ♪) and a byte of a box drawing.
    WriteBytes("a.txt", "\tTab\r\nx\ry \xC4\r\n" + std::string(40, 'w') + "END\r\nlast");
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
    std::vector<std::string> first, scrolled;
    f.Term().Then([&] { first = f.Term().Rows(); });
    // The third line has 43 characters, so End leaves the cursor at column index 43. A view 28
    // wide must shift by 16 to show it: 43 - 16 = 27, the last text column, which is screen column
    // 28 behind the frame.
    f.Term().Key(kbDown).Key(kbDown).Key(kbEnd).Then([&] { scrolled = f.Term().Rows(); });
    f.Run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(first[2], "║        Tab                 ▲░░");
    EXPECT_EQ(first[3], "║x♪y ─                       ▓░░");
    EXPECT_EQ(first[4], "║wwwwwwwwwwwwwwwwwwwwwwwwwwww▓░░");
    EXPECT_EQ(first[8], "╚═══════ 1:1 ═════◄■▒▒▒▒▒▒▒►─┘░░");
    // The cursor after "END" at column 44: the text shifts left to show it
    // in the last column.
    EXPECT_EQ(scrolled[4], "║wwwwwwwwwwwwwwwwwwwwwwwwEND ▓░░");
    // An rfind from position 0 that returns 0 means the row starts with this text; the rest, with
    // the scroll bar, is left out.
    EXPECT_EQ(scrolled[8].rfind("╚═══════ 3:44 ════", 0), 0u) << scrolled[8];
    EXPECT_TRUE(f.Term().CursorVisible);
    EXPECT_EQ(f.Term().CursorX, 28);
    EXPECT_EQ(f.Term().CursorY, 4);
}

TEST(EditorView, EditingKeysAndUndo) {
    struct Case {
        const char* name;
        std::vector<TKey> keys;
        // Here '\x15' stands for Ctrl+U and '\t' for Tab. One case splits its literal before "cd"
        // because c and d are hex digits and would be read as part of the escape.
        std::string typed;  // typed after the keys
        std::string text;
    } cases[] = {
        {"typing inserts", {{kbRight}}, "XY", "aXYbc def\r\n  ghi\r\nlast"},
        {"Enter keeps the CR LF and the indent",
         {{kbDown}, {kbEnd}, {kbEnter}},
         "j",
         "abc def\r\n  ghi\r\n  j\r\nlast"},
        {"Ctrl+O turns the indent off",
         {{Ctrl('O')}, {kbDown}, {kbEnd}, {kbEnter}},
         "j",
         "abc def\r\n  ghi\r\nj\r\nlast"},
        {"Backspace at a line start joins", {{kbDown}, {kbBack}}, "", "abc def  ghi\r\nlast"},
        {"Del at a line end joins", {{kbEnd}, {kbDel}}, "", "abc def  ghi\r\nlast"},
        {"Ctrl+G deletes, Ctrl+H backs", {{kbRight}, {Ctrl('G')}, {Ctrl('H')}}, "", "c def\r\n  ghi\r\nlast"},
        {"Ctrl+T deletes a word", {{Ctrl('T')}}, "", "def\r\n  ghi\r\nlast"},
        {"Ctrl+Y deletes the line", {{kbDown}, {Ctrl('Y')}}, "", "abc def\r\nlast"},
        {"Ctrl+Q Y to the line's end", {{kbRight}, {Ctrl('Q')}, {TKeyCode('y')}}, "", "a\r\n  ghi\r\nlast"},
        {"Ctrl+Q H to its start", {{kbEnd}, {kbLeft}, {Ctrl('Q')}, {TKeyCode('h')}}, "", "f\r\n  ghi\r\nlast"},
        {"Ins overwrites", {{kbIns}}, "XYZW", "XYZWdef\r\n  ghi\r\nlast"},
        {"overwriting stops at the line end", {{kbDown}, {kbDown}, {Ctrl('V')}}, "LIST!", "abc def\r\n  ghi\r\nLIST!"},
        {"Tab", {}, "\t", "\tabc def\r\n  ghi\r\nlast"},
        {"Ctrl+U undoes a whole run of typing", {{kbDown}}, "new text\x15", "abc def\r\n  ghi\r\nlast"},
        {"a second Ctrl+U takes the undo back", {{kbDown}}, "new \x15\x15", "abc def\r\nnew   ghi\r\nlast"},
        {"undo of a deleted line", {{Ctrl('Y')}, {Ctrl('U')}}, "", "abc def\r\n  ghi\r\nlast"},
        {"typing after an undo is undone by itself",
         {},
         "ab\x15"
         "cd\x15",
         "abc def\r\n  ghi\r\nlast"},
        {"typing replaces the selection", {{kbRight, kbShift}, {kbRight, kbShift}}, "Z", "Zc def\r\n  ghi\r\nlast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f(32, 10);
        WriteBytes("a.txt", "abc def\r\n  ghi\r\nlast");
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
        ASSERT_NE(w, nullptr);
        for (const TKey& k : c.keys) f.Term().Key(k.Code, k.Shift);
        for (char ch : c.typed) f.Term().Key(ch == '\x15' ? Ctrl('U') : ch == '\t' ? kbTab : TKeyCode(ch));
        f.Run();
        EXPECT_EQ(w->Editor->GetText(), c.text);
        // Undo restores the text but leaves Modified set: Ctrl+Y then Ctrl+U gives back the
        // original, and its two keys make the case expect true. A case with one key and nothing
        // typed is judged by its text alone.
        EXPECT_EQ(w->Editor->Modified, c.text != "abc def\r\n  ghi\r\nlast" || !c.typed.empty() || c.keys.size() > 1);
    }
}

TEST(EditorView, InsertAndOverwriteShowTheCursorShapes) {
    TEditorFixture f(32, 10);
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "new.txt", 1);
    // Each flag starts at the value the test does not want, so a step that never ran would fail
    // the checks. CursorInsert is false while the editor inserts and true once it overwrites.
    bool before = true, after = false;
    f.Term().Then([&] { before = f.Term().CursorInsert; }).Key(kbIns).Then([&] { after = f.Term().CursorInsert; });
    f.Run();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(w->Editor->Overwrite);
}

const std::map<std::uint8_t, char> kLegend = {{0x1E, '.'}, {0x71, 'S'}};

// Selection is checked twice, as the text the editor returns and as attributes on the first text
// line. A selection that runs over the line end colours the row to its right edge, so "bc def"
// with its CR LF gives one '.' and 27 'S'.
TEST(EditorView, ShiftMovementCtrlKBlockMouseDragAndDoubleClickSelect) {
    struct Case {
        const char* name;
        std::function<void(THeadlessTerminal&)> script;
        std::string selected;
        const char* row2;  // attributes of the first text line
    } cases[] = {
        {"Shift+Right three times",
         [](THeadlessTerminal& t) { t.Key(kbRight).Key(kbRight, kbShift).Key(kbRight, kbShift).Key(kbRight, kbShift); },
         "bc ", ".SSS........................"},
        {"Shift+Ctrl+Right and Shift+Down",
         [](THeadlessTerminal& t) { t.Key(kbCtrlRight, kbShift).Key(kbDown, kbShift); }, "abc def\r\n  gh",
         "SSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
        {"Ctrl+K B, then plain movement extends",
         [](THeadlessTerminal& t) { t.Key(kbRight).Key(Ctrl('K')).Key(TKeyCode('b')).Key(kbRight).Key(kbRight); }, "bc",
         ".SS........................."},
        {"Ctrl+K K with nothing marked still ends the block mode",
         [](THeadlessTerminal& t) {
             // The block begins and ends at the same place, so nothing is selected, and the moves
             // after it must not extend anything.
             t.Key(Ctrl('K')).Key(TKeyCode('b')).Key(Ctrl('K')).Key(TKeyCode('k')).Key(kbRight).Key(kbRight);
         },
         "", "............................"},
        {"Ctrl+K H hides it",
         [](THeadlessTerminal& t) { t.Key(kbRight, kbShift).Key(Ctrl('K')).Key(Ctrl('H')).Key(kbRight); }, "",
         "............................"},
        {"a drag with the mouse",
         [](THeadlessTerminal& t) { t.MouseDown(3, 2).MouseMove(5, 2).MouseMove(7, 2).MouseUp(7, 2); }, "c de",
         "..SSSS......................"},
        {"Shift+click extends",
         [](THeadlessTerminal& t) {
             // The press is built by hand to carry a Shift state. The first click puts the cursor
             // before "b"; screen column 4, row 3 is column index 3 of the second line, so the
             // selection ends after "  g".
             TInputEvent e;
             e.Kind = TInputKind::MouseDown;
             e.Buttons = kMouseLeft;
             e.X = 4;
             e.Y = 3;
             e.Shift = kShiftLeft;
             t.Click(2, 2).Input(e).MouseUp(4, 3);
         },
         "bc def\r\n  g", ".SSSSSSSSSSSSSSSSSSSSSSSSSSS"},
        {"a double click selects the word", [](THeadlessTerminal& t) { t.Click(6, 2).DoubleClick(6, 2); }, "def",
         "....SSS....................."},
        {"Ctrl+A word left after a selection clears it",
         [](THeadlessTerminal& t) { t.Key(kbEnd, kbShift).Key(Ctrl('A')); }, "", "............................"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFixture f(32, 10);
        WriteBytes("a.txt", "abc def\r\n  ghi\r\nlast");
        TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
        ASSERT_NE(w, nullptr);
        c.script(f.Term());
        std::string attrs;
        f.Term().Then([&] { attrs = f.Term().AttrRow(2, kLegend).substr(1, 28); });
        f.Run();
        EXPECT_EQ(w->Editor->SelectedText(), c.selected);
        EXPECT_EQ(attrs, c.row2);
    }
}

TEST(EditorView, TheWheelAndTheScrollBarScrollWithoutMovingTheCursor) {
    TEditorFixture f(32, 10);
    WriteBytes("a.txt", TwentyLines());
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
    std::string wheeled, clicked;
    // One wheel step moves three lines, so the top line goes from 01 to 04.
    f.Term().Wheel(10, 4, 1).Then([&] { wheeled = f.Term().Row(2); });
    // A click on the bar's down arrow: one line more.
    f.Term().Click(29, 7).Then([&] { clicked = f.Term().Row(2); });
    f.Run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wheeled.rfind("║line 04 ", 0), 0u) << wheeled;
    EXPECT_EQ(clicked.rfind("║line 05 ", 0), 0u) << clicked;
    EXPECT_EQ(IndicatorText(w), "1:1");
    EXPECT_EQ(w->Editor->Delta.y, 4);
}

TEST(EditorView, ADragHeldBelowTheWindowScrollsAndExtendsTheSelection) {
    TEditorFixture f(32, 12);
    WriteBytes("a.txt", TwentyLines());
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
    ASSERT_NE(w, nullptr);
    // Pressed on line 2, moved below the window and held there a while.
    f.Term().MouseDown(3, 3).MouseMove(3, 10).Wait(TProgram::kAutoDelayMs + 5 * TProgram::kAutoRepeatMs);
    f.Term().MouseUp(3, 10);
    f.Run();
    EXPECT_GE(w->Editor->Delta.y, 3);
    EXPECT_EQ(w->Editor->SelStart, w->Editor->GetText().find("line 02") + 2);
    EXPECT_EQ(std::size_t(w->Editor->CurPos.y), std::size_t(w->Editor->Delta.y + 5));
}

TEST(EditorView, AResizedWindowShowsMoreTextAndKeepsItsBars) {
    TEditorFixture f(44, 14);
    WriteBytes("a.txt", TwentyLines());
    TEditWindow* w = f.Open(TRect(0, 0, 30, 8), "a.txt", 1);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> rows;
    f.Term().Key(kbCtrlPgDn).Then([&] { w->GrowTo(40, 10); }).Then([&] { rows = f.Term().Rows(); });
    f.Run();
    // Eight text lines now, the last one with the cursor at the bottom.
    EXPECT_EQ(rows[9], "║line 20 alpha beta gamma              ▼░░░░");
    EXPECT_EQ(rows[2], "║line 13 alpha beta gamma              ▲░░░░");
    EXPECT_EQ(rows[10].rfind("╚══════ 20:25 ════◄", 0), 0u) << rows[10];
}

TEST(EditorView, EditorsOfTinySizesTakeEveryKeyAndTheMouse) {
    for (TPoint size : {TPoint{0, 0}, TPoint{1, 1}, TPoint{3, 2}}) {
        SCOPED_TRACE(size.x);
        TFixture f(20, 8);
        TWindow* w = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 16, 6), "Tiny", 1));
        // This editor has no scroll bars and no indicator, so each update must cope with null
        // pointers for them.
        TEditor* e =
            w->Insert(std::make_unique<TEditor>(TRect(1, 1, 1 + size.x, 1 + size.y), nullptr, nullptr, nullptr));
        e->SetText("ab\tc\r\ndef\r\n\r\nlast line here");
        for (TKeyCode k : {kbDown, kbEnd, kbPgDn, kbCtrlPgDn, kbCtrlHome, kbCtrlEnd, kbPgUp, kbRight, kbEnter, kbBack,
                           kbTab, TKeyCode('x'), kbShiftIns, kbCtrlIns, kbIns, TKeyCode('y'), kbCtrlPgUp, kbDel})
            f.Term.Key(k).Key(k, kbShift);
        f.Term.Click(1, 2).MouseDown(1, 2).MouseMove(12, 7).Wait(600).MouseUp(12, 7).Wheel(1, 2, 1);
        RunScript(*f.App);
        // The cursor must stay inside the text, and its line number must equal the count of line
        // ends before it; an edit that failed to update CurPos would break the second check.
        EXPECT_LE(e->CurPtr, e->GetBuffer().Length());
        EXPECT_EQ(e->CurPos.y, int(e->GetBuffer().CountEnds(0, e->CurPtr)));
    }
}

TEST(EditorView, BarsAndIndicatorShowWhileActiveAndTitlesNameTheFile) {
    TEditorFixture f(40, 12);
    TEditWindow* clip = f.OpenClipboard("clip.txt");
    // Window b is opened after this one and is active. Its top row, screen row 6, covers the
    // bottom frame of a, so row 5 is the last text row of a.
    TEditWindow* a = f.Open(TRect(0, 0, 30, 6), "a.txt", 1);
    TEditWindow* b = f.Open(TRect(0, 5, 30, 10), "", 2);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<std::string> rows;
    f.Term().Then([&] { rows = f.Term().Rows(); });
    f.Run();
    EXPECT_FALSE(clip->State & sfVisible);
    EXPECT_EQ(clip->GetTitle(30), "Clipboard");
    EXPECT_EQ(b->GetTitle(30), "Untitled");
    // The file was opened by its bare name, but the title holds a path.
    EXPECT_NE(a->GetTitle(60).find("/a.txt"), std::string::npos);
    // The passive window: single line, no bars, no indicator.
    EXPECT_EQ(rows[5], "│                            │░░░░░░░░░░");
    EXPECT_NE(rows[6].find(" Untitled "), std::string::npos) << rows[6];
    EXPECT_EQ(rows[7], "║                            ▲░░░░░░░░░░");
    EXPECT_EQ(rows[10], "╚═══════ 1:1 ═════◄▓▓▓▓▓▓▓▓►─┘░░░░░░░░░░");
    EXPECT_FALSE(a->Editor->HScrollBar->State & sfVisible);
    EXPECT_FALSE(a->Editor->Indicator->State & sfVisible);
}

TEST(EditorView, AFileNamedInUtf8IsTitledInCodePage866) {
    TEditorFixture f(40, 12);
    TEditWindow* w = f.Open(TRect(0, 0, 30, 6), "Ст1.dat", 1);
    ASSERT_NE(w, nullptr);
    // The name is given in UTF-8 while the title holds code page 866 bytes; _cp makes the expected
    // text in that encoding, since the UTF-8 bytes would not match.
    EXPECT_NE(w->GetTitle(60).find("/Ст1.dat"_cp), std::string::npos) << w->GetTitle(60);
}

TEST(EditorView, CommandsFollowTheFocusedEditorAndTheClipboardBetweenTwoWindows) {
    TEditorFixture f(40, 14);
    WriteBytes("clip.txt", "template text\r\n");
    WriteBytes("a.txt", "alpha beta\r\n");
    WriteBytes("b.txt", "gamma\r\n");
    const TCommandSet editing{cmCut,  cmCopy,   cmPaste, cmUndo,    cmClear,
                              cmSave, cmSaveAs, cmFind,  cmReplace, cmSearchAgain};
    // All of them start disabled, so a '+' later on shows that a command was really switched on.
    TView::DisableCommands(editing);
    TEditWindow* clip = f.OpenClipboard("clip.txt");
    TEditWindow* a = f.Open(TRect(0, 0, 30, 6), "a.txt", 1);
    TEditWindow* b = f.Open(TRect(0, 6, 30, 12), "b.txt", 2);
    ASSERT_TRUE(clip && a && b);
    auto on = [](TCommand c) { return TView::CommandEnabled(c); };
    // cut, copy, paste, undo, clear, save, find
    auto seen = [&] {
        std::string s;
        for (TCommand c : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmFind}) s += on(c) ? '+' : '-';
        return s;
    };
    std::string bActive, aSelected, afterCopy, bPasted, noEditor, pastedBefore;
    f.Term().Then([&] { bActive = seen(); });
    // Paste before any copy pastes nothing, whatever the clipboard was loaded with.
    f.Term().Key(kbShiftIns).Then([&] { pastedBefore = b->Editor->GetText(); });
    // A click on the title row, screen row 1, activates a without moving its text cursor from 1:1,
    // so Shift+Ctrl+Right selects "alpha ".
    f.Term().Click(10, 1).Key(kbCtrlRight, kbShift).Then([&] { aSelected = seen(); });
    // Right drops the selection after the copy, so cut, copy and clear go off again while paste is
    // now on.
    f.Term().Key(kbCtrlIns).Key(kbRight).Then([&] { afterCopy = seen(); });
    f.Term().Click(10, 7).Key(kbEnd).Key(kbShiftIns).Then([&] { bPasted = seen(); });
    // A plain window takes the focus, and with no editor focused the commands must all go off.
    f.Term().Then([&] { Desktop->Insert(std::make_unique<TWindow>(TRect(5, 2, 25, 8), "Other", 3)); });
    f.Term().Then([&] { noEditor = seen(); });
    f.Run();
    EXPECT_EQ(bActive, "-----++");
    EXPECT_EQ(pastedBefore, "gamma\r\n");
    // With "alpha " selected, cut, copy and clear come on. Paste stays off because nothing has
    // been copied yet, and undo because a has not been changed.
    EXPECT_EQ(aSelected, "++--+++");
    EXPECT_EQ(afterCopy, "--+--++");
    EXPECT_EQ(Clipboard->SelectedText(), "alpha ");
    EXPECT_EQ(b->Editor->GetText(), "gammaalpha \r\n");
    EXPECT_EQ(bPasted, "--++-++");
    EXPECT_EQ(noEditor, "-------");
    // The clipboard took the text in but never asks to be saved.
    EXPECT_TRUE(clip->Editor->Modified);
    EXPECT_TRUE(clip->Editor->Valid(cmQuit));
    // OpenClipboard sets CanUndo to false, so the copied text leaves nothing to undo.
    EXPECT_FALSE(Clipboard->HasUndo());
}

}  // namespace

namespace {

// The copy goes into a window that is visible but not active, which has to be redrawn without
// getting the focus.
TEST(EditorView, AShownClipboardWindowShowsWhatWasCopiedAtOnce) {
    TEditorFixture f(40, 14);
    WriteBytes("a.txt", "alpha beta\r\n");
    TEditWindow* clip = f.OpenClipboard("");
    TEditWindow* a = f.Open(TRect(0, 6, 30, 12), "a.txt", 1);
    ASSERT_TRUE(clip && a);
    std::string clipRow;
    f.Term().Then([&] {
        clip->ChangeBounds(TRect(0, 0, 30, 6));
        clip->Show();
        // The keys that follow must go to a and not to the window just shown.
        a->Select();
    });
    f.Term().Key(kbCtrlRight, kbShift).Key(kbCtrlIns).Then([&] { clipRow = f.Term().Row(2); });
    f.Run();
    EXPECT_EQ(Clipboard->SelectedText(), "alpha ");
    // The frame character takes three bytes in UTF-8 and "alpha " six, hence 9. The single line of
    // the frame shows that the window is passive.
    EXPECT_EQ(clipRow.substr(0, 9), "│alpha ") << clipRow;
}

}  // namespace
