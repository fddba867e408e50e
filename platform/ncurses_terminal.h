// The real terminal: output through ncursesw, each frame in one write
// (synchronized where the terminal says it can be), input read as raw bytes
// and decoded by TKeyDecoder, resizes and stops turned into events.
#pragma once

#include <termios.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/key_decoder.h"
#include "platform/screen_buffer.h"
#include "platform/terminal.h"

struct screen;  // ncurses' SCREEN

struct TNcursesOptions {
    int InputFd = 0;
    int OutputFd = 1;
    std::string TermName;  // empty: $TERM
    // A real terminal: both ends must be terminals, and the signal handlers
    // and the restore at exit are set up. Off only for tests and benchmarks
    // that write into a file.
    bool RealTerminal = true;
    int Columns = 80, Rows = 25;  // the size when the output is no terminal
    // Each frame collected and sent in one write. Off: ncurses writes as it
    // goes, in pieces (what the benchmarks measure the one write against).
    bool CollectFrames = true;
};

class TNcursesTerminal final : public TTerminal {
public:
    // The terminal, or nothing and a one-line reason (not a terminal, a TERM
    // that ncurses cannot use). Never exits the process by itself.
    static std::unique_ptr<TNcursesTerminal> Open(std::string& error,
                                                  const TNcursesOptions& options = {});
    ~TNcursesTerminal() override;

    TNcursesTerminal(const TNcursesTerminal&) = delete;
    TNcursesTerminal& operator=(const TNcursesTerminal&) = delete;

    int Width() const override { return Cols; }
    int Height() const override { return Lines; }
    void Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX, int cursorY,
               bool cursorInsert) override;
    std::optional<TInputEvent> Poll(int timeoutMs) override;
    std::int64_t NowMs() const override { return Clock.NowMs(); }
    void RequestFullRepaint() override { FullRepaint = true; }

    // Gives the terminal back as it was. The destructor, std::exit and the
    // fatal signals do it too; calling it twice does no harm.
    void Restore();

    // 16: sixteen colours; 8: eight colours, bright foreground in bold;
    // 0: none, brightness and reverse video only.
    int Colours() const { return ColourMode; }
    // The terminal said it holds a frame back until the frame is whole
    // (synchronized output, mode 2026): each frame is wrapped in it.
    bool SynchronizedOutput() const { return SyncOutput; }

private:
    explicit TNcursesTerminal(const TNcursesOptions& options);
    bool Start(std::string& error);
    void ArmSignals();
    std::string ClearBytes() const;
    std::string LeaveBytes() const;
    void SetUpColours();
    void PutCell(int x, int y, TScreenCell cell);
    bool UpdateSize();
    void ForgetScreen();
    void Resume();
    void WriteRaw(std::string_view bytes) const;
    bool BeginFrame();
    void EndFrame(std::string_view own);
    void TakeModeReports();

    TNcursesOptions Options;
    TSystemClock Clock;
    TKeyDecoder Decoder;
    screen* Screen = nullptr;
    void* OutFile = nullptr;  // FILE*
    void* InFile = nullptr;
    bool IsTty = false;
    termios ShellModes{};
    std::string MouseOn, MouseOff;
    std::string Unsent;   // our own bytes that wait for ncurses' to go first
    std::string Leading;  // bytes to go before the next frame (the question to the terminal)
    int FrameFd = -1;     // where ncurses writes a frame, to be sent whole; -1: straight out
    std::string Frame;    // the frame as sent, kept for its capacity
    bool SyncOutput = false;
    int Cols = 0, Lines = 0;
    int ColourMode = 0;
    bool FullRepaint = true;
    bool Shown = false;  // a grid went out
    bool InputClosed = false;
    int SeenStops = 0;         // terminal_signals::Stops() when the screen was last entered
    bool ResizedAway = false;  // resized during a stop: a Resize event is due
    enum : int { kUnknown = -1, kHidden, kUnderline, kBlock };
    int CursorShape = kUnknown;                          // as last sent
    std::string ShapeUnderline, ShapeBlock, ShapeReset;  // empty: no Ss
    bool ShapeSent = false;                              // the user's shape was changed
    TScreenBuffer Last;                                  // the grid as last sent
    std::optional<TInputEvent> Queued;
};
