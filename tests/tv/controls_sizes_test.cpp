// Controls of any size, down to nothing, and controls whose size changes:
// nothing breaks, the caret stays in the text and the focused item in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/controls_support.h"
#include "tv/controls/input_line.h"
#include "tv/controls/list_box.h"
#include "tv/controls/scroll_bar.h"

using namespace tvtest;
using namespace ctltest;

namespace {

// Takes lists, scroll bars and input lines through sizes from 0 x 0 up and checks that caret and
// focus stay within bounds. One test queues keys, clicks, drags and wheel turns on tiny controls
// in a dialog and plays them at the end; the other resizes a single list that has no dialog around
// it. Both fill their lists with numbered lines, whose labels start at 100 and so have equal width
// for up to 900 lines.
std::unique_ptr<TStringCollection> Lines(int n) {
    auto list = std::make_unique<TStringCollection>();
    for (int i = 0; i < n; ++i) list->Insert(std::make_unique<std::string>("line " + std::to_string(100 + i)));
    return list;
}

bool FocusedInView(const TListViewer& v) {
    // The max keeps the window at least one item deep, as a height of 0 would leave no item that
    // counts as in view. With 3 rows and 3 columns it spans 9 items from TopItem.
    return v.Focused >= v.TopItem && v.Focused < v.TopItem + std::max(1, v.Size.y * v.NumCols);
}

TEST(ControlSizes, TinyControlsTakeKeysMouseAndWheel) {
    for (TPoint size : {TPoint{0, 0}, TPoint{1, 1}, TPoint{2, 1}, TPoint{3, 2}, TPoint{1, 3}}) {
        TDialogFixture fx(20, 10, TRect(0, 0, 18, 8));
        const TRect r(1, 1, 1 + size.x, 1 + size.y);
        TScrollBar* v = fx.Dlg->Insert(std::make_unique<TScrollBar>(TRect(10, 1, 11, 1 + size.y)));
        TScrollBar* h = fx.Dlg->Insert(std::make_unique<TScrollBar>(TRect(1, 6, 1 + size.x, 7)));
        TListViewer* list = fx.Dlg->Insert(std::make_unique<TListBox>(r, 2, v));
        static_cast<TListBox*>(list)->NewList(Lines(9));
        list->HScrollBar = h;
        TInputLine* line =
            fx.Dlg->Insert(std::make_unique<TInputLine>(TRect(1, 4, 1 + size.x, 4 + std::min(1, size.y)), 8));
        const std::string text = "abcdefghij";
        // Ten characters go into a line made for 8, so the length check below covers SetData as
        // well as typing.
        line->SetData(&text);
        auto& t = fx.Term();
        for (TKeyCode k : {kbLeft, kbEnd, kbHome, kbRight, kbBack, kbDel}) t.Key(k).Key(k, kbLeftShift);
        t.Type("xyz").Key(kbTab);
        for (TKeyCode k : {kbDown, kbPgDn, kbRight, kbEnd, kbCtrlPgDn, kbLeft, kbPgUp, kbHome, kbSpace}) t.Key(k);
        for (int y = 0; y < 4; ++y) t.Click(1, 2 + y).DoubleClick(2, 2 + y).Wheel(1, 2 + y, 1).Click(10, 2 + y);
        // Holds the button down beyond the controls and releases it on screen row 9, below the
        // dialog's last row, 8.
        t.MouseDown(1, 2).MouseMove(15, 9).Wait(600).MouseUp(15, 9);
        t.MouseDown(2, 7).MouseMove(9, 7).MouseUp(9, 7);
        t.Then([&] {
            EXPECT_GE(line->CurPos, 0);
            EXPECT_LE(line->CurPos, int(line->Data.size()));
            EXPECT_LE(int(line->Data.size()), 8);
            EXPECT_GE(list->Focused, 0);
            EXPECT_LT(list->Focused, list->Range);
        });
        fx.Run();
    }
}

TEST(ControlSizes, AListKeepsItsFocusedItemInViewWhenItsSizeChanges) {
    for (int cols : {1, 3}) {
        TListBox box(TRect(0, 0, 30, 10), cols, nullptr);
        box.NewList(Lines(50));
        box.FocusItemNum(28);
        // The sizes are applied to the same box in turn, so each starts from the TopItem the last
        // one left. At height 1 with one column a single item fits, so TopItem must be 28.
        for (TRect r : {TRect(0, 0, 30, 3), TRect(0, 0, 30, 1), TRect(0, 0, 30, 12), TRect(0, 0, 5, 2)}) {
            box.ChangeBounds(r);
            EXPECT_TRUE(FocusedInView(box)) << cols << " columns, height " << r.Height();
            EXPECT_EQ(box.Focused, 28);
        }
    }
}

}  // namespace
