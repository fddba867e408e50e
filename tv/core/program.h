// The program: the root of all views, owner of the screen grid and of the
// event loop over a terminal. TApplication is what programs derive from.
//
// A derived program overrides InitDeskTop, InitStatusLine and InitMenuBar
// and calls InitViews first thing in its constructor (Run calls it when
// nobody did). Then the globals below point at the program's parts.
#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "platform/terminal.h"
#include "tv/core/desktop.h"
#include "tv/core/group.h"
#include "tv/core/status_line_base.h"

class TProgram : public TGroup {
public:
    // Mouse auto-repeat: first after this long held, then at this interval.
    static constexpr int kAutoDelayMs = 400;
    static constexpr int kAutoRepeatMs = 50;

    explicit TProgram(TTerminal& terminal);
    ~TProgram() override;

    void InitViews();
    // Each takes the whole screen's extent and keeps the part it needs.
    virtual std::unique_ptr<TDeskTop> InitDeskTop(TRect r);
    virtual std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r);
    virtual std::unique_ptr<TView> InitMenuBar(TRect r);

    virtual void Run();
    // Queued events first; otherwise, when no input waits, Idle, then the
    // screen goes out, then the terminal is asked. The status line sees key
    // and mouse-down events before anyone else.
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    virtual void Idle();
    void HandleEvent(TEvent& event) override;
    void EventError(TEvent&) override {}
    TPalette GetPalette() const override;

    // Called when a new view is refused for want of memory.
    virtual void OutOfMemory() {}
    virtual bool LowMemory() { return false; }

    // p, or nullptr when it is refused: missing, memory low (OutOfMemory is
    // called) or not Valid(cmValid).
    template <class T>
    std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
        if (!p) return nullptr;
        if (LowMemory()) {
            p.reset();
            OutOfMemory();
            return nullptr;
        }
        if (!p->Valid(cmValid)) return nullptr;
        return p;
    }
    // The same for a view built by make(); running out of memory while it is
    // built counts as memory low.
    template <class F>
    requires std::invocable<F&>
    auto ValidView(F&& make) -> decltype(make()) {
        decltype(make()) p;
        try {
            p = make();
        } catch (const std::bad_alloc&) {
            OutOfMemory();
            return nullptr;
        }
        return ValidView(std::move(p));
    }
    // Inserts a window into the desktop when ValidView accepts it and the
    // desktop's current view lets the focus go; nullptr otherwise.
    template <class T>
    T* InsertWindow(std::unique_ptr<T> w) {
        w = ValidView(std::move(w));
        if (!w || !Desktop_ || !Desktop_->Valid(cmReleasedFocus)) return nullptr;
        return Desktop_->Insert(std::move(w));
    }
    // Runs a dialog modally in the desktop, moving data in before and out
    // after (unless cancelled); the dialog is deleted afterwards.
    template <class T>
    TCommand ExecuteDialog(std::unique_ptr<T> d, void* data = nullptr) {
        d = ValidView(std::move(d));
        if (!d || !Desktop_) return cmCancel;
        if (data) d->SetData(data);
        const TCommand c = Desktop_->ExecView(d.get());
        if (c != cmCancel && data) d->GetData(data);
        return c;
    }

    // Sends the grid to the terminal now, not only when the loop waits.
    void FlushNow();
    // The same, unless the last grid went out less than a frame ago: a long
    // operation's progress comes faster than any screen shows it. What is
    // held back goes out with the next flush of either kind.
    void FlushFrame();
    static constexpr int kFrameMs = 17;  // a 60 Hz frame, rounded up
    // A pause that takes no input.
    void Delay(int ms) { Terminal.SleepMs(ms); }
    // Takes the terminal's size again and lays everything out anew.
    void SetScreenSize();
    // Draws everything and has the terminal send every cell at the next flush.
    void RepaintAll();

    TTerminal& Terminal;
    TScreenBuffer Screen;

protected:
    TScreenBuffer* OwnScreen() override { return &Screen; }

private:
    void Translate(const TInputEvent& in, TEvent& event);

    TDeskTop* Desktop_ = nullptr;
    std::deque<TEvent> Pending;
    bool ViewsReady = false;
    std::uint8_t MouseButtons = 0;
    TPoint MouseWhere;
    std::int64_t AutoAt = 0;
    std::optional<std::int64_t> LastFlushMs;
};

class TApplication : public TProgram {
public:
    using TProgram::TProgram;
};

// The running program and its parts (nullptr when absent). Framework
// singletons, kept: there is one screen, and every view reaches these parts
// through them, as in the classic framework.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
inline TProgram* Application = nullptr;
inline TDeskTop* Desktop = nullptr;
inline TView* MenuBar = nullptr;
inline TStatusLineBase* StatusLine = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
