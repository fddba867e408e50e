// The grid of cells the framework draws into: a code page 866 character and
// an attribute byte (background in the high nibble, foreground in the low).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TScreenCell {
    std::uint8_t Char = ' ';
    std::uint8_t Attr = 0x07;
    bool operator==(const TScreenCell&) const = default;
};

class TScreenBuffer {
public:
    TScreenBuffer() = default;
    TScreenBuffer(int width, int height) { Resize(width, height); }

    void Resize(int width, int height) {
        Width = width < 0 ? 0 : width;
        Height = height < 0 ? 0 : height;
        Cells.assign(std::size_t(Width) * std::size_t(Height), TScreenCell{});
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    TScreenCell& At(int x, int y) {
        return Cells[std::size_t(y) * std::size_t(Width) + std::size_t(x)];
    }
    const TScreenCell& At(int x, int y) const {
        return Cells[std::size_t(y) * std::size_t(Width) + std::size_t(x)];
    }

    // Row y as code page 866 text, and its attributes.
    std::string RowText(int y) const {
        std::string s;
        for (int x = 0; x < Width; ++x) s += char(At(x, y).Char);
        return s;
    }
    std::vector<std::uint8_t> RowAttrs(int y) const {
        std::vector<std::uint8_t> a;
        a.reserve(Width > 0 ? std::size_t(Width) : 0);
        for (int x = 0; x < Width; ++x) a.push_back(At(x, y).Attr);
        return a;
    }

    int Width = 0;
    int Height = 0;
    std::vector<TScreenCell> Cells;
};
