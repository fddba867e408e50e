// The classic PC key codes: scan code in the high byte, character in the low.
#pragma once

#include <cstdint>

using TKeyCode = std::uint16_t;

// clang-format off
inline constexpr TKeyCode
    kbNoKey = 0x0000,
    kbEsc = 0x011B, kbAltSpace = 0x0200, kbBack = 0x0E08, kbCtrlBack = 0x0E7F,
    kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A,
    kbSpace = 0x3920,

    kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
    kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
    kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
    kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
    kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000, kbAltN = 0x3100,
    kbAltM = 0x3200,
    kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
    kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
    kbAltMinus = 0x8200, kbAltEqual = 0x8300,

    kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
    kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
    kbF11 = 0x8500, kbF12 = 0x8600,
    kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600, kbShiftF4 = 0x5700,
    kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00,
    kbShiftF9 = 0x5C00, kbShiftF10 = 0x5D00, kbShiftF11 = 0x8700, kbShiftF12 = 0x8800,
    kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
    kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
    kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700, kbCtrlF11 = 0x8900, kbCtrlF12 = 0x8A00,
    kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
    kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
    kbAltF9 = 0x7000, kbAltF10 = 0x7100, kbAltF11 = 0x8B00, kbAltF12 = 0x8C00,

    kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00, kbRight = 0x4D00,
    kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
    kbGrayMinus = 0x4A2D, kbGrayPlus = 0x4E2B,
    kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,
    kbCtrlIns = 0x0400, kbShiftIns = 0x0500, kbCtrlDel = 0x0600, kbShiftDel = 0x0700,
    kbCtrlTab = 0x9400,
    kbAltHome = 0x9700, kbAltUp = 0x9800, kbAltPgUp = 0x9900, kbAltLeft = 0x9B00,
    kbAltRight = 0x9D00, kbAltEnd = 0x9F00, kbAltDown = 0xA000, kbAltPgDn = 0xA100,
    kbAltIns = 0xA200, kbAltDel = 0xA300, kbAltTab = 0xA500;
// clang-format on

// Scan code of the key that carries a Latin letter or digit on the PC
// keyboard (0 when none): 'Q' -> 0x10, 'A' -> 0x1E, '1' -> 0x02.
constexpr std::uint8_t ScanCodeOf(char c) {
    // Both cases of a letter sit on one key, so lower case is folded first and the rows below need
    // capitals alone: 'q' is looked up as 'Q'.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // Keys next to each other in a row have consecutive scan codes, so the start of the row plus
    // the index gives the code. 'S' is at index 1 of the second row: 0x1E + 1 = 0x1F. The strings
    // must keep the keyboard's order, and each start must stay paired with its row.
    constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr std::uint8_t starts[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c) return std::uint8_t(starts[r] + i);
    // The digit row runs 1 to 9 and then 0, so '9' gives 0x0A and '0' comes after it as 0x0B, not
    // before '1'.
    if (c >= '1' && c <= '9') return std::uint8_t(0x02 + (c - '1'));
    if (c == '0') return 0x0B;
    return 0;
}

// The Alt key code of a Latin letter or digit (kbAltX for 'x', kbAlt1 for
// '1'), or 0.
constexpr TKeyCode AltCodeOf(char c) {
    // Alt with a digit has its own code range, not the scan code of the key: '5' gives 0x7800 +
    // 0x0400 = 0x7C00, which is kbAlt5.
    if (c >= '1' && c <= '9') return TKeyCode(kbAlt1 + ((c - '1') << 8));
    // The formula above would put '0' below kbAlt1, so it is handled apart.
    if (c == '0') return kbAlt0;
    // Letters use the plain scan code with an empty character byte: 'x' gives 0x2D00, which is
    // kbAltX. A character without a scan code gives 0, equal to kbNoKey.
    return TKeyCode(ScanCodeOf(c) << 8);
}
