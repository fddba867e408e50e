// The WordStar control keys that classic lists and input lines take as
// cursor keys: Ctrl+S Left, Ctrl+D Right, Ctrl+E Up, Ctrl+X Down, Ctrl+A Home,
// Ctrl+F End, Ctrl+G Del, Ctrl+V Ins, Ctrl+R PgUp, Ctrl+C PgDn, Ctrl+H Back.
#pragma once

#include "platform/key_codes.h"

constexpr TKeyCode CtrlToArrow(TKeyCode keyCode) {
    switch (keyCode & 0xFF) {
        case 0x13: return kbLeft;
        case 0x04: return kbRight;
        case 0x05: return kbUp;
        case 0x18: return kbDown;
        case 0x01: return kbHome;
        case 0x06: return kbEnd;
        case 0x07: return kbDel;
        case 0x16: return kbIns;
        case 0x12: return kbPgUp;
        case 0x03: return kbPgDn;
        case 0x08: return kbBack;
        default: return keyCode;
    }
}
