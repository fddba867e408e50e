// One line of cells that a view fills before it writes it to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen_buffer.h"

class TDrawBuffer {
public:
    static constexpr int kMaxWidth = 1024;

    // count cells from indent: character c (0 keeps the character) in
    // attribute attr (0 keeps the attribute).
    void MoveChar(int indent, char c, std::uint8_t attr, int count);
    // Text in one attribute (0 keeps the attributes).
    void MoveStr(int indent, std::string_view s, std::uint8_t attr);
    // Text whose ~ marks switch between the low byte of attrs (normal) and
    // the high byte (highlighted); the marks take no cell.
    void MoveCStr(int indent, std::string_view s, std::uint16_t attrs);
    // count characters of s (blanks past its end).
    void MoveBuf(int indent, std::string_view s, std::uint8_t attr, int count);
    void PutAttribute(int indent, std::uint8_t attr);
    void PutChar(int indent, char c);

    TScreenCell* Data() { return Cells.data(); }
    const TScreenCell* Data() const { return Cells.data(); }
    const TScreenCell& operator[](int i) const { return Cells[std::size_t(i)]; }

private:
    std::array<TScreenCell, kMaxWidth> Cells{};
};

// Length of a text without its ~ marks.
int CStrLen(std::string_view s);
