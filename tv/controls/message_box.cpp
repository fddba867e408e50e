#include "tv/controls/message_box.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/core/dialog.h"
#include "tv/core/program.h"

namespace {
constexpr std::string_view kTitles[] = {"Warning", "Error", "Information", "Confirm"};
constexpr std::string_view kButtonTitles[] = {"~Y~es", "~N~o", "O~K~", "~C~ancel"};
constexpr TCommand kButtonCommands[] = {cmYes, cmNo, cmOK, cmCancel};
constexpr int kButtonWidth = 10, kButtonGap = 2;
constexpr int kMinWidth = 40;
// Frame and blank on the left, blank and frame on the right.
constexpr int kMarginLeft = 3, kMarginRight = 2;

int ButtonCount(std::uint16_t options) { return std::popcount(unsigned(options & 0x0F00)); }
}  // namespace

TRect MessageBoxBounds(std::string_view msg, std::uint16_t options, TPoint area) {
    int longest = 0;
    for (const TTextLine& line : LayoutText(msg, 1 << 20))
        longest = std::max(longest, int(line.Length));
    const int buttons = ButtonCount(options) * (kButtonWidth + kButtonGap) - kButtonGap;
    // The box's own size: never below its buttons and its smallest width,
    // whatever the desktop (a smaller desktop clips it); only a long text
    // wraps to a narrower desktop.
    const int least = std::max(kMinWidth, buttons + 6);
    const int w = std::max(least, std::min(longest + kMarginLeft + kMarginRight, area.x));
    const int lines = std::max<int>(1, int(LayoutText(msg, w - kMarginLeft - kMarginRight).size()));
    // Frame, blank, the text, blank, the buttons (two rows), frame.
    const int h = lines + 6;
    TRect r(0, 0, w, h);
    r.Move(TView::CentreX(area.x, w), TView::CentreY(area.y, h));
    return r;
}

namespace {
TCommand RunBox(const TRect& bounds, std::string_view msg, std::uint16_t options, bool centred) {
    if (!Desktop) return cmCancel;
    auto dialog = std::make_unique<TDialog>(bounds, kTitles[options & 0x03]);
    if (centred) dialog->Options |= ofCentered;
    const TPoint size = dialog->Size;
    dialog->Insert(std::make_unique<TStaticText>(
        TRect(kMarginLeft, 2, size.x - kMarginRight, size.y - 3), msg));
    const int count = ButtonCount(options);
    int x = (size.x - (count * (kButtonWidth + kButtonGap) - kButtonGap)) / 2;
    for (int i = 0; i < 4; ++i) {
        if (!(options & (0x0100 << i))) continue;
        dialog->Insert(std::make_unique<TButton>(TRect(x, size.y - 3, x + kButtonWidth, size.y - 1),
                                                 kButtonTitles[i], kButtonCommands[i], bfNormal));
        x += kButtonWidth + kButtonGap;
    }
    dialog->SelectNext(false);
    return Desktop->ExecView(dialog.get());
}
}  // namespace

TCommand MessageBoxRect(const TRect& bounds, std::string_view msg, std::uint16_t options) {
    return RunBox(bounds, msg, options, false);
}

TCommand MessageBox(std::string_view msg, std::uint16_t options) {
    if (!Desktop) return cmCancel;
    // Centred, and kept in the centre when the screen changes size.
    return RunBox(MessageBoxBounds(msg, options, Desktop->Size), msg, options, true);
}
