/*
 * Turns bytes of names and file lines into UTF-8 for messages. A name is taken as UTF-8 only if
 * all of it is well formed, and otherwise as CP866 from end to end, never a mixture. The two Shown
 * functions also escape control characters; NameAsUtf8 leaves them in.
 */
#include "app/shown_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp866.h"

namespace {

// The byte 0x1B becomes the four characters \x1B.
void AppendEscape(std::string& out, unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", v & 0xFF);
    out += buf;
}

// The length of the well-formed UTF-8 sequence at the start of s and its
// code point, or 0 when it is malformed.
std::size_t Utf8Sequence(std::string_view s, char32_t& u) {
    // Reads s[0] unchecked, so s must not be empty; both callers stop at the end of their text.
    const auto c = static_cast<unsigned char>(s[0]);
    // C0 and C1 could only begin overlong forms, and F5 and above only values beyond Unicode.
    std::size_t n = c < 0x80                ? 1
                    : c >= 0xC2 && c < 0xE0 ? 2
                    : c >= 0xE0 && c < 0xF0 ? 3
                    : c >= 0xF0 && c < 0xF5 ? 4
                                            : 0;
    if (n == 0 || n > s.size()) return 0;
    u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: D0 96 gives 0x10, then 0x400 | 0x16 = 0x416.
        u = (u << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not text.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must
    // reach.
    if (u < kLeast[n] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return 0;
    return n;
}

bool IsUtf8(std::string_view s) {
    char32_t u = 0;
    for (std::size_t k = 0; k < s.size();) {
        const std::size_t n = Utf8Sequence(s.substr(k), u);
        if (n == 0) return false;
        k += n;
    }
    return true;
}

bool IsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

}  // namespace

std::string ShownCp866(std::string_view cp) {
    std::string out;
    for (const char c : cp) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            AppendEscape(out, b);
        else
            cp866::AppendUtf8(out, cp866::ToUnicode(b));
    }
    return out;
}

std::string ShownName(std::string_view bytes) {
    if (!IsUtf8(bytes)) return ShownCp866(bytes);
    std::string out;
    char32_t u = 0;
    for (std::size_t k = 0; k < bytes.size();) {
        const std::size_t n = Utf8Sequence(bytes.substr(k), u);
        // Every byte of the sequence is escaped, so U+0085 shows as \xC2\x85.
        if (IsControl(u))
            for (std::size_t b = 0; b < n; ++b)
                AppendEscape(out, static_cast<unsigned char>(bytes[k + b]));
        else
            out.append(bytes.substr(k, n));
        k += n;
    }
    return out;
}

std::string NameAsUtf8(std::string_view bytes) {
    return IsUtf8(bytes) ? std::string(bytes) : cp866::ToUtf8(bytes);
}
