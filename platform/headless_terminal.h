// A terminal with nothing behind it, for tests: a grid that keeps what the
// program last flushed, a script of input events, and checkpoints.
//
// The program asks for input once it has handled everything before; then the
// next script item is taken. A checkpoint (Then) runs at that moment, so it
// sees the flushed grid, also while a modal dialog's loop is the one asking;
// after it the loop takes a turn (handling what it queued) before the next
// item.
// Each event of the script thus comes after an idle turn, as from a person.
// When the script has run out and the program waits, Poll throws ScriptEnd;
// nothing can hang.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/key_codes.h"
#include "platform/terminal.h"

class THeadlessTerminal : public TTerminal {
public:
    struct ScriptEnd : std::runtime_error {
        ScriptEnd() : std::runtime_error("the headless script ran out of input") {}
    };

    THeadlessTerminal(int width, int height);

    int Width() const override { return W; }
    int Height() const override { return H; }
    void Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX, int cursorY,
               bool cursorInsert) override;
    std::optional<TInputEvent> Poll(int timeoutMs) override;
    std::int64_t NowMs() const override { return Clock; }
    void SleepMs(int ms) override;

    // The script, in order.
    THeadlessTerminal& Key(TKeyCode code, std::uint16_t shift = 0);
    // One key per code page 866 character (a blank is Space, '\r' Enter).
    THeadlessTerminal& Type(std::string_view cp866);
    THeadlessTerminal& MouseDown(int x, int y, std::uint8_t buttons = kMouseLeft, bool dbl = false);
    THeadlessTerminal& MouseUp(int x, int y, std::uint8_t buttons = kMouseLeft);
    THeadlessTerminal& MouseMove(int x, int y, std::uint8_t buttons = kMouseLeft);
    THeadlessTerminal& Click(int x, int y, std::uint8_t buttons = kMouseLeft);
    THeadlessTerminal& DoubleClick(int x, int y);
    THeadlessTerminal& Wheel(int x, int y, int delta);
    THeadlessTerminal& Resize(int width, int height);
    // Time passes with no input (mouse auto-repeat, say).
    THeadlessTerminal& Wait(int ms);
    THeadlessTerminal& Then(std::function<void()> checkpoint);
    THeadlessTerminal& Input(const TInputEvent& e);
    bool ScriptDone() const { return Script.empty(); }

    // The screen as last flushed.
    const TScreenBuffer& Grid() const { return Shown; }
    // Row y as UTF-8, control codes as their glyphs.
    std::string Row(int y) const;
    std::vector<std::string> Rows() const;
    // Row y's attributes through a legend (attribute -> letter); others
    // show as `other`.
    std::string AttrRow(int y, const std::map<std::uint8_t, char>& legend, char other = '?') const;
    std::vector<std::string> AttrRows(const std::map<std::uint8_t, char>& legend,
                                      char other = '?') const;
    std::uint8_t AttrAt(int x, int y) const { return Shown.At(x, y).Attr; }

    bool CursorVisible = false;
    int CursorX = 0, CursorY = 0;
    bool CursorInsert = false;
    int Flushes = 0;
    std::int64_t Slept = 0;  // total of SleepMs

private:
    struct WaitItem {
        int Ms;
    };
    struct ResizeItem {
        int W, H;
    };
    using Item = std::variant<TInputEvent, std::function<void()>, WaitItem, ResizeItem>;

    int W, H;
    std::int64_t Clock = 0;
    TScreenBuffer Shown;
    std::deque<Item> Script;
};
