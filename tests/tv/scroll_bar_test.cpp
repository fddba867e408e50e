// Scroll bars: drawing in both directions, arrows and page areas with the
// auto-repeat, dragging the thumb, the wheel, keys, the broadcasts to the
// owner, and the standard bars of a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/controls_support.h"
#include "tv/controls/scroll_bar.h"
#include "tv/core/window.h"

using namespace tvtest;
using namespace ctltest;

namespace {

// Records the scroll bar broadcasts that reach it.
struct TBarProbe : TView {
    // With no size it covers nothing and takes no mouse clicks; the mask lets the owner's
    // broadcasts through to it.
    TBarProbe() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    // The event is not cleared, so other views still get the broadcast after the probe.
    void HandleEvent(TEvent& e) override {
        if (e.what != evBroadcast) return;
        if (e.message.command == cmScrollBarChanged) Log.push_back("changed");
        if (e.message.command == cmScrollBarClicked) Log.push_back("clicked");
    }
    // In order of arrival. Tests that look at it more than once clear it in between.
    std::vector<std::string> Log;
};

// The cells of a bar on the screen, along it.
std::string BarText(const THeadlessTerminal& t, const TScrollBar& bar) {
    // The grid is indexed by screen position, so the bar's own origin has to be converted first.
    const TPoint at = bar.MakeGlobal({0, 0});
    std::string s;
    for (int i = 0; i < (bar.Vertical() ? bar.Size.y : bar.Size.x); ++i) {
        const TScreenCell& c = bar.Vertical() ? t.Grid().At(at.x, at.y + i) : t.Grid().At(at.x + i, at.y);
        s += char(c.Char);
    }
    // The cells hold one byte each in the screen's code page; the string is converted as a whole
    // so that it compares with the literals in this file.
    return Utf8(s);
}

// Length counts both arrows. The order here is Min, Max, Value, while SetParams takes the value
// first.
struct DrawCase {
    bool Vertical;
    int Length, Min, Max, Value;
    const char* Shown;
};

// The thumb moves over the cells between the arrows, in Length - 3 steps from cell 1. With 8
// cells, 50 out of 0 to 100 is 2.5 of 5 steps, which rounds up to 3 and puts the thumb in cell 4.
// An empty range shows no thumb at all.
const std::vector<DrawCase> kDrawCases = {
    {true, 5, 0, 10, 0, "▲■▒▒▼"},         {true, 5, 0, 10, 5, "▲▒■▒▼"},
    {true, 5, 0, 10, 10, "▲▒▒■▼"},        {true, 5, 3, 3, 3, "▲▓▓▓▼"},  // nothing to scroll
    {false, 8, 0, 100, 0, "◄■▒▒▒▒▒►"},    {false, 8, 0, 100, 50, "◄▒▒▒■▒▒►"},
    {false, 8, 0, 100, 100, "◄▒▒▒▒▒■►"},  {false, 8, 0, 100, 250, "◄▒▒▒▒▒■►"},  // the value is kept inside the range
    {false, 8, -50, 50, -50, "◄■▒▒▒▒▒►"},
};

TEST(ScrollBar, DrawsArrowsPageAndThumbInItsColours) {
    for (const DrawCase& c : kDrawCases) {
        TDialogFixture fx(16, 10, TRect(0, 0, 12, 8));
        // Column 10 and row 6 are the last ones inside the frame of the 12 x 8 dialog.
        const TRect r = c.Vertical ? TRect(10, 1, 11, 1 + c.Length) : TRect(1, 6, 1 + c.Length, 7);
        TScrollBar* bar = fx.Dlg->Insert(std::make_unique<TScrollBar>(r));
        bar->SetParams(c.Value, c.Min, c.Max, 1, 1);
        // Runs while the dialog is open; Run below starts the script, so bar is still there when
        // the checks look at it.
        fx.Term().Then([&] {
            EXPECT_EQ(BarText(fx.Term(), *bar), c.Shown) << c.Value;
            const TPoint at = bar->MakeGlobal({0, 0});
            for (int i = 0; i < c.Length; ++i) {
                const TPoint p = c.Vertical ? TPoint{at.x, at.y + i} : TPoint{at.x + i, at.y};
                // Arrows, page area and thumb share one attribute.
                EXPECT_EQ(fx.Term().AttrAt(p.x, p.y), 0x31);
            }
        });
        fx.Run();
    }
}

// A 14 x 16 screen, a dialog with a vertical bar of 12 cells at screen
// column 10, rows 2 to 13: the up arrow at row 2, the down arrow at row 13.
struct BarScreen : ::testing::Test {
    // Must stay the first member: Bar and Probe are initialised from its dialog. The dialog owns
    // both views, and these are plain pointers to them.
    TDialogFixture Fx{14, 16, TRect(0, 0, 12, 14)};
    TScrollBar* Bar = Fx.Dlg->Insert(std::make_unique<TScrollBar>(TRect(10, 1, 11, 13)));
    TBarProbe* Probe = Fx.Dlg->Insert(std::make_unique<TBarProbe>());
    // Every test starts at the top of 0 to 100, with a page of 10 and an arrow step of 1. This
    // leaves nothing in the probe's log.
    void SetUp() override { Bar->SetParams(0, 0, 100, 10, 1); }
    THeadlessTerminal& T() { return Fx.Term(); }
};

// The steps are queued and happen in Run, so each check sees the value left by the one before. The
// click gives 1; then the press gives 2 and the two repeats 3 and 4.
TEST_F(BarScreen, ArrowStepsAtThePressAndRepeatsWhileHeld) {
    T().Click(10, 13).Then([&] { EXPECT_EQ(Bar->Value, 1); });
    // Repeats at 400 and 450 ms.
    T().MouseDown(10, 13).Wait(400).Wait(50).MouseUp(10, 13).Then([&] { EXPECT_EQ(Bar->Value, 4); });
    T().Click(10, 2).Then([&] { EXPECT_EQ(Bar->Value, 3); });
    Fx.Run();
}

// Row 7 is cell 5 of the bar. Held there, the value goes from 10 to 20, 30 and 40, where the thumb
// arrives under the mouse and the paging stops, though 2000 ms would allow many more repeats.
TEST_F(BarScreen, PageAreaRepeatsUntilTheThumbReachesTheMouse) {
    T().Click(10, 7).Then([&] { EXPECT_EQ(Bar->Value, 10); });
    T().MouseDown(10, 7).Wait(2000).MouseUp(10, 7).Then([&] {
        EXPECT_EQ(Bar->Value, 40);
        EXPECT_EQ(Bar->GetPos(), 5);  // under the mouse
    });
    // Row 4 is now above the thumb, so the page goes the other way.
    T().Click(10, 4).Then([&] { EXPECT_EQ(Bar->Value, 30); });
    Fx.Run();
}

// At value 0 the thumb is at row 3, so the press takes hold of it. The 10 cells from row 3 to row
// 12 give 9 steps for the range: row 12 is 100, and row 7 is 4 steps, 400 / 9 = 44.
TEST_F(BarScreen, DraggingTheThumbSetsTheValueAsItGoes) {
    T().MouseDown(10, 3).MouseMove(10, 12).Then([&] {
        EXPECT_EQ(Bar->Value, 100);
        EXPECT_EQ(BarText(T(), *Bar), "▲▒▒▒▒▒▒▒▒▒■▼");
    });
    T().MouseMove(10, 20).Then([&] { EXPECT_EQ(Bar->Value, 100); });  // past the end: the end
    T().MouseMove(10, 7).MouseUp(10, 7).Then([&] { EXPECT_EQ(Bar->Value, 44); });
    Fx.Run();
}

TEST_F(BarScreen, DraggingTheThumbFarAwayPutsItBack) {
    // Puts the thumb at row 5, where the press below has to find it: 20 is 1.8 of 9 steps, rounded
    // to 2. Row 9 is then 6 steps, 600 / 9, rounded to 67.
    Bar->SetValue(20);
    T().MouseDown(10, 5).MouseMove(11, 9).Then([&] { EXPECT_EQ(Bar->Value, 67); });  // a cell aside: still on
    // Six columns off the bar is too far: the value from before the drag returns while the button
    // is still held, and letting go there keeps it.
    T().MouseMove(4, 9).Then([&] { EXPECT_EQ(Bar->Value, 20); });
    T().MouseUp(4, 9).Then([&] { EXPECT_EQ(Bar->Value, 20); });
    Fx.Run();
}

TEST_F(BarScreen, TellsItsOwnerOfClicksAndOfChangesOnly) {
    T().Click(10, 2).Then([&] {
        // At the top already: clicked, but nothing changed.
        EXPECT_EQ(Probe->Log, (std::vector<std::string>{"clicked"}));
        Probe->Log.clear();
    });
    // The click is reported before the change it causes, so an owner that hears "clicked" may
    // still see the old value.
    T().Click(10, 13).Then([&] {
        EXPECT_EQ(Probe->Log, (std::vector<std::string>{"clicked", "changed"}));
        Probe->Log.clear();
        Bar->SetParams(1, 0, 100, 5, 2);  // same value, other steps
        EXPECT_TRUE(Probe->Log.empty());
        // 1 lies below the new range and moves up to 10. The change comes from code and not from
        // the mouse, so there is no "clicked". The broadcast arrives before SetRange returns.
        Bar->SetRange(10, 20);  // the value moves into the range
        EXPECT_EQ(Bar->Value, 10);
        EXPECT_EQ(Probe->Log, (std::vector<std::string>{"changed"}));
    });
    Fx.Run();
}

// Three steps of 2 make 6. The second turn back has nowhere to go and stays at 0, the low end.
TEST_F(BarScreen, WheelMovesThreeArrowSteps) {
    Bar->SetStep(10, 2);
    T().Wheel(10, 6, 1).Then([&] { EXPECT_EQ(Bar->Value, 6); });
    T().Wheel(10, 6, -1).Wheel(10, 6, -1).Then([&] { EXPECT_EQ(Bar->Value, 0); });
    Fx.Run();
}

// -1 can mark a key that is not taken because the range starts at 0.
struct BarKeyCase {
    bool Vertical;
    TKeyCode Key;
    int Value;  // after the key, from 50 in 0..100, page 10, arrow 1; -1: not taken
};

// A bar takes the keys of its own direction and leaves the others alone, so that two bars in one
// window can share the keyboard.
TEST(ScrollBar, KeysMoveTheValueAlongTheBar) {
    const std::vector<BarKeyCase> cases = {
        {true, kbDown, 51},    {true, kbUp, 49},        {true, kbPgDn, 60},       {true, kbPgUp, 40},
        {true, kbCtrlPgUp, 0}, {true, kbCtrlPgDn, 100}, {true, kbLeft, -1},       {true, kbHome, -1},
        {false, kbRight, 51},  {false, kbLeft, 49},     {false, kbCtrlRight, 60}, {false, kbCtrlLeft, 40},
        {false, kbHome, 0},    {false, kbEnd, 100},     {false, kbDown, -1},      {false, kbPgDn, -1},
        {true, 0x2D18, 51},  // Ctrl+X is Down
    };
    for (const BarKeyCase& c : cases) {
        // The bar has no owner and no screen: the event is handed to it directly. A width of 1
        // makes it vertical.
        TScrollBar bar(c.Vertical ? TRect(0, 0, 1, 10) : TRect(0, 0, 10, 1));
        bar.SetParams(50, 0, 100, 10, 1);
        TEvent e = TEvent::Key(c.Key);
        bar.HandleEvent(e);
        if (c.Value < 0) {
            // A key that is not taken must stay a key event, or the views asked next would miss
            // it.
            EXPECT_EQ(e.what, evKeyDown) << std::hex << c.Key;
            EXPECT_EQ(bar.Value, 50);
        } else {
            // A key that is taken is cleared, so nothing else acts on it too.
            EXPECT_EQ(e.what, evNothing) << std::hex << c.Key;
            EXPECT_EQ(bar.Value, c.Value) << std::hex << c.Key;
        }
    }
    // A page that would pass the end stops there: 99 + 10 becomes 100.
    TScrollBar end(TRect(0, 0, 1, 10));
    end.SetParams(99, 0, 100, 10, 1);
    TEvent e = TEvent::Key(kbPgDn);
    end.HandleEvent(e);
    EXPECT_EQ(end.Value, 100);
}

// The vertical bar takes the window's last column without the corners, the horizontal one its last
// row less two cells at each end.
TEST(ScrollBar, StandardBarsSitInsideTheFrameAndFollowTheWindow) {
    TFixture f(40, 16);
    TWindow* w = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 10), "W", 1));
    TScrollBar* v = StandardScrollBar(*w, sbVertical | sbHandleKeyboard);
    TScrollBar* h = StandardScrollBar(*w, sbHorizontal);
    EXPECT_EQ(v->GetBounds(), TRect(19, 1, 20, 9));
    EXPECT_EQ(h->GetBounds(), TRect(2, 9, 18, 10));
    // sbHandleKeyboard turns on ofPostProcess, which lets the bar see keys that the focused view
    // did not use.
    EXPECT_TRUE(v->Options & ofPostProcess);
    EXPECT_FALSE(h->Options & ofPostProcess);
    // Ten columns wider and two rows higher: each bar keeps to its edge and grows along it, the
    // vertical one from 8 to 10 cells and the horizontal one from 16 to 26.
    w->Locate(TRect(0, 0, 30, 12));
    EXPECT_EQ(v->GetBounds(), TRect(29, 1, 30, 11));
    EXPECT_EQ(h->GetBounds(), TRect(2, 11, 28, 12));
}

}  // namespace
