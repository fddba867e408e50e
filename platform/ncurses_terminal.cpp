#include "platform/ncurses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp866.h"
#include "platform/terminal_signals.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

TNcursesTerminal* gLive = nullptr;

void RestoreAtExit() {
    if (gLive) gLive->Restore();
}

// In a plain C locale ncursesw draws every non-ASCII cell blank and drops
// Cyrillic input, so fall back to C.UTF-8 when the user's locale is not UTF-8.
void UseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* set = nl_langinfo(CODESET);
    if (!set || (std::strcmp(set, "UTF-8") != 0 && std::strcmp(set, "utf8") != 0))
        std::setlocale(LC_ALL, "C.UTF-8");
}

int EscDelayFromEnvironment() {
    if (const char* s = std::getenv("ESCDELAY"); s && *s) {
        char* end = nullptr;
        const long v = std::strtol(s, &end, 10);
        if (end && *end == '\0' && v >= 0 && v <= 10000) return int(v);
    }
    return TKeyDecoder::kDefaultEscDelayMs;
}

// Terminfo's delays, written as $<5>, taken out: we write the strings
// ourselves (from signal handlers too), not through tputs.
std::string WithoutDelays(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<')
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        out += *p;
    }
    return out;
}

bool Present(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

// A capability string, or "" when the terminal has none.
std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    return Present(s) ? WithoutDelays(s) : std::string();
}

// A capability with one number filled in, or "".
std::string Capability(const char* name, int value) {
    const char* s = tigetstr(name);
    if (!Present(s)) return {};
    const char* filled = tiparm(s, value);
    return filled ? WithoutDelays(filled) : std::string();
}

// TERM as it may appear in a message: printable ASCII only.
std::string Printable(std::string_view s) {
    std::string out;
    for (const char c : s.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// curses colour numbers run black red green yellow blue magenta cyan white;
// the PC's black blue green cyan red magenta brown lightgray.
constexpr short kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr short CursesColour(int pc) { return short(kCursesOfPc[pc & 7] + ((pc & 8) ? 8 : 0)); }

struct TStyle {
    attr_t Attrs = A_NORMAL;
    short Pair = 0;
};
TStyle gStyles[256];
wchar_t gGlyphs[256];

// xterm mouse reporting: presses and releases, moves with and without a
// button held, in the SGR form (no limit on the coordinates).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// The cursor's shapes, as DECSCUSR numbers them: blinking like a PC's.
constexpr int kDecUnderline = 3, kDecBlock = 1;

// Synchronized output: a terminal that knows mode 2026 shows nothing of a
// frame until its end, so a slow link never shows half of one. Asked with
// DECRQM; the answer is CSI ? 2026 ; state $ y, 1 or 2 when it is known.
constexpr int kSyncMode = 2026;
constexpr std::string_view kAskSync = "\x1b[?2026$p";
constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";

}  // namespace

std::unique_ptr<TNcursesTerminal> TNcursesTerminal::Open(std::string& error,
                                                         const TNcursesOptions& options) {
    if (options.RealTerminal) {
        if (!isatty(options.InputFd)) {
            error = "standard input is not a terminal";
            return nullptr;
        }
        if (!isatty(options.OutputFd)) {
            error = "standard output is not a terminal";
            return nullptr;
        }
        if (gLive) {
            error = "the terminal is already in use";
            return nullptr;
        }
    }
    std::unique_ptr<TNcursesTerminal> t(new TNcursesTerminal(options));
    if (!t->Start(error)) return nullptr;
    return t;
}

TNcursesTerminal::TNcursesTerminal(const TNcursesOptions& options)
    : Options(options), Decoder(Clock, EscDelayFromEnvironment()) {}

TNcursesTerminal::~TNcursesTerminal() { Restore(); }

bool TNcursesTerminal::Start(std::string& error) {
    std::string term = Options.TermName;
    if (term.empty())
        if (const char* env = std::getenv("TERM")) term = env;
    if (term.empty()) {
        error = "TERM is not set";
        return false;
    }
    UseUtf8Locale();
    IsTty = isatty(Options.OutputFd) != 0;
    if (IsTty) tcgetattr(Options.OutputFd, &ShellModes);
    if (Options.RealTerminal && !terminal_signals::Install(error)) return false;

    // Our own copies of the descriptors: closing ncurses' files must not
    // close the caller's.
    FILE* out = fdopen(fcntl(Options.OutputFd, F_DUPFD_CLOEXEC, 3), "w");
    FILE* in = fdopen(fcntl(Options.InputFd, F_DUPFD_CLOEXEC, 3), "r");
    OutFile = out;
    InFile = in;
    if (!out || !in) {
        error = "cannot open the terminal";
        Restore();
        return false;
    }
    use_tioctl(TRUE);  // the terminal's own size before stale LINES and COLUMNS
    Screen = newterm(term.c_str(), out, in);
    if (!Screen) {
        error = "terminal type '" + Printable(term) + "' is not usable";
        Restore();
        return false;
    }
    set_term(Screen);
    if (Capability("cup").empty()) {
        error = "terminal type '" + Printable(term) + "' cannot place the cursor";
        Restore();
        return false;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(Decoder.EscDelayMs());
    typeahead(-1);  // input is ours: ncurses must not cut updates short for it
    scrollok(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    SetUpColours();

    for (int c = 0; c < 256; ++c) {
        const wchar_t g = wchar_t(cp866::ToGlyph(static_cast<unsigned char>(c)));
        gGlyphs[c] = wcwidth(g) == 1 ? g : L'?';
    }

    // Where terminfo can set the cursor's shape, the two shapes and the way
    // back to the user's own; elsewhere the visibility strings stand in.
    ShapeUnderline = Capability("Ss", kDecUnderline);
    ShapeBlock = Capability("Ss", kDecBlock);
    ShapeReset = Capability("Se");
    if (ShapeReset.empty()) ShapeReset = Capability("Ss", 0);
    if (ShapeUnderline.empty() || ShapeBlock.empty()) {
        ShapeUnderline.clear();
        ShapeBlock.clear();
    }

    if (!Capability("kmous").empty()) {
        MouseOn = kMouseOn;
        MouseOff = kMouseOff;
    }
    if (IsTty) {
        UpdateSize();
    } else {
        resizeterm(std::max(1, Options.Rows), std::max(1, Options.Columns));
    }
    Cols = COLS;
    Lines = LINES;
    Last = TScreenBuffer();
    FullRepaint = true;

    if (Options.RealTerminal) {
        ArmSignals();
        SeenStops = terminal_signals::Stops();
        gLive = this;
        static bool registered = false;
        if (!registered) registered = std::atexit(RestoreAtExit) == 0;
    }
    Unsent = MouseOn;  // after ncurses' own start-up strings
    if (Options.CollectFrames) FrameFd = memfd_create("hobgears-frame", MFD_CLOEXEC);
    // The answer comes in with the input whenever it comes: nothing waits
    // for it, and until it is in, frames go out unwrapped. Asked before the
    // first frame clears the screen, so that a terminal which shows the
    // question as text (an old console) shows it for no time.
    if (IsTty) Leading = kAskSync;
    return true;
}

void TNcursesTerminal::ArmSignals() {
    terminal_signals::Reassert();
    // What the signal handlers write to give the terminal back, and the
    // modes to set again after a stop.
    const std::string leave =
        LeaveBytes() + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
    termios program{};
    tcgetattr(Options.OutputFd, &program);
    terminal_signals::Arm(Options.OutputFd, leave, ShellModes, program);
}

std::string TNcursesTerminal::ClearBytes() const {
    // The screen is cleared before the terminal leaves it: tmux lets the
    // top lines of an alternate screen that was resized show through on the
    // main one, and a console without an alternate screen keeps them all.
    return MouseOff + Capability("sgr0") + Capability("clear");
}

std::string TNcursesTerminal::LeaveBytes() const {
    // A frame cut short by a signal would keep a synchronizing terminal
    // waiting for its end. The user's cursor shape back, but only where we
    // changed it.
    return std::string(SyncOutput ? kSyncEnd : "") + ClearBytes() +
           (ShapeSent ? ShapeReset : std::string());
}

void TNcursesTerminal::SetUpColours() {
    ColourMode = 0;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256)
            ColourMode = 16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64)
            ColourMode = 8;
    }
    // Pair 0 cannot be redefined everywhere; making it the PC's default
    // (lightgray on black) lets every attribute byte a have pair a ^ 0x07.
    if (ColourMode) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 0x0F, bg = a >> 4;
        TStyle s;
        if (ColourMode == 16) {
            s.Pair = short(a ^ 0x07);
            if (s.Pair) init_pair(s.Pair, CursesColour(fg), CursesColour(bg));
        } else if (ColourMode == 8) {
            // Bright backgrounds are lost: blinking would be worse.
            s.Pair = short(((bg & 7) << 3 | (fg & 7)) ^ 0x07);
            if (s.Pair) init_pair(s.Pair, CursesColour(fg & 7), CursesColour(bg & 7));
            if (fg & 8) s.Attrs |= A_BOLD;
        } else {
            if (bg == 7 || bg >= 8) s.Attrs |= A_REVERSE;
            if (fg & 8) s.Attrs |= A_BOLD;
        }
        gStyles[a] = s;
    }
}

void TNcursesTerminal::WriteRaw(std::string_view bytes) const {
    // Straight to the terminal: only called when ncurses has nothing of its
    // own waiting (every doupdate sends all it has).
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = write(Options.OutputFd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= std::size_t(w);
    }
}

void TNcursesTerminal::Restore() {
    if (gLive == this) {
        terminal_signals::Disarm();
        gLive = nullptr;
    }
    if (Screen) {
        if (Shown) WriteRaw(LeaveBytes());
        set_term(Screen);
        endwin();
        delscreen(Screen);
        Screen = nullptr;
    }
    if (OutFile) std::fclose(static_cast<FILE*>(OutFile));
    if (InFile) std::fclose(static_cast<FILE*>(InFile));
    OutFile = InFile = nullptr;
    if (FrameFd >= 0) close(FrameFd);
    FrameFd = -1;
    if (IsTty) tcsetattr(Options.OutputFd, TCSADRAIN, &ShellModes);
    IsTty = false;
    if (Options.RealTerminal) terminal_signals::Uninstall();
}

void TNcursesTerminal::PutCell(int x, int y, TScreenCell cell) {
    const TStyle& s = gStyles[cell.Attr];
    const wchar_t text[2] = {gGlyphs[cell.Char], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, s.Attrs, s.Pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
}

void TNcursesTerminal::Flush(const TScreenBuffer& grid, bool cursorVisible, int cursorX,
                             int cursorY, bool cursorInsert) {
    if (!Screen) return;
    const terminal_signals::THeldStop hold;
    // Back from a stop before the loop heard of it (a program busy between
    // two polls): the screen is entered first, not painted over the shell's.
    if (gLive == this && terminal_signals::Stops() != SeenStops) Resume();
    const int w = std::min(grid.Width, Cols), h = std::min(grid.Height, Lines);
    const bool full = FullRepaint || Last.Width != grid.Width || Last.Height != grid.Height;
    if (full) {
        // Everything again: the terminal's screen is cleared and redrawn.
        werase(stdscr);
        clearok(curscr, TRUE);
        Last = grid;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TScreenCell cell = grid.At(x, y);
            TScreenCell& last = Last.At(x, y);
            if (full || !(cell == last)) {
                PutCell(x, y, cell);
                last = cell;
            }
        }
    FullRepaint = false;

    const bool show =
        cursorVisible && cursorX >= 0 && cursorY >= 0 && cursorX < Cols && cursorY < Lines;
    const bool collecting = BeginFrame();
    // Inserting: an underline; overwriting (sfCursorIns): a block.
    const int shape = show ? (cursorInsert ? kBlock : kUnderline) : kHidden;
    const std::string* shapeBytes = nullptr;
    if (shape != CursorShape) {
        if (ShapeBlock.empty()) {
            // Only cvvis: a "very visible" cursor, a block on some consoles.
            int visibility = shape == kHidden ? 0 : shape == kBlock ? 2 : 1;
            if (curs_set(visibility) == ERR && visibility == 2) curs_set(visibility = 1);
        } else if (shape == kHidden) {
            curs_set(0);
        } else {
            // Shown by cnorm, which in xterm also stops the blinking: the
            // shape goes after it.
            if (CursorShape == kHidden || CursorShape == kUnknown) curs_set(1);
            shapeBytes = shape == kBlock ? &ShapeBlock : &ShapeUnderline;
        }
        CursorShape = shape;
    }
    if (show) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, cursorY, cursorX);
    } else {
        leaveok(stdscr, TRUE);  // no cursor: spare the move back to it
    }
    wnoutrefresh(stdscr);
    doupdate();
    Shown = true;
    std::string own = std::move(Unsent);
    Unsent.clear();
    if (shapeBytes) own += *shapeBytes;
    if (collecting) {
        EndFrame(own);
    } else {
        WriteRaw(own);
    }
    if (shapeBytes && !ShapeSent) {
        ShapeSent = true;
        if (gLive == this) ArmSignals();  // a stop or a kill must put it back too
    }
}

bool TNcursesTerminal::BeginFrame() {
    // ncurses writes from a buffer of its own, flushed in pieces (a dozen
    // for a page of a list): for one frame its descriptor stands for the
    // frame's memory file, and the whole goes out in one write at the end.
    if (FrameFd >= 0 && dup3(FrameFd, fileno(static_cast<FILE*>(OutFile)), O_CLOEXEC) >= 0)
        return true;
    // Without one, ncurses writes as it goes, and unwrapped: wrapping would
    // cost two sequences for every frame, one that changed nothing too.
    WriteRaw(Leading);
    Leading.clear();
    return false;
}

void TNcursesTerminal::EndFrame(std::string_view own) {
    const off_t length = lseek(FrameFd, 0, SEEK_CUR);
    dup3(Options.OutputFd, fileno(static_cast<FILE*>(OutFile)), O_CLOEXEC);
    Frame.assign(Leading);
    Leading.clear();
    const std::size_t lead = Frame.size();
    if (SyncOutput) Frame += kSyncBegin;
    const std::size_t head = Frame.size();
    Frame.resize(head + std::size_t(std::max<off_t>(0, length)));
    std::size_t got = 0;
    while (head + got < Frame.size()) {
        const ssize_t n =
            pread(FrameFd, Frame.data() + head + got, Frame.size() - head - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    Frame.resize(head + got);
    lseek(FrameFd, 0, SEEK_SET);
    Frame += own;
    if (Frame.size() == head) {
        Frame.resize(lead);  // nothing changed: nothing to wrap
    } else if (SyncOutput) {
        Frame += kSyncEnd;
    }
    WriteRaw(Frame);
}

void TNcursesTerminal::TakeModeReports() {
    while (const auto r = Decoder.NextModeReport())
        if (r->Mode == kSyncMode && (r->State == 1 || r->State == 2) && !SyncOutput) {
            SyncOutput = true;
            if (gLive == this) ArmSignals();  // a kill in the middle of a frame must end it
        }
}

bool TNcursesTerminal::UpdateSize() {
    winsize ws{};
    if (ioctl(Options.OutputFd, TIOCGWINSZ, &ws) != 0) return false;
    // A terminal may say 0 x 0 (a serial line, a pty nobody sized): ncurses
    // gets at least one cell.
    const int rows = std::max(1, int(ws.ws_row)), cols = std::max(1, int(ws.ws_col));
    if (rows == LINES && cols == COLS && rows == Lines && cols == Cols) return false;
    resizeterm(rows, cols);
    Cols = COLS;
    Lines = LINES;
    FullRepaint = true;
    return true;
}

void TNcursesTerminal::ForgetScreen() {
    // The signal handler has already given the terminal back, and the shell
    // may have written since. ncurses' own endwin would now leave the
    // alternate screen a second time, which puts the cursor back where the
    // program first started: so it writes into /dev/null instead.
    FILE* out = static_cast<FILE*>(OutFile);
    const int fd = fileno(out);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || dup3(null, fd, O_CLOEXEC) < 0) {
        if (null >= 0) close(null);
        endwin();
        return;
    }
    endwin();
    std::fflush(out);
    dup3(Options.OutputFd, fd, O_CLOEXEC);
    close(null);
}

void TNcursesTerminal::Resume() {
    // Back from our own stop: the next refresh enters the screen from where
    // the shell left the cursor, sets the program's modes again and repaints
    // from scratch.
    const terminal_signals::THeldStop hold;
    SeenStops = terminal_signals::Stops();
    ForgetScreen();
    Decoder.Reset();
    const bool resized = UpdateSize();
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    FullRepaint = resized;  // otherwise the terminal holds the last grid again
    ResizedAway |= resized;
    // endwin switched the keypad's application mode off, and only ncurses'
    // own input (which we do not use) would switch it on again.
    keypad(stdscr, TRUE);
    WriteRaw(MouseOn);
    CursorShape = kUnknown;  // the user's shape was put back for the stop
    if (gLive == this) ArmSignals();
}

std::optional<TInputEvent> TNcursesTerminal::Poll(int timeoutMs) {
    if (Queued) {
        const TInputEvent e = *Queued;
        Queued.reset();
        return e;
    }
    if (auto e = Decoder.Next()) return e;
    if (!Screen) return std::nullopt;
    const std::int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
    for (;;) {
        const std::int64_t now = NowMs();
        std::int64_t wait = timeoutMs < 0 ? -1 : std::max<std::int64_t>(0, deadline - now);
        if (const auto d = Decoder.Deadline()) {
            const std::int64_t untilSettled = std::max<std::int64_t>(0, *d - now);
            wait = wait < 0 ? untilSettled : std::min(wait, untilSettled);
        }
        pollfd fds[2] = {{InputClosed ? -1 : Options.InputFd, POLLIN, 0},
                         {terminal_signals::WakeFd(), POLLIN, 0}};
        const int r = poll(fds, 2, int(std::min<std::int64_t>(wait, INT_MAX)));
        if (r < 0 && errno != EINTR) return std::nullopt;
        bool resized = false, resumed = false, continued = false;
        if (r > 0 && (fds[1].revents & POLLIN)) {
            char buf[64];
            ssize_t n;
            while ((n = read(fds[1].fd, buf, sizeof buf)) > 0)
                for (ssize_t i = 0; i < n; ++i) {
                    resized |= buf[i] == terminal_signals::kResized;
                    resumed |= buf[i] == terminal_signals::kResumed;
                    continued |= buf[i] == terminal_signals::kContinued;
                }
        }
        if (resumed) {
            if (terminal_signals::Stops() != SeenStops) Resume();
            if (ResizedAway) {
                ResizedAway = false;
                Queued = TInputEvent{.Kind = TInputKind::Resize};
            }
            return TInputEvent{.Kind = TInputKind::Redraw};
        }
        if (continued) {
            // Stopped by someone else: still on our screen, which others may
            // have written over.
            FullRepaint = true;
            if (UpdateSize()) Queued = TInputEvent{.Kind = TInputKind::Resize};
            return TInputEvent{.Kind = TInputKind::Redraw};
        }
        if (resized && UpdateSize()) return TInputEvent{.Kind = TInputKind::Resize};
        if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t n = read(Options.InputFd, buf, sizeof buf);
            if (n > 0) {
                Decoder.Feed({buf, std::size_t(n)});
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                // The terminal is gone (its hang-up signal does the rest);
                // reading on would spin.
                InputClosed = true;
            }
        }
        Decoder.Tick();
        TakeModeReports();
        if (auto e = Decoder.Next()) return e;
        if (timeoutMs >= 0 && NowMs() >= deadline) return std::nullopt;
    }
}
