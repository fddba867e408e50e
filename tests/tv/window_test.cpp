// Frames, shadows, moving and resizing windows, closing, cycling, numbers,
// and screens of any size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/tv_harness.h"
#include "tv/controls/message_box.h"
#include "tv/core/dialog.h"
#include "tv/core/window.h"

using namespace tvtest;

namespace {

// Checks windows on a desktop by scripted keys, mouse and commands, looking at the drawn rows, the
// bounds and the current view. The desktop leaves out the top and bottom screen rows, so a window
// at desktop row y shows at screen row y + 1, and mouse positions are in screen coordinates. Steps
// are queued on the terminal and run inside RunScript, which returns when the script runs out.
// Desktop and Application are globals set up by the fixture, so it has to exist before a window is
// inserted.
const std::map<std::uint8_t, char> kLegend = {
    {0x71, '.'}, {0x1F, 'F'}, {0x17, '7'}, {0x1A, 'A'}, {0x08, 's'}, {0x07, ' '},
};

// A shadow is two columns wide at the right and one row high below, shifted by the same amounts:
// window Two covers columns 6 to 19 and screen rows 3 to 6, its shadow columns 20 and 21 from row
// 4 and columns 8 to 21 of row 7. Only the attributes change there; the text keeps its ░.
TEST(Frame, ActiveDoubleLinePassiveSingleLineAndShadowsKeepTheCharacters) {
    TFixture f(24, 9);
    Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 14, 5), "One", 1));
    Desktop->Insert(std::make_unique<TWindow>(TRect(6, 2, 20, 6), "Two", 2));
    std::vector<std::string> text, attrs;
    f.Term.Then([&] {
        text = f.Term.Rows();
        attrs = f.Term.AttrRows(kLegend);
    });
    RunScript(*f.App);
    EXPECT_EQ(text, (std::vector<std::string>{
                        "                        ",
                        "┌─── One ────┐░░░░░░░░░░",
                        "│            │░░░░░░░░░░",
                        "│     ╔═[■]Two [↑]═╗░░░░",
                        "│     ║            ║░░░░",
                        "└─────║            ║░░░░",
                        "░░░░░░╚═══════════─┘░░░░",
                        "░░░░░░░░░░░░░░░░░░░░░░░░",
                        "                        ",
                    }));
    EXPECT_EQ(attrs, (std::vector<std::string>{
                         "                        ",
                         "77777777777777..........",
                         "77777777777777ss........",
                         "777777FFFAFFFFFFAFFF....",
                         "777777FFFFFFFFFFFFFFss..",
                         "777777FFFFFFFFFFFFFFss..",
                         "..ssssFFFFFFFFFFFFAAss..",
                         "........ssssssssssssss..",
                         "                        ",
                     }));
}

TEST(Frame, ShowsTheWindowNumberAtTheRightWhenThereIsNoZoomIcon) {
    TFixture f(24, 8);
    auto w = std::make_unique<TWindow>(TRect(0, 0, 20, 4), "Ed", 3);
    // The flags have to be set before the move into Insert, which leaves w null. Without a zoom
    // icon the number stands at column 17 of the 20, two cells from the corner.
    w->Flags = wfMove | wfClose;
    Desktop->Insert(std::move(w));
    std::string top;
    f.Term.Then([&] { top = f.Term.Row(1); });
    RunScript(*f.App);
    EXPECT_EQ(top, "╔═[■]═══ Ed ═════3═╗░░░░");
}

// W is owned by the desktop; the pointer is borrowed and valid while the window stays inserted.
struct Drag : ::testing::Test {
    TFixture F{40, 14};  // desktop rows 1..12
    TWindow* W = nullptr;
    void SetUp() override { W = Desktop->Insert(std::make_unique<TWindow>(TRect(4, 2, 24, 8), "W", 1)); }
};

// Plain arrows move and shifted arrows move only the lower right corner. Two right and one down
// turn (4, 2, 24, 8) into (6, 3, 26, 9), then one each with Shift gives (6, 3, 27, 10). The frame
// is looked for in screen row 4, the top of the window at desktop row 3.
TEST_F(Drag, KeyboardMoveAndResizeAfterCmResizeEnterKeeps) {
    THelpCtx during = 0;
    bool single = false;
    F.Term.Then([] { Application->PutEvent(TEvent::Command(cmResize)); })
        .Key(kbRight)
        .Key(kbRight)
        .Key(kbDown)
        .Key(kbRight, kbLeftShift)
        .Key(kbDown, kbLeftShift)
        .Then([&] {
            during = Application->GetHelpCtx();
            single = F.Term.Row(4).find("┌") != std::string::npos;
        })
        .Key(kbEnter)
        .Then([] {});
    RunScript(*F.App);
    EXPECT_EQ(during, hcDragging);
    EXPECT_TRUE(single);
    EXPECT_EQ(W->GetBounds(), TRect(6, 3, 27, 10));
    EXPECT_FALSE(W->GetState(sfDragging));
    EXPECT_EQ(Application->GetHelpCtx(), hcNoContext);
}

// The third Up finds the window at row 0 already and changes nothing. Five narrowing steps from a
// width of 20 would give 15, but it stops at 16, so midway ends at column 20. Esc has to undo both
// the move and the resize.
TEST_F(Drag, EscRestoresTheBoundsAndLimitsHoldTheWindowBelowTheDesktopTop) {
    TRect midway;
    F.Term.Then([] { Application->PutEvent(TEvent::Command(cmResize)); })
        .Key(kbUp)
        .Key(kbUp)
        .Key(kbUp)
        .Key(kbLeft, kbRightShift)  // narrower than the smallest window: stays 16 wide
        .Key(kbLeft, kbRightShift)
        .Key(kbLeft, kbRightShift)
        .Key(kbLeft, kbRightShift)
        .Key(kbLeft, kbRightShift)
        .Then([&] { midway = W->GetBounds(); })
        .Key(kbEsc);
    RunScript(*F.App);
    EXPECT_EQ(midway, TRect(4, 0, 20, 6));
    EXPECT_EQ(W->GetBounds(), TRect(4, 2, 24, 8));
}

// The window keeps its distance to the pointer from the press on: from (10, 3) to (13, 6) is 3
// right and 3 down, whatever the stop at (15, 5) between.
TEST_F(Drag, MouseMovesByTheTitleBarAndResizesByTheCorner) {
    // Title bar of the window: screen row 3 (desktop row 2).
    F.Term.MouseDown(10, 3).MouseMove(15, 5).MouseMove(13, 6).MouseUp(13, 6).Then(
        [&] { EXPECT_EQ(W->GetBounds(), TRect(7, 5, 27, 11)); });
    // Its corner now: screen (26, 11); drag it 3 left and 1 down, then up
    // past the smallest height.
    F.Term.MouseDown(26, 11).MouseMove(23, 12).Then([&] { EXPECT_EQ(W->GetBounds(), TRect(7, 5, 24, 12)); });
    // Screen row 8 would put the bottom edge at 8 and leave a height of 3. The least height is 6,
    // so the edge stops at 5 + 6 = 11.
    F.Term.MouseMove(23, 8).MouseUp(23, 8);
    RunScript(*F.App);
    EXPECT_EQ(W->GetBounds(), TRect(7, 5, 24, 11));
}

// The same press on the title bar that starts a drag when W is current must be used up by the
// selection here, so the bounds stay as they were.
TEST_F(Drag, TheFirstClickOnAPassiveWindowOnlySelectsIt) {
    TWindow* front = Desktop->Insert(std::make_unique<TWindow>(TRect(30, 0, 40, 6), "F", 2));
    ASSERT_EQ(Desktop->Current, front);
    F.Term.MouseDown(10, 3).MouseMove(20, 8).MouseUp(20, 8);
    RunScript(*F.App);
    EXPECT_EQ(Desktop->Current, W);
    EXPECT_EQ(Desktop->Front(), W);
    EXPECT_EQ(W->GetBounds(), TRect(4, 2, 24, 8));
}

// The command's enabled state follows the active window: closing B makes A current and leaves
// cmClose enabled, closing A leaves no current view and disables it.
TEST(Close, TheCloseIconAndCmCloseCloseTheActiveWindowAndAModalOneIsCancelled) {
    TFixture f(40, 14);
    auto* a = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "A", 1));
    Desktop->Insert(std::make_unique<TWindow>(TRect(10, 4, 30, 10), "B", 2));
    // B's close icon: screen (12..14, 5).
    f.Term.Click(13, 5).Then([&] {
        EXPECT_EQ(Desktop->Current, a);
        EXPECT_EQ(Desktop->Views().size(), 2u);  // background and A
        EXPECT_TRUE(TView::CommandEnabled(cmClose));
        Application->PutEvent(TEvent::Command(cmClose));
    });
    f.Term.Then([&] {
        EXPECT_EQ(Desktop->Current, nullptr);
        EXPECT_FALSE(TView::CommandEnabled(cmClose));
    });
    RunScript(*f.App);

    // The dialog lives on the stack, and the same cmClose ends its modal loop with cmCancel. The
    // step is queued after the first script has run out and is played by ExecView.
    TDialog d(TRect(0, 0, 20, 6), "D");
    f.Term.Then([] { Application->PutEvent(TEvent::Command(cmClose)); });
    EXPECT_EQ(Desktop->ExecView(&d), cmCancel);
}

// The last window inserted is current at the start, so four cmNext give w[0], w[1], w[2] and w[0]
// again. Alt+2 then picks w[1]. The hidden window is passed over by cmNext and by Alt+4, which
// leaves w[1] current.
TEST(Cycle, CmNextSelectsTheWindowsInTurnAndAltDigitSelectsByNumber) {
    TFixture f(40, 14);
    std::vector<TWindow*> w;
    for (int i = 0; i < 3; ++i)
        w.push_back(Desktop->Insert(std::make_unique<TWindow>(TRect(i * 2, i, 20 + i * 2, 6 + i), "W", short(i + 1))));
    auto hidden = std::make_unique<TWindow>(TRect(0, 0, 20, 6), "H", 4);
    hidden->Hide();
    Desktop->Insert(std::move(hidden));
    std::vector<TView*> seen;
    for (int i = 0; i < 4; ++i)
        f.Term.Then([] { Application->PutEvent(TEvent::Command(cmNext)); }).Then([&] {
            seen.push_back(Desktop->Current);
        });
    f.Term.Key(kbAlt2).Then([&] { seen.push_back(Desktop->Current); });
    f.Term.Key(kbAlt4).Then([&] { seen.push_back(Desktop->Current); });  // hidden: not selected
    RunScript(*f.App);
    EXPECT_EQ(seen, (std::vector<TView*>{w[0], w[1], w[2], w[0], w[1], w[1]}));
}

// The background has index 0, so the rearmost place for a window is 1. The zoomed size is the
// desktop's own: 14 screen rows less two make 12. The second cmZoom must bring back the bounds
// from before the first.
TEST(Cycle, CmPrevSendsTheCurrentWindowBehindAllAndCmZoomTogglesTheFullDesktop) {
    TFixture f(40, 14);
    auto* a = Desktop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 6), "A", 1));
    auto* b = Desktop->Insert(std::make_unique<TWindow>(TRect(2, 2, 22, 8), "B", 2));
    TRect zoomed;
    std::string icon;
    f.Term.Then([] { Application->PutEvent(TEvent::Command(cmPrev)); })
        .Then([&] {
            EXPECT_EQ(Desktop->Current, a);
            EXPECT_EQ(Desktop->IndexOf(b), 1);  // just in front of the background
            Application->PutEvent(TEvent::Command(cmZoom));
        })
        .Then([&] {
            zoomed = a->GetBounds();
            icon = f.Term.Row(1);
        })
        .Then([] { Application->PutEvent(TEvent::Command(cmZoom)); });
    RunScript(*f.App);
    EXPECT_EQ(zoomed, TRect(0, 0, 40, 12));
    EXPECT_NE(icon.find("[↕]"), std::string::npos) << icon;
    EXPECT_EQ(a->GetBounds(), TRect(0, 0, 20, 6));
}

// The message box is opened on a screen one row high and is still up when the size drops to 2 by
// 2; the Esc queued after that closes it. At 30 by 10 the desktop must again span all rows but the
// first and last, with the background filling it.
TEST(Screen, AnySizeWorksAndGrowingBackRestoresTheLayout) {
    TFixture f(40, 12);
    Desktop->Insert(std::make_unique<TWindow>(TRect(2, 1, 30, 9), "W", 1));
    f.Term.Resize(0, 0).Resize(1, 1).Resize(3, 2).Resize(80, 1).Then(
        [] { MessageBox("\x03Small", mfError | mfOKButton); });
    f.Term.Resize(2, 2).Key(kbEsc).Resize(30, 10).Then([&] {
        EXPECT_EQ(Desktop->GetBounds(), TRect(0, 1, 30, 9));
        EXPECT_EQ(Desktop->Background->GetBounds(), Desktop->GetExtent());
        EXPECT_EQ(f.Term.Grid().Width, 30);
        EXPECT_EQ(f.Term.Grid().Height, 10);
    });
    RunScript(*f.App);
}

}  // namespace
