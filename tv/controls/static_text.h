// TStaticText: text that wraps at blanks to the view's width. A line that
// begins with code 3 is centred; code 13 starts a new line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tv/core/view.h"

inline constexpr char kCentreMark = '\x03';
inline constexpr char kLineBreak = '\x0D';

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    void Draw() override;
    TPalette GetPalette() const override;
    virtual std::string GetText() const { return Text; }

    std::string Text;
};

// The lines that text makes at a given width, as the view shows them.
struct TTextLine {
    std::size_t Start = 0;
    std::size_t Length = 0;
    bool Centred = false;
};
std::vector<TTextLine> LayoutText(std::string_view text, int width);
