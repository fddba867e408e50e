/*
 * Breaks a text into lines and draws them. LayoutText returns offsets into the text rather than
 * copies, and Draw calls it afresh each time, so the wrapping follows the current width of the
 * view.
 */
#include "tv/controls/static_text.h"

#include <algorithm>

std::vector<TTextLine> LayoutText(std::string_view text, int width) {
    // At least one column, so that each round consumes text and the loop ends.
    const std::size_t w = std::size_t(std::max(width, 1));
    const std::size_t l = text.size();
    std::vector<TTextLine> lines;
    std::size_t p = 0;
    bool centred = false;
    while (p < l) {
        if (text[p] == kCentreMark) {
            centred = true;
            ++p;
        }
        const std::size_t start = p;
        std::size_t end = p;
        while (end < l && text[end] != kLineBreak) ++end;
        if (end - start <= w) {
            lines.push_back({start, end - start, centred});
            p = end;
        } else {
            // Break at the last blank that leaves the line within the width;
            // a word longer than the width is cut.
            const std::size_t cut = start + w;
            // The search starts one past the last column, since a blank there still leaves a full
            // line. For "hello world" at width 8 it goes back from 8 to the blank at 5: the line
            // is "hello" and the next starts at 6.
            std::size_t k = cut;
            while (k > start && text[k] != ' ') --k;
            if (k > start) {
                std::size_t e = k;
                while (e > start && text[e - 1] == ' ') --e;
                lines.push_back({start, e - start, centred});
                p = k;
                while (p < end && text[p] == ' ') ++p;
            } else {
                lines.push_back({start, w, centred});
                p = cut;
            }
            // Still in the same paragraph, so the centring carries over to the wrapped lines.
            if (p < end) continue;
        }
        if (p < l && text[p] == kLineBreak) {
            centred = false;
            ++p;
            // A line feed after the break belongs to it. A break at the very end of the text adds
            // an empty last line, while an empty text gives no lines at all.
            if (p < l && text[p] == '\n') ++p;
            if (p == l) lines.push_back({l, 0, false});
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {
    GrowMode |= gfGrowHiX;
}

TPalette TStaticText::GetPalette() const { return palettes::StaticText; }

void TStaticText::Draw() {
    const std::uint8_t color = MapColor(1);
    // The lines are offsets into this string, so it has to outlive them.
    const std::string s = GetText();
    const std::vector<TTextLine> lines = LayoutText(s, Size.x);
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (std::size_t(y) < lines.size()) {
            const TTextLine& line = lines[std::size_t(y)];
            const int len = int(line.Length);
            const int x = line.Centred ? std::max(0, (Size.x - len) / 2) : 0;
            b.MoveBuf(x, std::string_view(s).substr(line.Start, line.Length), color, len);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}
