/*
 * Draws a caption and passes clicks and hot keys on to the linked view. The highlight is not
 * stored: Light reads the link's state at each Draw, and focus broadcasts merely cause a redraw.
 */
#include "tv/controls/label.h"

#include "tv/core/group.h"
#include "tv/core/hot_key.h"

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    GrowMode = 0;
}

TPalette TLabel::GetPalette() const { return palettes::Label; }

bool TLabel::Light() const { return Link && (Link->State & sfFocused); }

void TLabel::Draw() {
    const std::uint16_t color = Light() ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', std::uint8_t(color & 0xFF), Size.x);
    b.MoveCStr(1, Text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink() {
    // Without a link, or with one that cannot be selected, nothing happens, yet the callers still
    // use up the event.
    if (Link && (Link->Options & ofSelectable)) Link->Focus();
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink();
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        // The plain letter counts only after the focused view has passed it over.
        if (IsHotKey(event, HotKey(Text), Owner && Owner->Phase == TGroup::phPostProcess)) {
            FocusLink();
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                             event.message.command == cmReleasedFocus)) {
        DrawView();
    }
}
