#include "platform/cp866.h"

#include <gtest/gtest.h>

TEST(Cp866, LiteralsBecomeCodePageBytesAtCompileTime) {
    constexpr std::string_view m = "Модуль"_cp;
    static_assert(m.size() == 6);
    static_assert(m[0] == '\x8C' && m[5] == '\xEC');
    // Latin look-alikes stay Latin: "Hет" begins with ASCII H.
    static_assert("Hет"_cp == std::string_view("H\xA5\xE2"));
    static_assert("░▓│═■"_cp == std::string_view("\xB0\xB2\xB3\xCD\xFE"));
    // The glyphs of control codes map back to the codes.
    static_assert("◄►▲▼"_cp == std::string_view("\x11\x10\x1E\x1F"));
    static_assert("Ёё№"_cp == std::string_view("\xF0\xF1\xFC"));
}

TEST(Cp866, CodecRoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += char(c);
    EXPECT_EQ(cp866::FromUtf8(cp866::ToUtf8(all)), all);
    // As glyphs, control codes read back as themselves too (0x00 is a blank).
    EXPECT_EQ(cp866::FromUtf8(cp866::GlyphsToUtf8(all.substr(1))), all.substr(1));
}

TEST(Cp866, ExactConversionRefusesWhatItWouldDrop) {
    EXPECT_EQ(cp866::FromUtf8Exact("Станок 17"), std::optional<std::string>("Станок 17"_cp));
    EXPECT_EQ(cp866::FromUtf8Exact(""), std::optional<std::string>(""));
    for (const char* bad : {"a\xE2\x82\xAC", "a\xD0", "\x80", "\x9F\xEF", "\xF0\x9F\x98"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(cp866::FromUtf8Exact(bad), std::nullopt);
    }
}

TEST(Cp866, UnknownAndMalformedInputIsDropped) {
    EXPECT_EQ(cp866::FromUtf8("a\xE2\x82\xAC"
                              "b"),
              "ab");  // € has no code
    EXPECT_EQ(cp866::FromUtf8("a\xD0"
                              "b\x80"
                              "c"),
              "abc");  // truncated, stray
    EXPECT_EQ(cp866::FromUtf8("Я"), "\x9F");
    EXPECT_EQ(cp866::ToUtf8("\x9F\xEF"), "Яя");
}
