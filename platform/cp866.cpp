/*
 * Converts between code page 866 bytes and UTF-8 at run time, on top of the lookups ToUnicode,
 * ToGlyph and FromUnicode. Going out, each byte becomes one code point, which AppendUtf8 encodes.
 * Coming in, DecodeUtf8At reads one character and the caller steps on by its Length. The callers
 * differ in what they do with a character that fails: drop it, give up, or, in TextOf, keep the
 * input bytes.
 */
#include "platform/cp866.h"

#include <utility>

namespace cp866 {

// U+0416, for one, takes the two-byte branch: 0x416 >> 6 is 0x10, giving 0xD0, and the low six
// bits 0x16 give 0x96.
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
    // Three bytes is the most a glyph needs, as both glyph tables stay below 0x10000.
    out.reserve(cp.size() * 3);
    for (unsigned char c : cp) AppendUtf8(out, ToGlyph(c));
    return out;
}

namespace {

// One UTF-8 character at s[at]: its code and how many bytes it takes, or,
// when malformed, how many bytes to skip (a stray byte, or a sequence cut
// short).
struct TUtf8Char {
    char32_t Code = 0;
    std::size_t Length = 1;
    bool Valid = false;
};

// Needs at < s.size(). Length is at least 1 even for a malformed character, which keeps the
// callers' loops moving.
TUtf8Char DecodeUtf8At(std::string_view s, std::size_t at) {
    const unsigned char b = static_cast<unsigned char>(s[at]);
    TUtf8Char ch;
    std::size_t extra = 0;
    if (b < 0x80) {
        ch.Code = b;
    } else if ((b & 0xE0) == 0xC0) {
        ch.Code = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        ch.Code = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        ch.Code = b & 0x07;
        extra = 3;
    } else {
        return ch;
    }
    std::size_t k = 1;
    for (; k <= extra && at + k < s.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) break;
        ch.Code = (ch.Code << 6) | (c & 0x3F);
    }
    // In E2 94 41 the loop breaks at k = 2, so two bytes are skipped and the 41 is decoded next as
    // a letter of its own.
    ch.Length = k;
    ch.Valid = k > extra;
    return ch;
}

}  // namespace

std::string FromUtf8(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const TUtf8Char ch = DecodeUtf8At(s, i);
        i += ch.Length;
        const int cp = ch.Valid ? FromUnicode(ch.Code) : -1;
        if (cp >= 0) out += char(cp);
    }
    return out;
}

std::optional<std::string> FromUtf8Exact(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const TUtf8Char ch = DecodeUtf8At(s, i);
        i += ch.Length;
        const int cp = ch.Valid ? FromUnicode(ch.Code) : -1;
        if (cp < 0) return std::nullopt;
        out += char(cp);
    }
    return out;
}

std::string TextOf(std::string_view bytes) {
    std::optional<std::string> cp = FromUtf8Exact(bytes);
    return cp ? *std::move(cp) : std::string(bytes);
}

std::optional<std::size_t> Utf8Prefix(std::string_view s, std::size_t chars) {
    std::size_t end = 0;
    for (std::size_t i = 0, n = 0; i < s.size(); ++n) {
        const TUtf8Char ch = DecodeUtf8At(s, i);
        if (!ch.Valid) return std::nullopt;
        i += ch.Length;
        // The loop runs on past `chars` because a malformed byte further along must still give
        // nothing; only end stops moving.
        if (n < chars) end = i;
    }
    return end;
}

}  // namespace cp866
