#include "platform/cp866.h"

namespace cp866 {

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

std::string ToUtf8(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 2);
    for (unsigned char c : cp) AppendUtf8(out, ToUnicode(c));
    return out;
}

std::string GlyphsToUtf8(std::string_view cp) {
    std::string out;
    out.reserve(cp.size() * 3);
    for (unsigned char c : cp) AppendUtf8(out, ToGlyph(c));
    return out;
}

std::string FromUtf8(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t u = 0;
        std::size_t extra = 0;
        if (b < 0x80) {
            u = b;
        } else if ((b & 0xE0) == 0xC0) {
            u = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            u = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            u = b & 0x07;
            extra = 3;
        } else {
            ++i;
            continue;
        }  // stray continuation or invalid lead byte
        std::size_t k = 1;
        for (; k <= extra && i + k < s.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) break;
            u = (u << 6) | (c & 0x3F);
        }
        if (k <= extra) {
            i += k;
            continue;
        }  // truncated sequence
        i += extra + 1;
        const int cp = FromUnicode(u);
        if (cp >= 0) out += char(cp);
    }
    return out;
}

}  // namespace cp866
