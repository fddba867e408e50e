/*
 * Turns a key and its modifier bits into one classic PC key code. The table holds a row for each
 * TKey, found by the enum's value, and KeyCodeOf then picks one of the row's four columns. Nothing
 * is computed from the codes themselves, so a key whose code ignores a modifier simply repeats its
 * value in that column.
 */
#include "platform/escape_sequences.h"

namespace keyseq {

namespace {

// The field order is the order of the braces in kCodes. It is not that of the modifier bits, where
// Alt (2) comes before Ctrl (4).
struct TVariants {
    TKeyCode Plain, Shift, Ctrl, Alt;
};

// clang-format off
// In the order of TKey.
constexpr TVariants kCodes[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},     {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},     {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},     {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},     {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},     {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    // Shift+arrows keep the arrow's code; the shift state tells the selection.
    {kbUp, kbUp, kbCtrlUp, kbAltUp},          {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},  {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},  {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},  {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {0x4C00, 0x4C00, 0x8F00, 0x4C00},         // keypad 5
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {kbEnter, kbEnter, kbCtrlEnter, 0xA600},  // keypad Enter
    // Keypad digits as with NumLock on: the key's own scan code and the digit.
    {0x5230, 0x5230, 0x5230, 0x5230}, {0x4F31, 0x4F31, 0x4F31, 0x4F31},
    {0x5032, 0x5032, 0x5032, 0x5032}, {0x5133, 0x5133, 0x5133, 0x5133},
    {0x4B34, 0x4B34, 0x4B34, 0x4B34}, {0x4C35, 0x4C35, 0x4C35, 0x4C35},
    {0x4D36, 0x4D36, 0x4D36, 0x4D36}, {0x4737, 0x4737, 0x4737, 0x4737},
    {0x4838, 0x4838, 0x4838, 0x4838}, {0x4939, 0x4939, 0x4939, 0x4939},
    {0x532E, 0x532E, 0x532E, 0x532E},                             // .
    {kbGrayPlus, kbGrayPlus, kbGrayPlus, kbGrayPlus},
    {kbGrayMinus, kbGrayMinus, kbGrayMinus, kbGrayMinus},
    {0x372A, 0x372A, 0x372A, 0x372A},                             // *
    {0x352F, 0x352F, 0x352F, 0x352F},                             // /
    {0x0D3D, 0x0D3D, 0x0D3D, 0x0D3D},                             // =
    {0x332C, 0x332C, 0x332C, 0x332C},                             // ,
};
// clang-format on

static_assert(std::size(kCodes) == std::size_t(TKey::KpComma) + 1);

}  // namespace

// The static_assert above checks only the number of rows, so a key added to TKey needs its row at
// the same position.
TKeyCode KeyCodeOf(TKey key, std::uint8_t mods) {
    const TVariants& v = kCodes[std::size_t(key)];
    // The order of the tests settles combinations: F5 with mods 5 (Shift 1 + Ctrl 4) gives
    // kbCtrlF5, and with mods 7 kbAltF5.
    if (mods & kModAlt) return v.Alt;
    if (mods & kModCtrl) return v.Ctrl;
    if (mods & kModShift) return v.Shift;
    return v.Plain;
}

}  // namespace keyseq
