/*
 * HotKey upper-cases the character after the first ~, or gives 0 when there is none, and IsHotKey
 * refuses every event for a hot letter of 0.
 */
#include "tv/core/hot_key.h"

#include "platform/keyboard_layout.h"

unsigned char HotKey(std::string_view text) {
    const auto at = text.find('~');
    if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
    return layout::ToUpper(static_cast<unsigned char>(text[at + 1]));
}

bool IsHotKey(const TEvent& event, unsigned char hot, bool plainAllowed) {
    if (event.what != evKeyDown || hot == 0) return false;
    const TKeyCode alt = layout::AltCodeOfLetter(hot);
    if (alt != 0 && event.keyDown.keyCode == alt) return true;
    const unsigned char c = event.keyDown.charCode();
    // The test against blank shuts out keys whose character is 0.
    return plainAllowed && c > ' ' && layout::IsHotLetter(c, hot);
}
