// Code page 866: the one character set the program holds its texts in.
//
// "Модуль"_cp turns a UTF-8 literal into its code page 866 bytes at compile
// time; a character that code page 866 lacks is a compile error. The codec
// below converts at the terminal boundary and in test output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp866 {

// Kept as laid out by hand: tables in rows of eight.
// clang-format off
// Unicode of each code page 866 byte as text: 0x00-0x7F are ASCII.
inline constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80-0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0-0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0-0xDF: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0-0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0-0xFF
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// What the screen shows for the control codes 0x00-0x1F (0x00 is a blank).
inline constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
inline constexpr char32_t kDeleteGlyph = 0x2302;  // ⌂ for 0x7F
// clang-format on

// Unicode of a byte taken as text (control codes stay control codes).
constexpr char32_t ToUnicode(unsigned char c) {
    return c < 0x80 ? char32_t(c) : kUpperHalf[c - 0x80];
}

// Unicode of a byte as the screen draws it (control codes as glyphs).
constexpr char32_t ToGlyph(unsigned char c) {
    if (c < 0x20) return kControlGlyphs[c];
    if (c == 0x7F) return kDeleteGlyph;
    return ToUnicode(c);
}

// The code page 866 byte of a Unicode character, or -1 when it has none.
// Besides text characters, the glyphs of the control codes map back to them,
// so that "◄"_cp is the byte 0x11 that the screen shows as ◄.
constexpr int FromUnicode(char32_t u) {
    if (u < 0x80) return int(u);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == u) return int(0x80 + i);
    for (std::size_t i = 1; i < kControlGlyphs.size(); ++i)
        if (kControlGlyphs[i] == u) return int(i);
    if (u == kDeleteGlyph) return 0x7F;
    return -1;
}

// UTF-8 of a code page 866 string taken as text, or as screen glyphs.
std::string ToUtf8(std::string_view cp);
std::string GlyphsToUtf8(std::string_view cp);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t u);
// Code page 866 of a UTF-8 string; characters that code page 866 lacks and
// malformed sequences are dropped.
std::string FromUtf8(std::string_view utf8);
// The same, or nothing when a sequence is malformed or a character is missing
// from code page 866.
std::optional<std::string> FromUtf8Exact(std::string_view utf8);
// What a name from outside (an argument, a file name on disk) reads as:
// UTF-8 that code page 866 holds entirely, converted; anything else byte for
// byte, as code page 866 already.
std::string TextOf(std::string_view bytes);
// How many bytes the first `chars` characters of utf8 take (all of it when
// it has fewer), or nothing when utf8 is not well-formed UTF-8.
std::optional<std::size_t> Utf8Prefix(std::string_view utf8, std::size_t chars);

namespace detail {

// Not constexpr on purpose: reaching it in a constant evaluation fails the build.
void CharacterNotInCodePage866();
void MalformedUtf8();

template <std::size_t N>
struct Encoded {
    char bytes[N ? N : 1]{};
    std::size_t size = 0;
};

template <char... Cs>
constexpr Encoded<sizeof...(Cs)> Encode() {
    constexpr char s[] = {Cs..., 0};
    constexpr std::size_t len = sizeof...(Cs);
    Encoded<len> out;
    std::size_t i = 0;
    while (i < len) {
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
        } else
            MalformedUtf8();
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= len) MalformedUtf8();
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) MalformedUtf8();
            u = (u << 6) | (c & 0x3F);
        }
        i += extra + 1;
        const int cp = FromUnicode(u);
        if (cp < 0) CharacterNotInCodePage866();
        out.bytes[out.size++] = static_cast<char>(cp);
    }
    return out;
}

// A constant: encoding a text that code page 866 cannot hold fails here.
template <char... Cs>
inline constexpr auto kStorage = Encode<Cs...>();

}  // namespace detail

}  // namespace cp866

// "Текст"_cp: the code page 866 bytes of a UTF-8 literal, in static storage.
// The literal operator template over the characters is a GNU form that both
// g++ and clang take; clang 14 crashes on the standard class-type form when
// such a literal initialises a local variable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename Char, Char... Cs>
constexpr std::string_view operator""_cp() {
    static_assert(sizeof(Char) == 1, "only narrow (UTF-8) literals");
    return {cp866::detail::kStorage<Cs...>.bytes, cp866::detail::kStorage<Cs...>.size};
}
#pragma GCC diagnostic pop
