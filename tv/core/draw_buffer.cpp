/*
 * Writes characters and attributes into one row of cells in memory and leaves the screen alone.
 * Every writer checks each column against 0 to kMaxWidth - 1 and skips those outside, so text that
 * starts at -2 loses its first two characters while the rest keeps its columns. The Put methods
 * change one half of a cell and keep the other.
 */
#include "tv/core/draw_buffer.h"

namespace {
constexpr bool InRange(int i) { return i >= 0 && i < TDrawBuffer::kMaxWidth; }
}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
    for (int i = indent; i < indent + count; ++i) {
        if (!InRange(i)) continue;
        if (c) Cells[std::size_t(i)].Char = std::uint8_t(c);
        if (attr) Cells[std::size_t(i)].Attr = attr;
    }
}

void TDrawBuffer::MoveStr(int indent, std::string_view s, std::uint8_t attr) {
    for (std::size_t k = 0; k < s.size(); ++k) {
        const int i = indent + int(k);
        if (!InRange(i)) continue;
        Cells[std::size_t(i)].Char = std::uint8_t(s[k]);
        if (attr) Cells[std::size_t(i)].Attr = attr;
    }
}

// With attrs 0x1A1F, a~b~c fills three cells in 1F, 1A and 1F. Unlike in MoveStr, an attribute of
// 0 is stored.
void TDrawBuffer::MoveCStr(int indent, std::string_view s, std::uint16_t attrs) {
    bool high = false;
    int i = indent;
    for (char c : s) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (InRange(i)) {
            Cells[std::size_t(i)].Char = std::uint8_t(c);
            Cells[std::size_t(i)].Attr = std::uint8_t(high ? attrs >> 8 : attrs & 0xFF);
        }
        // Clipped columns count too, or the text after them would shift.
        ++i;
    }
}

void TDrawBuffer::MoveBuf(int indent, std::string_view s, std::uint8_t attr, int count) {
    for (int k = 0; k < count; ++k) {
        const int i = indent + k;
        if (!InRange(i)) continue;
        Cells[std::size_t(i)].Char =
            std::size_t(k) < s.size() ? std::uint8_t(s[std::size_t(k)]) : ' ';
        if (attr) Cells[std::size_t(i)].Attr = attr;
    }
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
    if (InRange(indent)) Cells[std::size_t(indent)].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (InRange(indent)) Cells[std::size_t(indent)].Char = std::uint8_t(c);
}

int CStrLen(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~') ++n;
    return n;
}
