// A grid like a selection window over 21 ASCII result lines, 78 columns
// wide, on the desktop, with one line focused: what a list shows when its
// focused line moves by one (two rows change their colours).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "platform/screen_buffer.h"

inline void PutText(TScreenBuffer& g, int x, int y, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (g.Contains(x + int(i), y)) g.At(x + int(i), y) = {static_cast<std::uint8_t>(text[i]), attr};
}

inline TScreenBuffer ListScreen(int focused) {
    TScreenBuffer g(80, 25);
    for (auto& c : g.Cells) c = {0xB0, 0x71};
    PutText(g, 0, 0, "  Input   Calculation   Options   Window", 0x70);
    std::string top, bottom;
    top += "╔"_cp;
    top.append(78, "═"_cp[0]);
    top += "╗"_cp;
    bottom += "╚"_cp;
    bottom.append(78, "═"_cp[0]);
    bottom += "╝"_cp;
    PutText(g, 0, 1, top, 0x7F);
    for (int y = 2; y < 23; ++y) {
        char line[80];
        std::snprintf(line, sizeof line, " %3d %3d %3d %3d   %10.8f   %12.10f   %8.5f%%  ", 17 + y, 23 + 2 * y, 31 + y,
                      47 + 3 * y, 0.25 + y / 1000.0, 0.000123 * y, 0.01 * y);
        std::string row = line;
        row.resize(78, ' ');
        PutText(g, 0, y, "║"_cp, 0x7F);
        PutText(g, 1, y, row, y == focused ? 0x2F : 0x30);
        PutText(g, 79, y, "║"_cp, 0x7F);
    }
    PutText(g, 0, 23, bottom, 0x7F);
    PutText(g, 0, 24, " F9 Menu  Alt+X Exit", 0x70);
    return g;
}
