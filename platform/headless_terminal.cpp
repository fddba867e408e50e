/*
 * Plays a prepared list of input events, waits, resizes and checkpoints to a program and keeps the
 * screen that program last flushed. The builder calls append to Script and return the object, so
 * they chain; Poll takes items from the front, and the row and attribute readers look at Shown.
 * Time is a counter moved by scripted waits and SleepMs, so a run does not depend on a real clock.
 * A resize changes W and H when Poll reaches it, while Shown keeps its old size until the next
 * Flush.
 */
#include "platform/headless_terminal.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/keyboard_layout.h"

// Shown is built from the members W and H, so it gets the clamped sizes; both must stay declared
// before it.
THeadlessTerminal::THeadlessTerminal(int width, int height)
    : W(std::max(0, width)), H(std::max(0, height)), Shown(W, H) {}

void THeadlessTerminal::Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX,
                              int cursorY, bool cursorInsert) {
    Shown = grid;
    CursorVisible = cursorVisible;
    CursorX = cursorX;
    CursorY = cursorY;
    CursorInsert = cursorInsert;
    ++Flushes;
}

std::optional<TInputEvent> THeadlessTerminal::Poll(int timeoutMs) {
    for (;;) {
        // A poll with no time to spend returns before the script is looked at, so it neither takes
        // an item nor throws on an empty script.
        if (timeoutMs == 0) return std::nullopt;
        if (Script.empty()) throw ScriptEnd();
        Item& item = Script.front();
        if (auto* f = std::get_if<std::function<void()>>(&item)) {
            // The checkpoint is moved out and its item removed before it runs: it may append to
            // the script, and if it throws it must not be met again.
            std::function<void()> run = std::move(*f);
            Script.pop_front();
            run();
            // A turn of the loop before the next item: what the checkpoint
            // queued is handled and the screen flushed again.
            return std::nullopt;
        }
        if (auto* w = std::get_if<WaitItem>(&item)) {
            // A negative timeout waits without limit. With Wait(100) in front, Poll(250) adds 100
            // to Clock and goes on to the next item with 150 left.
            if (timeoutMs < 0 || timeoutMs > w->Ms) {
                Clock += w->Ms;
                if (timeoutMs > 0) timeoutMs -= w->Ms;
                Script.pop_front();
                continue;
            }
            // The timeout runs out first, or together with the wait.
            Clock += timeoutMs;
            // The rest of the wait stays in front: Wait(100) polled with 30 leaves 70. A wait used
            // up exactly is removed, so the next poll starts at the item after it.
            w->Ms -= timeoutMs;
            if (w->Ms == 0) Script.pop_front();
            return std::nullopt;
        }
        if (auto* r = std::get_if<ResizeItem>(&item)) {
            // The size is set before the event is returned, because the event carries just its
            // kind and the new size is read from Width and Height.
            W = std::max(0, r->W);
            H = std::max(0, r->H);
            Script.pop_front();
            TInputEvent e;
            e.Kind = TInputKind::Resize;
            return e;
        }
        TInputEvent e = std::get<TInputEvent>(item);
        Script.pop_front();
        return e;
    }
}

void THeadlessTerminal::SleepMs(int ms) {
    Clock += ms;
    Slept += ms;
}

THeadlessTerminal& THeadlessTerminal::Input(const TInputEvent& e) {
    Script.emplace_back(e);
    return *this;
}

THeadlessTerminal& THeadlessTerminal::Key(TKeyCode code, std::uint16_t shift) {
    TInputEvent e;
    e.Kind = TInputKind::Key;
    e.KeyCode = code;
    e.Shift = shift;
    return Input(e);
}

THeadlessTerminal& THeadlessTerminal::Type(std::string_view cp866) {
    for (char ch : cp866) {
        // Where char is signed, bytes from 0x80 up are negative and would spoil the high byte of
        // the key code.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r')
            Key(kbEnter);
        else if (c == ' ')
            Key(kbSpace);
        else
            Key(TKeyCode((layout::ScanCodeOfLetter(c) << 8) | c));
    }
    return *this;
}

namespace {
TInputEvent Mouse(TInputKind kind, int x, int y, std::uint8_t buttons) {
    TInputEvent e;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Buttons = buttons;
    return e;
}
}  // namespace

THeadlessTerminal& THeadlessTerminal::MouseDown(int x, int y, std::uint8_t buttons, bool dbl) {
    TInputEvent e = Mouse(TInputKind::MouseDown, x, y, buttons);
    e.Double = dbl;
    return Input(e);
}

THeadlessTerminal& THeadlessTerminal::MouseUp(int x, int y, std::uint8_t buttons) {
    return Input(Mouse(TInputKind::MouseUp, x, y, buttons));
}

THeadlessTerminal& THeadlessTerminal::MouseMove(int x, int y, std::uint8_t buttons) {
    return Input(Mouse(TInputKind::MouseMove, x, y, buttons));
}

THeadlessTerminal& THeadlessTerminal::Click(int x, int y, std::uint8_t buttons) {
    return MouseDown(x, y, buttons).MouseUp(x, y, buttons);
}

THeadlessTerminal& THeadlessTerminal::DoubleClick(int x, int y) {
    // The second press is marked as double by hand; no time between the clicks is measured.
    return Click(x, y).MouseDown(x, y, kMouseLeft, true).MouseUp(x, y);
}

THeadlessTerminal& THeadlessTerminal::Wheel(int x, int y, int delta) {
    TInputEvent e = Mouse(TInputKind::MouseWheel, x, y, 0);
    e.WheelDelta = delta;
    return Input(e);
}

THeadlessTerminal& THeadlessTerminal::Resize(int width, int height) {
    Script.emplace_back(ResizeItem{width, height});
    return *this;
}

THeadlessTerminal& THeadlessTerminal::Wait(int ms) {
    // A negative wait would turn Clock back, so it counts as zero.
    Script.emplace_back(WaitItem{std::max(0, ms)});
    return *this;
}

THeadlessTerminal& THeadlessTerminal::Then(std::function<void()> checkpoint) {
    Script.emplace_back(std::move(checkpoint));
    return *this;
}

std::string THeadlessTerminal::Row(int y) const {
    // The bounds are those of the flushed grid, not H, which may already differ after a resize.
    if (y < 0 || y >= Shown.Height) return {};
    return cp866::GlyphsToUtf8(Shown.RowText(y));
}

std::vector<std::string> THeadlessTerminal::Rows() const {
    std::vector<std::string> rows;
    rows.reserve(std::size_t(std::max(Shown.Height, 0)));
    for (int y = 0; y < Shown.Height; ++y) rows.push_back(Row(y));
    return rows;
}

std::string THeadlessTerminal::AttrRow(int y, const std::map<std::uint8_t, char>& legend,
                                       char other) const {
    std::string s;
    if (y < 0 || y >= Shown.Height) return s;
    for (int x = 0; x < Shown.Width; ++x) {
        auto it = legend.find(Shown.At(x, y).Attr);
        s += it == legend.end() ? other : it->second;
    }
    return s;
}

std::vector<std::string> THeadlessTerminal::AttrRows(const std::map<std::uint8_t, char>& legend,
                                                     char other) const {
    std::vector<std::string> rows;
    rows.reserve(std::size_t(std::max(Shown.Height, 0)));
    for (int y = 0; y < Shown.Height; ++y) rows.push_back(AttrRow(y, legend, other));
    return rows;
}
