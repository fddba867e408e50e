// Events: keyboard, mouse, commands and broadcasts, with the classic codes.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"
#include "tv/core/commands.h"
#include "tv/core/objects.h"

class TView;

// clang-format off
inline constexpr std::uint16_t
    evNothing = 0x0000,
    evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,
    evCommand = 0x0100, evBroadcast = 0x0200,
    evMouse = 0x002F,     // every mouse event, the wheel included: they go by position
    evKeyboard = 0x0010,
    evMessage = 0xFF00;

// Mouse buttons.
inline constexpr std::uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;

// Shift-state bits of key and mouse events.
inline constexpr std::uint16_t
    kbRightShift = 0x0001, kbLeftShift = 0x0002, kbShift = 0x0003,
    kbCtrlShift = 0x0004, kbAltShift = 0x0008;
// clang-format on

struct TMouseEvent {
    TPoint where;              // in screen cells
    std::uint8_t buttons = 0;  // held (down, move, auto) or released (up)
    bool doubleClick = false;
    int wheel = 0;  // evMouseWheel: negative up, positive down
    std::uint16_t controlKeyState = 0;
};

struct TKeyDownEvent {
    TKeyCode keyCode = 0;  // scan code in the high byte, character in the low
    std::uint16_t controlKeyState = 0;
    std::uint8_t charCode() const { return std::uint8_t(keyCode & 0xFF); }
    std::uint8_t scanCode() const { return std::uint8_t(keyCode >> 8); }
};

struct TMessageEvent {
    TCommand command = 0;
    // The view that sent the message (or, once handled, the one that took
    // it); what it holds is asked of that view.
    TView* infoPtr = nullptr;
    long infoLong = 0;  // a number, where a message carries one

    // The sender as the kind of view the receiver expects; nullptr when it is
    // none or another kind.
    template <class T>
    T* InfoAs() const {
        return dynamic_cast<T*>(infoPtr);
    }
};

struct TEvent {
    std::uint16_t what = evNothing;
    TMouseEvent mouse;
    TKeyDownEvent keyDown;
    TMessageEvent message;

    static TEvent Command(TCommand cmd, TView* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message.command = cmd;
        e.message.infoPtr = info;
        return e;
    }
    static TEvent Broadcast(TCommand cmd, TView* info = nullptr) {
        TEvent e = Command(cmd, info);
        e.what = evBroadcast;
        return e;
    }
    static TEvent Key(TKeyCode code, std::uint16_t shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.controlKeyState = shift;
        return e;
    }
};
