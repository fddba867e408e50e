// Turns the bytes a terminal sends (UTF-8 text, escape sequences, mouse
// reports) into input events with the classic PC key codes.
//
// A lone Esc is only known to be one when no byte follows it within the Esc
// delay, so the decoder holds incomplete input until more arrives or the
// delay has passed (Tick). Time comes from an injected clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/escape_sequences.h"
#include "platform/terminal.h"

// A terminal's answer to a DECRQM question (CSI ? mode $ p): the mode and
// its state (0: the terminal does not know it, 1 set, 2 reset, 3 and 4 set
// or reset for good).
struct TModeReport {
    int Mode = 0;
    int State = 0;
};

class TKeyDecoder {
public:
    static constexpr int kDefaultEscDelayMs = 25;
    static constexpr int kDoubleClickMs = 300;
    // How long a terminal's reply cut short by a pause is held for its rest.
    static constexpr int kReplyHoldMs = 1000;

    explicit TKeyDecoder(const TClock& clock, int escDelayMs = kDefaultEscDelayMs,
                         int doubleClickMs = kDoubleClickMs);

    // Bytes as they came from the terminal, in pieces of any size.
    void Feed(std::string_view bytes);
    // Settles the held bytes once the Esc delay has passed without more.
    void Tick();

    // The next decoded event, oldest first.
    std::optional<TInputEvent> Next();
    bool HasEvent() const { return !Events.empty(); }
    // The next mode report, oldest first: replies never come out as keys.
    std::optional<TModeReport> NextModeReport();

    // Whether bytes are held, and the time at which Tick settles them.
    bool HasPending() const { return !Pending.empty(); }
    std::optional<std::int64_t> Deadline() const;

    // Forgets held bytes and the mouse state (after the terminal came back
    // from a suspension, say).
    void Reset();

    int EscDelayMs() const { return EscDelay; }

private:
    void Settle(bool timedOut);
    std::size_t DecodeOne(std::string_view s, bool timedOut);
    std::size_t DecodeEscape(std::string_view s, bool timedOut);
    std::size_t DecodeUtf8(std::string_view s, std::size_t at, bool timedOut, bool alt);
    // A CSI or SS3 sequence whose introducer is at s[at]; 0 when it needs
    // more bytes, kNotASequence when the introducer is an Alt+letter.
    std::size_t DecodeSequence(std::string_view s, std::size_t at, bool timedOut, bool alt);
    void OnCsi(std::string_view params, char final, bool alt);
    void OnKey(keyseq::TIntro intro, int number, int modParam, char final, bool alt,
               std::uint8_t extraMods = 0);
    void OnMouse(int code, int x, int y, bool release, bool sgr);
    void OnModeReport(std::string_view params);

    void PushKey(std::uint16_t code, std::uint16_t shift);
    void PushControl(unsigned char c, bool alt);
    void PushPrintable(unsigned char c, bool alt);

    static constexpr std::size_t kNotASequence = std::size_t(-1);
    static constexpr std::size_t kMaxSequence = 48;

    const TClock& Clock;
    int EscDelay;
    int DoubleClick;
    std::string Pending;
    std::int64_t LastByteMs = 0;
    bool SkippingSequence = false;  // the tail of an overlong sequence
    bool HoldingReply = false;      // Pending is a reply waiting for its rest
    std::deque<TInputEvent> Events;
    std::deque<TModeReport> ModeReports;

    // Mouse state: buttons held, and the last press for double clicks.
    std::uint8_t Held = 0;
    std::uint8_t LastDownButton = 0;
    int LastDownX = -1, LastDownY = -1;
    std::int64_t LastDownMs = 0;
    bool LastWasDouble = false;
};
