/*
 * Sizes and paints a framed menu box. BoundsFor works from the menu alone, before a box exists,
 * and Draw fills that size using the same side cells and one row per item. Item i sits on row i +
 * 1, which hit tests and the placing of nested boxes rely on too.
 */
#include "tv/controls/menu_box.h"

#include <algorithm>

#include "tv/core/draw_buffer.h"

namespace {
// Box drawing characters of code page 866.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3', kTeeLeft = '\xC3', kTeeRight = '\xB4';

// A row is: blank, frame, blank, text ... shortcut, blank, frame, blank.
constexpr int kSideCells = 3;
// Least number of blanks between a name and its shortcut text.
constexpr int kParamGap = 2;
}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TMenuView(bounds, menu, parent) {
    State |= sfShadow;
}

// Texts are at least 10 cells wide. With Open/F3, a separator and Exit/Alt+X the widest row is 4 +
// 2 + 5 = 11, so the box is 11 + 6 = 17 wide and 3 + 2 = 5 high.
TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint at) {
    int w = 10;
    for (const TMenuItem& i : menu.Items) {
        int l = CStrLen(i.Name);
        if (!i.Param.empty()) l += kParamGap + CStrLen(i.Param);
        w = std::max(w, l);
    }
    const int h = int(menu.Items.size()) + 2;
    return TRect(at.x, at.y, at.x + w + 2 * kSideCells, at.y + h);
}

void TMenuBox::Draw() {
    TDrawBuffer b;
    const std::uint8_t normal = std::uint8_t(GetColor(0x0301));
    auto frameRow = [&](int y, char left, char fill, char right) {
        b.MoveChar(0, ' ', normal, Size.x);
        b.MoveChar(1, left, normal, 1);
        b.MoveChar(2, fill, normal, Size.x - 4);
        b.MoveChar(Size.x - 2, right, normal, 1);
        WriteLine(0, y, Size.x, 1, b);
    };
    frameRow(0, kTopLeft, kHorizontal, kTopRight);
    int y = 1;
    for (int i = 0; Menu && i < int(Menu->Items.size()); ++i, ++y) {
        const TMenuItem& item = Menu->Items[std::size_t(i)];
        if (item.IsLine()) {
            frameRow(y, kTeeLeft, kHorizontal, kTeeRight);
            continue;
        }
        const std::uint16_t c = ItemColor(item, i == Current);
        b.MoveChar(0, ' ', normal, Size.x);
        b.MoveChar(1, kVertical, normal, 1);
        // The highlight fills columns 2 to Size.x - 3, the same cells GetItemRect reports for the
        // mouse.
        b.MoveChar(2, ' ', std::uint8_t(c), Size.x - 4);
        b.MoveCStr(kSideCells, item.Name, c);
        if (!item.Param.empty())
            b.MoveCStr(Size.x - kSideCells - CStrLen(item.Param), item.Param, c);
        b.MoveChar(Size.x - 2, kVertical, normal, 1);
        WriteLine(0, y, Size.x, 1, b);
    }
    // y is now one past the last item's row; in an empty menu it is 1, right under the top frame.
    frameRow(y, kBottomLeft, kHorizontal, kBottomRight);
}

TRect TMenuBox::GetItemRect(int index) const { return TRect(2, index + 1, Size.x - 2, index + 2); }

// A submenu of a box opens beside the item, over the box's right edge.
TRect TMenuBox::SubMenuBounds(int index, const TMenu& sub) const {
    // Column 1 of the new box, its left frame, falls on column Size.x - 2 here, this box's right
    // frame.
    return BoundsFor(sub, Origin + TPoint{Size.x - kSideCells, index + 1});
}
