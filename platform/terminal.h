// What the framework needs of a terminal: a size, a way to show a grid of
// cells, and input already decoded to the classic PC key codes and mouse
// reports in screen cells. The real one is ncursesw; the headless one is a
// grid with nothing behind it and a scripted event source for tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "platform/screen_buffer.h"

enum class TInputKind : std::uint8_t {
    Key,        // KeyCode (scan code in the high byte, character in the low), Shift state
    MouseDown,  // Buttons, X, Y, Double
    MouseUp,
    MouseMove,
    MouseWheel,  // WheelDelta: negative up, positive down
    Resize,      // the terminal changed size: ask Size() again
    Redraw,      // the whole screen must be sent again (after resume)
};

// Mouse button bits, as the classic mouse driver reports them.
inline constexpr std::uint8_t kMouseLeft = 0x01;
inline constexpr std::uint8_t kMouseRight = 0x02;
inline constexpr std::uint8_t kMouseMiddle = 0x04;

// Shift-state bits of a key event.
inline constexpr std::uint16_t kShiftRight = 0x0001;
inline constexpr std::uint16_t kShiftLeft = 0x0002;
inline constexpr std::uint16_t kShiftCtrl = 0x0004;
inline constexpr std::uint16_t kShiftAlt = 0x0008;

struct TInputEvent {
    TInputKind Kind = TInputKind::Key;
    std::uint16_t KeyCode = 0;
    std::uint16_t Shift = 0;
    std::uint8_t Buttons = 0;  // buttons held (down/move) or released (up)
    bool Double = false;       // a mouse-down that completes a double click
    int X = 0, Y = 0;
    int WheelDelta = 0;
};

class TTerminal {
public:
    virtual ~TTerminal() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Shows the grid: only what changed since the last call, unless a full
    // repaint was asked for (after a resize or a Redraw event). The cursor is
    // shown at (CursorX, CursorY) when CursorVisible, hidden otherwise: a
    // block when CursorInsert (the view's sfCursorIns: an input line that Ins
    // switched to overwriting), thin otherwise.
    virtual void Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX, int cursorY,
                       bool cursorInsert) = 0;

    // The next Flush sends every cell, whether it changed or not.
    virtual void RequestFullRepaint() {}

    // The next input event; waits at most timeoutMs (negative: forever,
    // 0: do not wait). Nothing when the time ran out.
    virtual std::optional<TInputEvent> Poll(int timeoutMs) = 0;

    // Milliseconds from an arbitrary start; the framework times double
    // clicks and mouse auto-repeat with it.
    virtual std::int64_t NowMs() const = 0;

    // A short pause that takes no input (a button's press animation); the
    // headless terminal only moves its clock.
    virtual void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
