/*
 * Fills the desktop with a pattern and switches between windows on cmNext and cmPrev, once the
 * group has had the event.
 */
#include "tv/core/desktop.h"

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, Pattern, MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette TBackground::GetPalette() const { return palettes::Background; }

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Inserted before any window; cmPrev later uses it as the mark for the back of the window
    // order.
    Background = Insert(std::make_unique<TBackground>(GetExtent(), kDefaultBackground));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmNext:
            if (Valid(cmReleasedFocus)) SelectNext(false);
            break;
        case cmPrev:
            // The current window goes behind all others.
            if (Valid(cmReleasedFocus) && Current) Current->PutInFrontOf(Background);
            break;
        default: return;
    }
    // Reached even when Valid refused the switch, so the command goes no further.
    ClearEvent(event);
}
