// The escape sequences that terminals send for keys, as one table, and the
// classic PC key code of each key with its modifiers.
//
// xterm, tmux, screen, rxvt, PuTTY and the Linux console send a key as
//   ESC [ number ; modifier final    (CSI form, e.g. ESC[15;5~ for Ctrl+F5)
//   ESC O modifier final             (SS3 form, e.g. ESCOP for F1)
//   ESC [ [ final                    (Linux console F1-F5)
// where the modifier parameter is 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8,
// taken as Alt). The decoder splits a sequence into these parts and looks
// them up here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/key_codes.h"

namespace keyseq {

// Kept as laid out by hand: the keys in rows by kind.
// clang-format off
enum class TKey : std::uint8_t {
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    Center,  // keypad 5 without NumLock
    Tab, KpEnter,
    Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
    KpDot, KpPlus, KpMinus, KpStar, KpSlash, KpEqual, KpComma,
};
// clang-format on

enum class TIntro : std::uint8_t { Csi, Ss3, LinuxCsi };

// Modifier bits, as in xterm's parameter minus one.
inline constexpr std::uint8_t kModShift = 1;
inline constexpr std::uint8_t kModAlt = 2;
inline constexpr std::uint8_t kModCtrl = 4;

struct TSequence {
    TIntro Intro;
    std::uint16_t Number;  // the first parameter; 1 when a terminal omits it
    char Final;
    TKey Key;
    std::uint8_t Mods;  // modifiers the sequence implies by itself
};

// clang-format off
inline constexpr std::array kSequences = {
    // Cursor keys: ESC[A, ESC[1;5A (xterm, tmux), ESCOA (application mode).
    TSequence{TIntro::Csi, 1, 'A', TKey::Up, 0},
    TSequence{TIntro::Csi, 1, 'B', TKey::Down, 0},
    TSequence{TIntro::Csi, 1, 'C', TKey::Right, 0},
    TSequence{TIntro::Csi, 1, 'D', TKey::Left, 0},
    TSequence{TIntro::Csi, 1, 'H', TKey::Home, 0},
    TSequence{TIntro::Csi, 1, 'F', TKey::End, 0},
    TSequence{TIntro::Csi, 1, 'E', TKey::Center, 0},
    TSequence{TIntro::Csi, 1, 'G', TKey::Center, 0},       // Linux console keypad 5
    TSequence{TIntro::Ss3, 1, 'A', TKey::Up, 0},
    TSequence{TIntro::Ss3, 1, 'B', TKey::Down, 0},
    TSequence{TIntro::Ss3, 1, 'C', TKey::Right, 0},
    TSequence{TIntro::Ss3, 1, 'D', TKey::Left, 0},
    TSequence{TIntro::Ss3, 1, 'H', TKey::Home, 0},
    TSequence{TIntro::Ss3, 1, 'F', TKey::End, 0},
    TSequence{TIntro::Ss3, 1, 'E', TKey::Center, 0},
    // rxvt: Shift+arrows ESC[a.., Ctrl+arrows ESCOa..
    TSequence{TIntro::Csi, 1, 'a', TKey::Up, kModShift},
    TSequence{TIntro::Csi, 1, 'b', TKey::Down, kModShift},
    TSequence{TIntro::Csi, 1, 'c', TKey::Right, kModShift},
    TSequence{TIntro::Csi, 1, 'd', TKey::Left, kModShift},
    TSequence{TIntro::Ss3, 1, 'a', TKey::Up, kModCtrl},
    TSequence{TIntro::Ss3, 1, 'b', TKey::Down, kModCtrl},
    TSequence{TIntro::Ss3, 1, 'c', TKey::Right, kModCtrl},
    TSequence{TIntro::Ss3, 1, 'd', TKey::Left, kModCtrl},
    // Shift+Tab.
    TSequence{TIntro::Csi, 1, 'Z', TKey::Tab, kModShift},
    // Editing keys: ESC[2~ .. ESC[6~, and both Home/End pairs (1/4: tmux,
    // screen, Linux console; 7/8: rxvt).
    TSequence{TIntro::Csi, 1, '~', TKey::Home, 0},
    TSequence{TIntro::Csi, 2, '~', TKey::Ins, 0},
    TSequence{TIntro::Csi, 3, '~', TKey::Del, 0},
    TSequence{TIntro::Csi, 4, '~', TKey::End, 0},
    TSequence{TIntro::Csi, 5, '~', TKey::PgUp, 0},
    TSequence{TIntro::Csi, 6, '~', TKey::PgDn, 0},
    TSequence{TIntro::Csi, 7, '~', TKey::Home, 0},
    TSequence{TIntro::Csi, 8, '~', TKey::End, 0},
    // F1-F4: ESCOP (xterm, tmux, screen), ESC[1;2P (modified, xterm),
    // ESC[11~ (rxvt, PuTTY), ESC[[A (Linux console, up to F5).
    TSequence{TIntro::Ss3, 1, 'P', TKey::F1, 0},
    TSequence{TIntro::Ss3, 1, 'Q', TKey::F2, 0},
    TSequence{TIntro::Ss3, 1, 'R', TKey::F3, 0},
    TSequence{TIntro::Ss3, 1, 'S', TKey::F4, 0},
    TSequence{TIntro::Csi, 1, 'P', TKey::F1, 0},
    TSequence{TIntro::Csi, 1, 'Q', TKey::F2, 0},
    TSequence{TIntro::Csi, 1, 'R', TKey::F3, 0},
    TSequence{TIntro::Csi, 1, 'S', TKey::F4, 0},
    TSequence{TIntro::Csi, 11, '~', TKey::F1, 0},
    TSequence{TIntro::Csi, 12, '~', TKey::F2, 0},
    TSequence{TIntro::Csi, 13, '~', TKey::F3, 0},
    TSequence{TIntro::Csi, 14, '~', TKey::F4, 0},
    TSequence{TIntro::LinuxCsi, 1, 'A', TKey::F1, 0},
    TSequence{TIntro::LinuxCsi, 1, 'B', TKey::F2, 0},
    TSequence{TIntro::LinuxCsi, 1, 'C', TKey::F3, 0},
    TSequence{TIntro::LinuxCsi, 1, 'D', TKey::F4, 0},
    TSequence{TIntro::LinuxCsi, 1, 'E', TKey::F5, 0},
    // F5-F12, with the gaps at 16 and 22.
    TSequence{TIntro::Csi, 15, '~', TKey::F5, 0},
    TSequence{TIntro::Csi, 17, '~', TKey::F6, 0},
    TSequence{TIntro::Csi, 18, '~', TKey::F7, 0},
    TSequence{TIntro::Csi, 19, '~', TKey::F8, 0},
    TSequence{TIntro::Csi, 20, '~', TKey::F9, 0},
    TSequence{TIntro::Csi, 21, '~', TKey::F10, 0},
    TSequence{TIntro::Csi, 23, '~', TKey::F11, 0},
    TSequence{TIntro::Csi, 24, '~', TKey::F12, 0},
    // The Linux console sends Shift+F1..F8 as F13..F20.
    TSequence{TIntro::Csi, 25, '~', TKey::F1, kModShift},
    TSequence{TIntro::Csi, 26, '~', TKey::F2, kModShift},
    TSequence{TIntro::Csi, 28, '~', TKey::F3, kModShift},
    TSequence{TIntro::Csi, 29, '~', TKey::F4, kModShift},
    TSequence{TIntro::Csi, 31, '~', TKey::F5, kModShift},
    TSequence{TIntro::Csi, 32, '~', TKey::F6, kModShift},
    TSequence{TIntro::Csi, 33, '~', TKey::F7, kModShift},
    TSequence{TIntro::Csi, 34, '~', TKey::F8, kModShift},
    // The numeric keypad in application mode (keypad transmit is on).
    TSequence{TIntro::Ss3, 1, 'M', TKey::KpEnter, 0},
    TSequence{TIntro::Ss3, 1, 'p', TKey::Kp0, 0},
    TSequence{TIntro::Ss3, 1, 'q', TKey::Kp1, 0},
    TSequence{TIntro::Ss3, 1, 'r', TKey::Kp2, 0},
    TSequence{TIntro::Ss3, 1, 's', TKey::Kp3, 0},
    TSequence{TIntro::Ss3, 1, 't', TKey::Kp4, 0},
    TSequence{TIntro::Ss3, 1, 'u', TKey::Kp5, 0},
    TSequence{TIntro::Ss3, 1, 'v', TKey::Kp6, 0},
    TSequence{TIntro::Ss3, 1, 'w', TKey::Kp7, 0},
    TSequence{TIntro::Ss3, 1, 'x', TKey::Kp8, 0},
    TSequence{TIntro::Ss3, 1, 'y', TKey::Kp9, 0},
    TSequence{TIntro::Ss3, 1, 'n', TKey::KpDot, 0},
    TSequence{TIntro::Ss3, 1, 'k', TKey::KpPlus, 0},
    TSequence{TIntro::Ss3, 1, 'm', TKey::KpMinus, 0},
    TSequence{TIntro::Ss3, 1, 'j', TKey::KpStar, 0},
    TSequence{TIntro::Ss3, 1, 'o', TKey::KpSlash, 0},
    TSequence{TIntro::Ss3, 1, 'X', TKey::KpEqual, 0},
    TSequence{TIntro::Ss3, 1, 'l', TKey::KpComma, 0},
};
// clang-format on

struct TFound {
    TKey Key;
    std::uint8_t Mods;
};

constexpr std::optional<TFound> Find(TIntro intro, int number, char final) {
    for (const TSequence& s : kSequences)
        if (s.Intro == intro && s.Number == number && s.Final == final)
            return TFound{s.Key, s.Mods};
    return std::nullopt;
}

// The classic code of a key with modifiers. The PC has one code per key and
// modifier; with several modifiers held, Alt wins over Ctrl, Ctrl over Shift
// (the shift state of the event still tells all of them).
TKeyCode KeyCodeOf(TKey key, std::uint8_t mods);

}  // namespace keyseq
