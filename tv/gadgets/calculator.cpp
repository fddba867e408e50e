/*
 * Builds the calculator window, in which mouse and keyboard both end in the display's Press. A key
 * reaches the focused display, where KeyOf turns it into one of the engine's keys. A button
 * broadcasts cmCalcButton, and the dialog finds its key by the title in kKeys. The display owns
 * the engine and redraws after each key.
 */
#include "tv/gadgets/calculator.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "tv/controls/button.h"

namespace {
// The buttons row by row, and the key each stands for.
struct TCalcKey {
    // Also what a pressed button is looked up by, so no two titles may be equal.
    std::string_view Title;
    char Key;
};
const TCalcKey kKeys[20] = {
    {"C", TCalcEngine::kClear},
    {"←"_cp, TCalcEngine::kBack},
    {"%", '%'},
    {"+/-", TCalcEngine::kSign},
    {"7", '7'},
    {"8", '8'},
    {"9", '9'},
    {"/", '/'},
    {"4", '4'},
    {"5", '5'},
    {"6", '6'},
    {"*", '*'},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"-", '-'},
    {"0", '0'},
    {".", '.'},
    {"=", '='},
    {"+", '+'},
};
constexpr int kButtonWidth = 6, kButtonHeight = 2, kButtonsLeft = 3, kButtonsTop = 4;
}  // namespace

TCalcDisplay::TCalcDisplay(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = evKeyDown | evBroadcast;
}

TPalette TCalcDisplay::GetPalette() const { return palettes::CalcDisplay; }

void TCalcDisplay::Draw() {
    const std::uint8_t color = MapColor(1);
    const std::string text = Engine.Display();
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    // Right-aligned with one blank after it: in the 24 cells of the display, "12.5" starts at 24 -
    // 1 - 4 = 19.
    b.MoveStr(std::max(0, Size.x - 1 - int(text.size())), text, color);
    WriteLine(0, 0, Size.x, Size.y, b);
}

char TCalcDisplay::KeyOf(const TKeyDownEvent& key) {
    // Combinations with Ctrl or Alt are left for the rest of the program.
    if (key.controlKeyState & (kbCtrlShift | kbAltShift)) return 0;
    switch (key.keyCode) {
        case kbEnter: return '=';
        case kbBack: return TCalcEngine::kBack;
        case kbEsc: return TCalcEngine::kClear;
        default: break;
    }
    const char c = char(key.charCode());
    switch (c) {
        case 'c':
        case 'C':
        case '\x91':  // С and с, where the Russian layout puts C
        case '\xE1': return TCalcEngine::kClear;
        // Lets a decimal comma serve as the point.
        case ',': return '.';
        case '_': return TCalcEngine::kSign;
        default: break;
    }
    if ((c >= '0' && c <= '9') || std::string_view(".+-*/=%").find(c) != std::string_view::npos)
        return c;
    return 0;
}

void TCalcDisplay::Press(char key) {
    Engine.Key(key);
    DrawView();
}

void TCalcDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (const char key = KeyOf(event.keyDown)) {
            Press(key);
            // Only keys the calculator knows are used up; the others go on to the dialog.
            ClearEvent(event);
        }
    }
}

TCalculator::TCalculator() : TDialog(TRect(0, 0, kWidth, kHeight), "Calculator") {
    // Lets the click that brings the window forward also press the button under it.
    Options |= ofFirstClick;
    for (int i = 0; i < 20; ++i) {
        // Button 6, "9", is in column 2 of row 1: x = 3 + 2 * 6 = 15, y = 4 + 1 * 2 = 6. The grid
        // ends at x = 27 and y = 14, inside the 30 by 15 window; a larger button needs a larger
        // window.
        const int x = kButtonsLeft + (i % 4) * kButtonWidth,
                  y = kButtonsTop + (i / 4) * kButtonHeight;
        auto button =
            std::make_unique<TButton>(TRect(x, y, x + kButtonWidth, y + kButtonHeight),
                                      kKeys[i].Title, cmCalcButton, bfNormal | bfBroadcast);
        // The buttons never take the focus from the display.
        button->Options &= std::uint16_t(~ofSelectable);
        Insert(std::move(button));
    }
    Display = Insert(std::make_unique<TCalcDisplay>(TRect(3, 2, kWidth - 3, 3)));
    Display->Select();
}

void TCalculator::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // The buttons carry bfBroadcast, so a press arrives as a broadcast and not as a command.
    if (event.what != evBroadcast || event.message.command != cmCalcButton) return;
    if (const auto* button = event.message.InfoAs<const TButton>()) {
        for (const TCalcKey& k : kKeys) {
            if (k.Title == button->Title) {
                Display->Press(k.Key);
                break;
            }
        }
        ClearEvent(event);
    }
}
