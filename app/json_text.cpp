/*
 * Writes doubles and strings as JSON or CSV pieces, independent of the locale.
 */
#include "app/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string NumberText(double v) {
    if (!std::isfinite(v)) return {};
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string JsonNumber(double v) { return std::isfinite(v) ? NumberText(v) : "null"; }

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control codes.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
