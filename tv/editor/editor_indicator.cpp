/*
 * Draws a one-line view with the cursor position over a horizontal line and redraws it when
 * something visible changes. SetValue stores position and modified flag, SetState watches
 * dragging, and both end in DrawView, which leads to Draw. Draw reads just the stored state, so
 * the fields must be set before it runs.
 */
#include "tv/editor/editor_indicator.h"

#include <algorithm>
#include <string>

namespace {
constexpr char kModifiedMark = '\x0F';  // ☼
constexpr char kDoubleLine = '\xCD';    // ═
constexpr char kSingleLine = '\xC4';    // ─
// The colon stands in this column, whatever the numbers' lengths.
constexpr int kColonAt = 8;
}  // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowLoY | gfGrowHiY; }

TPalette TIndicator::GetPalette() const { return palettes::Indicator; }

void TIndicator::Draw() {
    const bool dragging = State & sfDragging;
    const std::uint8_t color = MapColor(dragging ? 2 : 1);
    TDrawBuffer b;
    b.MoveChar(0, dragging ? kSingleLine : kDoubleLine, color, Size.x);
    if (Modified) b.PutChar(0, kModifiedMark);
    const std::string line = std::to_string(Location.y + 1);
    const std::string s = " " + line + ":" + std::to_string(Location.x + 1) + " ";
    b.MoveStr(std::max(0, kColonAt - 1 - int(line.size())), s, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TIndicator::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == sfDragging) DrawView();
}

void TIndicator::SetValue(TPoint location, bool modified) {
    // An unchanged value costs no redraw, so callers may report after every step.
    if (Location == location && Modified == modified) return;
    Location = location;
    Modified = modified;
    DrawView();
}
