/*
 * Shows a column of check boxes and toggles bits of Value by mouse and keyboard. HandleEvent turns
 * input into an item number, MoveSel makes that item current, and Press flips its bit; both redraw
 * the view.
 */
#include "tv/controls/check_boxes.h"

#include <algorithm>

#include "tv/core/group.h"
#include "tv/core/hot_key.h"

TCheckBoxes::TCheckBoxes(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Items(std::move(items)) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Column 2 is the place of the X in " [X] ".
    SetCursor(2, 0);
    ShowCursor();
}

TPalette TCheckBoxes::GetPalette() const { return palettes::Cluster; }

void TCheckBoxes::Draw() {
    const std::uint16_t normal = GetColor(0x0301);
    const std::uint16_t focused = GetColor(0x0402);
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', std::uint8_t(normal & 0xFF), Size.x);
        if (row < int(Items.size())) {
            const std::uint16_t c = (row == Sel && (State & sfFocused)) ? focused : normal;
            b.MoveChar(0, ' ', std::uint8_t(c & 0xFF), Size.x);
            b.MoveStr(0, Mark(row) ? " [X] " : " [ ] ", std::uint8_t(c & 0xFF));
            b.MoveCStr(5, Items[std::size_t(row)], c);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
    SetCursor(2, Sel);
}

void TCheckBoxes::Press(int item) {
    // Value has 16 bits, so items from 16 on cannot be toggled. The size test also covers Space in
    // an empty list, where Sel is 0.
    if (item < 0 || item >= int(Items.size()) || item >= 16) return;
    Value = std::uint16_t(Value ^ (1u << item));
    DrawView();
}

void TCheckBoxes::MoveSel(int item) {
    // Stops at the ends without wrapping; the inner max keeps Sel at 0 when there are no items.
    Sel = std::clamp(item, 0, std::max(0, int(Items.size()) - 1));
    DrawView();
}

void TCheckBoxes::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == sfFocused) DrawView();
}

void TCheckBoxes::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    if (event.what == evMouseDown) {
        const TPoint m = MakeLocal(event.mouse.where);
        if (m.y >= 0 && m.y < int(Items.size())) {
            MoveSel(m.y);
            Press(m.y);
        }
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        const bool focused = State & sfFocused;
        // With the process options a key can arrive in several phases; the arrows and Space act in
        // the focused phase only.
        if (focused && Owner && Owner->Phase == TGroup::phFocused) {
            switch (event.keyDown.keyCode) {
                case kbUp:
                    MoveSel(Sel - 1);
                    ClearEvent(event);
                    return;
                case kbDown:
                    MoveSel(Sel + 1);
                    ClearEvent(event);
                    return;
                case kbSpace:
                    Press(Sel);
                    ClearEvent(event);
                    return;
                default: break;
            }
        }
        // Plain letters count in the post-process phase, or in any phase while this view has the
        // focus.
        const bool plain = Owner && (Owner->Phase == TGroup::phPostProcess || focused);
        for (int i = 0; i < int(Items.size()); ++i) {
            const unsigned char hot = HotKey(Items[std::size_t(i)]);
            if (hot && IsHotKey(event, hot, plain)) {
                // Focus can fail, and then nothing is toggled, but the key is still used up.
                if (Focus()) {
                    MoveSel(i);
                    Press(i);
                }
                ClearEvent(event);
                return;
            }
        }
    }
}
