// The Russian ЙЦУКЕН layout over the PC keyboard: which Latin key carries
// each Cyrillic letter. Alt+Cyrillic letters get the scan code of that key,
// and a hot letter matches its twin on the other layout, so hot keys work
// whichever layout the user has switched to.
#pragma once

#include <cstdint>

#include "platform/cp866.h"
#include "platform/key_codes.h"

namespace layout {

// Upper-case Latin (or punctuation) key of a code page 866 Cyrillic letter,
// either case; 0 for anything else.
constexpr char LatinKeyOf(unsigned char c) {
    // А..Я are 0x80..0x9F; а..п 0xA0..0xAF; р..я 0xE0..0xEF; Ё 0xF0, ё 0xF1.
    constexpr char kUpper[32] = {
        'F', ',', 'D', 'U', 'L', 'T',  ';', 'P',  // А Б В Г Д Е Ж З
        'B', 'Q', 'R', 'K', 'V', 'Y',  'J', 'G',  // И Й К Л М Н О П
        'H', 'C', 'N', 'E', 'A', '[',  'W', 'X',  // Р С Т У Ф Х Ц Ч
        'I', 'O', ']', 'S', 'M', '\'', '.', 'Z',  // Ш Щ Ъ Ы Ь Э Ю Я
    };
    if (c >= 0x80 && c <= 0x9F) return kUpper[c - 0x80];
    if (c >= 0xA0 && c <= 0xAF) return kUpper[c - 0xA0];
    if (c >= 0xE0 && c <= 0xEF) return kUpper[c - 0xE0 + 16];
    if (c == 0xF0 || c == 0xF1) return '`';
    return 0;
}

// Upper-case Cyrillic letter (code page 866) on a Latin key, or 0.
constexpr unsigned char CyrillicOnKey(char latin) {
    if (latin >= 'a' && latin <= 'z') latin = char(latin - 'a' + 'A');
    for (unsigned c = 0x80; c <= 0x9F; ++c)
        if (LatinKeyOf(static_cast<unsigned char>(c)) == latin)
            return static_cast<unsigned char>(c);
    if (latin == '`') return 0xF0;
    return 0;
}

// Upper case of a code page 866 letter (Latin or Cyrillic).
constexpr unsigned char ToUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0xA0 + 0x80);
    if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0xE0 + 0x90);
    if (c == 0xF1) return 0xF0;
    return c;
}

// Whether a typed character is the hot letter `hot` or its twin on the
// other layout (В and D, Р and H, ...), ignoring case.
constexpr bool IsHotLetter(unsigned char typed, unsigned char hot) {
    typed = ToUpper(typed);
    hot = ToUpper(hot);
    if (typed == hot) return true;
    if (const char k = LatinKeyOf(hot); k && static_cast<unsigned char>(k) == typed) return true;
    if (const char k = LatinKeyOf(typed); k && static_cast<unsigned char>(k) == hot) return true;
    return false;
}

// Scan code of the key that carries a letter on either layout, or 0.
constexpr std::uint8_t ScanCodeOfLetter(unsigned char c) {
    if (const char k = LatinKeyOf(c)) {
        switch (k) {
            case ',': return 0x33;
            case '.': return 0x34;
            case ';': return 0x27;
            case '\'': return 0x28;
            case '[': return 0x1A;
            case ']': return 0x1B;
            case '`': return 0x29;
            default: return ScanCodeOf(k);
        }
    }
    return ScanCodeOf(char(c));
}

// The Alt key code of a hot letter on either layout: Alt+В is Alt+D.
constexpr TKeyCode AltCodeOfLetter(unsigned char c) {
    if (c >= '0' && c <= '9') return AltCodeOf(char(c));
    return TKeyCode(ScanCodeOfLetter(c) << 8);
}

static_assert(LatinKeyOf(0x97) == 'X');  // Ч is on X, so Alt+ч is Alt+X
static_assert(IsHotLetter(static_cast<unsigned char>('d'), 0x82));  // В and D
static_assert(IsHotLetter(0xE0, static_cast<unsigned char>('H')));  // р and H
static_assert(AltCodeOfLetter(0x82) == kbAltD);

}  // namespace layout
