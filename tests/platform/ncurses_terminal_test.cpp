#include "platform/ncurses_terminal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/cp866.h"
#include "platform/key_codes.h"
#include "tests/support/list_screen.h"

// ncurses keeps a small block of every newterm call to itself for good
// (its "pre-screen"); that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }

namespace {

// A file the terminal writes into, read back piece by piece.
class TCapture {
public:
    TCapture() : File(std::tmpfile()) {}
    ~TCapture() { std::fclose(File); }
    int Fd() const { return fileno(File); }
    std::string NewBytes() {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = pread(Fd(), buf, sizeof buf, off_t(Seen))) > 0) {
            out.append(buf, std::size_t(n));
            Seen += std::size_t(n);
        }
        return out;
    }

private:
    std::FILE* File;
    std::size_t Seen = 0;
};

std::unique_ptr<TNcursesTerminal> OpenOnFile(const TCapture& capture, const std::string& term, int cols, int rows,
                                             std::string* error = nullptr) {
    TNcursesOptions o;
    o.InputFd = o.OutputFd = capture.Fd();
    o.TermName = term;
    o.RealTerminal = false;
    o.Columns = cols;
    o.Rows = rows;
    std::string e;
    auto t = TNcursesTerminal::Open(e, o);
    if (error) *error = e;
    return t;
}

bool Has(const std::string& haystack, std::string_view needle) { return haystack.find(needle) != std::string::npos; }

TEST(NcursesTerminal, DrawsGlyphsInPcColoursAndSendsOnlyWhatChanged) {
    TCapture out;
    auto t = OpenOnFile(out, "xterm-256color", 10, 3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Colours(), 16);
    EXPECT_EQ(t->Width(), 10);
    EXPECT_EQ(t->Height(), 3);

    TScreenBuffer g(10, 3);
    PutText(g, 0, 0, "Мод╔═╗☺⌂"_cp, 0x1E);  // yellow on blue
    PutText(g, 9, 2, "Z", 0x4F);            // white on red, in the last cell
    t->Flush(g, false, 0, 0, true);
    std::string s = out.NewBytes();
    EXPECT_TRUE(Has(s, "Мод╔═╗☺⌂")) << testing::PrintToString(s);
    // PC blue and red are curses' 4 and 1; bright colours 8-15.
    EXPECT_TRUE(Has(s, "\x1b[93m\x1b[44m")) << testing::PrintToString(s);
    EXPECT_TRUE(Has(s, "\x1b[97m\x1b[41mZ")) << testing::PrintToString(s);

    g.At(3, 1) = {'Q', 0x07};
    t->Flush(g, false, 0, 0, true);
    s = out.NewBytes();
    EXPECT_TRUE(Has(s, "Q"));
    EXPECT_LT(s.size(), 20u) << testing::PrintToString(s);

    t->Flush(g, false, 0, 0, true);
    EXPECT_EQ(out.NewBytes(), "");

    t->RequestFullRepaint();
    t->Flush(g, false, 0, 0, true);
    s = out.NewBytes();
    EXPECT_TRUE(Has(s, "\x1b[2J") && Has(s, "Мод╔═╗☺⌂")) << testing::PrintToString(s);

    // Given back: mouse reporting off, the screen cleared, the main screen back.
    t->Restore();
    s = out.NewBytes();
    EXPECT_TRUE(Has(s, "\x1b[?1000l")) << testing::PrintToString(s);
    EXPECT_TRUE(Has(s, "\x1b[H\x1b[2J")) << testing::PrintToString(s);
    EXPECT_TRUE(Has(s, "\x1b[?1049l")) << testing::PrintToString(s);
    t->Restore();
    EXPECT_EQ(out.NewBytes(), "");
}

// Inserting: an underline; overwriting: a block. With Ss (DECSCUSR) the
// terminal is told the shape, and Se gives the user's back at the end, but
// only when it was changed; elsewhere cnorm and cvvis stand in.
TEST(NcursesTerminal, CursorShapesFollowTheTerminalsCapabilities) {
    struct TCase {
        const char* Term;
        std::string Show, Insert, Overwrite, Hide, Reset;
    };
    const TCase cases[] = {
        {"xterm-256color", "\x1b[?12l\x1b[?25h", "\x1b[3 q", "\x1b[1 q", "\x1b[?25l", "\x1b[2 q"},
        {"tmux-256color", "\x1b[34h\x1b[?25h", "\x1b[3 q", "\x1b[1 q", "\x1b[?25l", "\x1b[2 q"},
        {"screen", "", "\x1b[34h\x1b[?25h", "\x1b[34l", "\x1b[?25l", ""},
        {"linux", "", "\x1b[?25h\x1b[?0c", "\x1b[?25h\x1b[?8c", "\x1b[?25l\x1b[?1c", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Term);
        TCapture out;
        auto t = OpenOnFile(out, c.Term, 10, 3);
        ASSERT_TRUE(t);
        TScreenBuffer g(10, 3);
        t->Flush(g, false, 0, 0, false);
        out.NewBytes();

        t->Flush(g, true, 2, 1, false);
        std::string s = out.NewBytes();
        EXPECT_TRUE(Has(s, c.Insert)) << testing::PrintToString(s);
        // cnorm stops xterm's blinking: the shape must come after it.
        if (!c.Show.empty()) {
            EXPECT_LT(s.find(c.Show), s.find(c.Insert)) << testing::PrintToString(s);
        }
        t->Flush(g, true, 3, 1, true);
        s = out.NewBytes();
        EXPECT_TRUE(Has(s, c.Overwrite)) << testing::PrintToString(s);
        EXPECT_FALSE(Has(s, c.Insert)) << testing::PrintToString(s);
        t->Flush(g, true, 4, 1, true);
        EXPECT_FALSE(Has(out.NewBytes(), c.Overwrite));
        t->Flush(g, false, 4, 1, true);
        EXPECT_TRUE(Has(out.NewBytes(), c.Hide));
        // Shown again after hiding: visible and the shape set once more.
        t->Flush(g, true, 4, 1, true);
        s = out.NewBytes();
        EXPECT_TRUE(Has(s, c.Overwrite)) << testing::PrintToString(s);
        if (!c.Show.empty()) {
            EXPECT_LT(s.find(c.Show), s.find(c.Overwrite)) << testing::PrintToString(s);
        }
        t->Restore();
        s = out.NewBytes();
        if (c.Reset.empty()) {
            EXPECT_FALSE(Has(s, " q")) << testing::PrintToString(s);
        } else {
            EXPECT_TRUE(Has(s, c.Reset)) << testing::PrintToString(s);
        }

        // A program that never showed its cursor leaves the user's shape be.
        TCapture untouched;
        t = OpenOnFile(untouched, c.Term, 10, 3);
        ASSERT_TRUE(t);
        t->Flush(g, false, 0, 0, false);
        t->Restore();
        EXPECT_FALSE(Has(untouched.NewBytes(), " q"));
    }
}

TEST(NcursesTerminal, FallsBackToEightColoursWithBoldOrToNone) {
    struct TCase {
        const char* Term;
        int Colours;
        std::vector<std::string> Expected;  // for bright yellow on blue
    };
    const TCase cases[] = {
        {"xterm", 8, {"\x1b[0;1m", "\x1b[33m\x1b[44m"}},
        {"linux", 8, {"1m", "\x1b[33m\x1b[44m"}},
        {"vt100", 0, {"\x1b[0;1m"}},
    };
    for (const TCase& c : cases) {
        TCapture out;
        auto t = OpenOnFile(out, c.Term, 4, 1);
        ASSERT_TRUE(t) << c.Term;
        EXPECT_EQ(t->Colours(), c.Colours) << c.Term;
        TScreenBuffer g(4, 1);
        PutText(g, 0, 0, "Мо"_cp, 0x1E);
        t->Flush(g, false, 0, 0, true);
        const std::string s = out.NewBytes();
        EXPECT_TRUE(Has(s, "Мо")) << c.Term;
        for (const std::string& e : c.Expected) EXPECT_TRUE(Has(s, e)) << c.Term << ": " << testing::PrintToString(s);
        // Delays in the terminal's strings are not written out as text.
        t->Restore();
        EXPECT_FALSE(Has(out.NewBytes(), "$<")) << c.Term;
    }
}

TEST(NcursesTerminal, OpenGivesAOneLineReasonInsteadOfExiting) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    struct TCase {
        int In, Out;
        std::string Term;
        bool Real;
        std::string Error;
    };
    TCapture file;
    const TCase cases[] = {
        {p[0], slave, "xterm", true, "standard input is not a terminal"},
        {slave, p[1], "xterm", true, "standard output is not a terminal"},
        {file.Fd(), file.Fd(), "no-such-terminal", false, "terminal type 'no-such-terminal' is not usable"},
        {file.Fd(), file.Fd(), "\x1b]0;x\x07", false, "terminal type '?]0;x?' is not usable"},
        {file.Fd(), file.Fd(), "dumb", false, "terminal type 'dumb' cannot place the cursor"},
    };
    for (const TCase& c : cases) {
        TNcursesOptions o;
        o.InputFd = c.In;
        o.OutputFd = c.Out;
        o.TermName = c.Term;
        o.RealTerminal = c.Real;
        std::string error;
        EXPECT_EQ(TNcursesTerminal::Open(error, o), nullptr);
        EXPECT_EQ(error, c.Error);
    }
    for (int fd : {p[0], p[1], master, slave}) close(fd);
}

TEST(NcursesTerminal, NoSizeCrashes) {
    struct TCase {
        int ScreenCols, ScreenRows, GridCols, GridRows;
    };
    const TCase cases[] = {{80, 25, 0, 0},     {1, 1, 80, 25},     {1, 1, 1, 1},
                           {80, 25, 300, 100}, {300, 100, 80, 25}, {300, 100, 300, 100}};
    for (const TCase& c : cases) {
        TCapture out;
        auto t = OpenOnFile(out, "xterm-256color", c.ScreenCols, c.ScreenRows);
        ASSERT_TRUE(t);
        TScreenBuffer g(c.GridCols, c.GridRows);
        for (auto& cell : g.Cells) cell = {0xB0, 0x71};
        t->Flush(g, true, c.GridCols - 1, c.GridRows - 1, true);
        g.Resize(c.GridRows, c.GridCols);  // and the other way round
        t->Flush(g, true, 5, 5, false);
        if (c.GridCols && c.GridRows) {
            EXPECT_TRUE(Has(out.NewBytes(), "░"));
        }
    }
}

TEST(NcursesTerminal, MovingTheFocusedLineOfAListSendsFewBytes) {
    for (const char* term : {"xterm-256color", "tmux-256color", "screen"}) {
        TCapture out;
        auto t = OpenOnFile(out, term, 80, 25);
        ASSERT_TRUE(t);
        t->Flush(ListScreen(5), false, 0, 0, true);
        const std::size_t fullPaint = out.NewBytes().size();
        t->Flush(ListScreen(6), false, 0, 0, true);
        const std::string move = out.NewBytes();
        EXPECT_LT(move.size(), 400u) << term << ": " << testing::PrintToString(move);
        std::printf("%s: full paint %zu bytes, one-line move %zu bytes\n", term, fullPaint, move.size());
    }
}

// The system calls a writer sleeps in while its terminal takes nothing.
bool WaitsToWrite(long call) {
#ifdef SYS_poll  // not on every architecture, unlike ppoll and pselect6
    if (call == SYS_poll || call == SYS_select) return true;
#endif
    return call == SYS_write || call == SYS_writev || call == SYS_ppoll || call == SYS_pselect6;
}

// A child process on a pseudo-terminal of its own, as a program started
// from a shell: the pty is its controlling terminal, stdin and stdout.
class TPtyChild {
public:
    explicit TPtyChild(const std::function<int(FILE* report)>& body) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        int slave = -1;
        if (openpty(&Master, &slave, nullptr, nullptr, &ws) != 0) return;
        int p[2];
        if (pipe(p) != 0) return;
        std::fflush(nullptr);
        Pid = fork();
        if (Pid == 0) {
            close(Master);
            close(p[0]);
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            close(slave);
            setenv("TERM", "xterm-256color", 1);
            FILE* report = fdopen(p[1], "w");
            setvbuf(report, nullptr, _IOLBF, 0);
            _exit(body(report));
        }
        close(slave);
        close(p[1]);
        Report = p[0];
        Reader = std::thread([this] {
            char buf[4096];
            ssize_t n;
            for (;;) {
                while (Held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                n = read(Master, buf, sizeof buf);
                if (n > 0)
                    Output.append(buf, std::size_t(n));
                else if (n == 0 || errno != EINTR)
                    break;
            }
        });
    }
    ~TPtyChild() {
        if (Pid > 0 && !Reaped) {
            kill(Pid, SIGKILL);
            Wait();
        }
        if (Reader.joinable()) Reader.join();
        if (Report >= 0) close(Report);
        if (Master >= 0) close(Master);
    }

    bool Started() const { return Pid > 0; }

    // The child's next report line; "" when none came within 10 s.
    std::string Line() {
        std::string line;
        for (;;) {
            pollfd pfd{Report, POLLIN, 0};
            if (poll(&pfd, 1, 10000) <= 0) return line;
            char c;
            if (read(Report, &c, 1) != 1 || c == '\n') return line;
            line += c;
        }
    }
    // A terminal that stops taking output (slow, or a full buffer) and
    // takes it again.
    void Hold() { Held = true; }
    void Release() { Held = false; }
    // Whether the child comes to sleep in write(2) within 10 s, as it does
    // once the held terminal's buffer is full (or in poll(2), for a writer
    // that waits until the terminal takes more).
    bool BlockedWriting() const {
        const std::string proc = "/proc/" + std::to_string(Pid);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            long call = -1;
            std::ifstream(proc + "/syscall") >> call;  // "running" when it runs
            std::string stat;
            std::getline(std::ifstream(proc + "/stat"), stat);
            const std::size_t name = stat.rfind(')');
            const bool sleeping = name != std::string::npos && stat.compare(name, 3, ") S") == 0;
            if (WaitsToWrite(call) && sleeping) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    pid_t ChildPid() const { return Pid; }
    void Continue() {
        // Waits for the child to stop, then lets it go on.
        int status = 0;
        while (waitpid(Pid, &status, WUNTRACED) < 0 && errno == EINTR) {}
        kill(Pid, SIGCONT);
    }
    void Send(std::string_view bytes) { ASSERT_EQ(write(Master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void Resize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = std::uint16_t(cols);
        ws.ws_row = std::uint16_t(rows);
        ioctl(Master, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH
    }
    // The wait status; all the child's output is in Output afterwards.
    int Wait() {
        int status = 0;
        while (waitpid(Pid, &status, 0) < 0 && errno == EINTR) {}
        Reaped = true;
        if (Reader.joinable()) Reader.join();
        return status;
    }

    std::string Output;

private:
    pid_t Pid = -1;
    int Master = -1;
    int Report = -1;
    bool Reaped = false;
    std::atomic<bool> Held{false};
    std::thread Reader;
};

std::string DescribeEvent(const TInputEvent& e) {
    char buf[64];
    switch (e.Kind) {
        case TInputKind::Key: std::snprintf(buf, sizeof buf, "key %04X", e.KeyCode); break;
        case TInputKind::MouseDown: std::snprintf(buf, sizeof buf, "down %u %d,%d", e.Buttons, e.X, e.Y); break;
        case TInputKind::Resize: std::snprintf(buf, sizeof buf, "resize"); break;
        case TInputKind::Redraw: std::snprintf(buf, sizeof buf, "redraw"); break;
        default: std::snprintf(buf, sizeof buf, "other %d", int(e.Kind)); break;
    }
    return buf;
}

// The child opens the terminal, draws a marker, and reports.
std::unique_ptr<TNcursesTerminal> OpenAndDraw(FILE* report) {
    std::string error;
    auto t = TNcursesTerminal::Open(error);
    if (!t) {
        std::fprintf(report, "error %s\n", error.c_str());
        return nullptr;
    }
    TScreenBuffer g(t->Width(), t->Height());
    PutText(g, 0, 0, "MARKER", 0x1E);
    t->Flush(g, false, 0, 0, true);
    std::fprintf(report, "ready %dx%d\n", t->Width(), t->Height());
    return t;
}

bool Restored(const std::string& output) {
    const std::size_t marker = output.find("MARKER");
    return marker != std::string::npos && output.find("\x1b[?1000l", marker) != std::string::npos &&
           output.find("\x1b[?1049l", marker) != std::string::npos;
}

TEST(NcursesTerminalOnPty, KeysMouseAndResizeArriveAsEventsAndTheModesComeBack) {
    TPtyChild child([](FILE* report) {
        termios before{};
        tcgetattr(0, &before);
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        for (int i = 0; i < 6; ++i) {
            const auto e = t->Poll(10000);
            if (!e) break;
            std::fprintf(report, "%s", DescribeEvent(*e).c_str());
            if (e->Kind == TInputKind::Resize) std::fprintf(report, " %dx%d", t->Width(), t->Height());
            std::fprintf(report, "\n");
        }
        t.reset();
        termios after{};
        tcgetattr(0, &after);
        std::fprintf(report, "modes %s\n",
                     before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag ? "same" : "changed");
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    child.Send("\x1b[1;5A");
    EXPECT_EQ(child.Line(), "key 8D00");
    child.Send("\x1b");  // a lone Esc, settled by the delay
    EXPECT_EQ(child.Line(), "key 011B");
    child.Send("в");
    EXPECT_EQ(child.Line(), "key 20A2");
    child.Send("\x1b[<0;10;5M");
    EXPECT_EQ(child.Line(), "down 1 9,4");
    child.Resize(100, 30);
    EXPECT_EQ(child.Line(), "resize 100x30");
    child.Send("\x1b[15;5~");
    EXPECT_EQ(child.Line(), "key 6200");
    EXPECT_EQ(child.Line(), "modes same");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Restored(child.Output)) << testing::PrintToString(child.Output);
}

// Every signal whose default action ends the process.
TEST(NcursesTerminalOnPty, FatalSignalsRestoreTheTerminalAndStillKill) {
    const int signals[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT,   SIGSEGV,  SIGBUS,       SIGFPE,  SIGILL,
                           SIGABRT, SIGTRAP, SIGSYS, SIGUSR1,   SIGUSR2,  SIGALRM,      SIGXCPU, SIGVTALRM,
                           SIGPROF, SIGIO,   SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
    for (const int sig : signals) {
        TPtyChild child([sig](FILE* report) {
            signal(sig, SIG_DFL);  // not as the test runner left it
            auto t = OpenAndDraw(report);
            if (!t) return 1;
            raise(sig);
            std::fprintf(report, "survived\n");
            return 0;
        });
        ASSERT_TRUE(child.Started());
        EXPECT_EQ(child.Line(), "ready 80x25");
        EXPECT_EQ(child.Line(), "") << strsignal(sig);
        const int status = child.Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << " status " << status;
        EXPECT_TRUE(Restored(child.Output)) << strsignal(sig) << ": " << testing::PrintToString(child.Output);
    }
}

// A write to a pipe nobody reads, or past the file-size limit, fails with
// an error the program reports, instead of killing it with the screen on.
TEST(NcursesTerminalOnPty, WriteSignalsAreIgnoredAndTheWritesFail) {
    TPtyChild child([](FILE* report) {
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        raise(SIGPIPE);
        raise(SIGXFSZ);
        int p[2];
        if (pipe(p) != 0) return 1;
        close(p[0]);
        const bool pipeFailed = write(p[1], "x", 1) < 0 && errno == EPIPE;
        FILE* file = std::tmpfile();
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        const bool fileFailed = file && write(fileno(file), "x", 1) < 0 && errno == EFBIG;
        std::fprintf(report, "%s %s\n", pipeFailed ? "EPIPE" : "pipe?", fileFailed ? "EFBIG" : "file?");
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    EXPECT_EQ(child.Line(), "EPIPE EFBIG");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Restored(child.Output)) << testing::PrintToString(child.Output);
}

TEST(NcursesTerminalOnPty, ExitRestoresTheTerminal) {
    TPtyChild child([](FILE* report) {
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        std::exit(3);  // the terminal object is never destroyed
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_TRUE(Restored(child.Output)) << testing::PrintToString(child.Output);
}

TEST(NcursesTerminalOnPty, AStopGivesTheTerminalBackAndTheReturnTakesItAgainFromScratch) {
    TPtyChild child([](FILE* report) {
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        TScreenBuffer g(t->Width(), t->Height());
        PutText(g, 0, 0, "MARKER", 0x1E);
        t->Flush(g, true, 3, 4, false);  // an underline cursor
        // The child's process group is orphaned, so the stop itself is
        // refused; the terminal is given back and taken again all the same.
        raise(SIGTSTP);
        auto e = t->Poll(10000);
        std::fprintf(report, "%s\n", e ? DescribeEvent(*e).c_str() : "nothing");
        t->Flush(g, true, 3, 4, false);
        // And once more: the handler is still there after the first return.
        raise(SIGTSTP);
        e = t->Poll(10000);
        std::fprintf(report, "%s\n", e ? DescribeEvent(*e).c_str() : "nothing");
        // A stop that was not ours: the screen was never left, only repainted.
        raise(SIGSTOP);
        e = t->Poll(10000);
        std::fprintf(report, "%s\n", e ? DescribeEvent(*e).c_str() : "nothing");
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    EXPECT_EQ(child.Line(), "redraw");
    EXPECT_EQ(child.Line(), "redraw");
    child.Continue();
    EXPECT_EQ(child.Line(), "redraw");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string& o = child.Output;
    const std::string leave = "\x1b[2 q\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t";
    // Left with the user's cursor shape, keypad mode off and the main screen
    // back, then nothing more until the screen is entered again: leaving it
    // a second time would put the cursor back where the program started.
    const std::size_t left = o.find(leave, o.find("\x1b[3 q"));
    ASSERT_NE(left, std::string::npos) << testing::PrintToString(o);
    const std::size_t back = o.find("\x1b[?1049h", left);
    ASSERT_NE(back, std::string::npos) << testing::PrintToString(o);
    EXPECT_EQ(o.substr(left + leave.size(), back - left - leave.size()), "");
    // Back: keypad mode on, the mouse, the whole screen and the cursor's shape.
    const std::size_t keypad = o.find("\x1b[?1h\x1b=", back);
    EXPECT_NE(keypad, std::string::npos) << testing::PrintToString(o.substr(back));
    EXPECT_NE(o.find("\x1b[?1000h", back), std::string::npos);
    EXPECT_NE(o.find("MARKER", back), std::string::npos);
    EXPECT_NE(o.find("\x1b[3 q", back), std::string::npos);
    // The second stop alike, and the plain continue leaves nothing.
    const std::size_t second = o.find(leave, back);
    ASSERT_NE(second, std::string::npos) << testing::PrintToString(o.substr(back));
    const std::size_t backAgain = o.find("\x1b[?1049h", second);
    ASSERT_NE(backAgain, std::string::npos);
    EXPECT_EQ(o.find("\x1b[?1049l", second + leave.size()), o.rfind("\x1b[?1049l"));
}

TEST(NcursesTerminalOnPty, AStopInTheMiddleOfAPaintWaitsForItsEndAndTheNextPaintEntersTheScreenFirst) {
    TPtyChild child([](FILE* report) {
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        std::fprintf(report, "painting\n");
        // Full repaints in every colour: far more than the terminal's buffer
        // holds while nobody reads it, so the stop comes in the middle of one.
        TScreenBuffer g(t->Width(), t->Height());
        for (int round = 0; round < 40; ++round) {
            for (std::size_t i = 0; i < g.Cells.size(); ++i)
                g.Cells[i] = {std::uint8_t('A' + (i + std::size_t(round)) % 26), std::uint8_t(i + std::size_t(round))};
            PutText(g, 0, 0, "MARKER", 0x1E);
            t->RequestFullRepaint();
            t->Flush(g, false, 0, 0, false);
        }
        std::fprintf(report, "painted\n");
        const auto e = t->Poll(10000);
        std::fprintf(report, "%s\n", e ? DescribeEvent(*e).c_str() : "nothing");
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    child.Hold();
    EXPECT_EQ(child.Line(), "painting");
    ASSERT_TRUE(child.BlockedWriting());
    kill(child.ChildPid(), SIGTSTP);
    child.Release();
    EXPECT_EQ(child.Line(), "painted");
    EXPECT_EQ(child.Line(), "redraw");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string& o = child.Output;
    const std::string leave = "\x1b[?12l\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t";
    const std::size_t left = o.find(leave);
    ASSERT_NE(left, std::string::npos);
    const std::size_t back = o.find("\x1b[?1049h", left);
    ASSERT_NE(back, std::string::npos);
    // Between the two, nothing reached the shell's screen.
    EXPECT_EQ(o.substr(left + leave.size(), std::min<std::size_t>(back - left - leave.size(), 200)), "");
}

TEST(NcursesTerminalOnPty, APaintAfterAStopWithTheTerminalResizedMeanwhileStillReportsTheNewSize) {
    TPtyChild child([](FILE* report) {
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        raise(SIGTSTP);
        std::fprintf(report, "back\n");
        char go;
        if (read(0, &go, 1) != 1) return 1;  // the terminal has its new size now
        TScreenBuffer g(t->Width(), t->Height());
        t->Flush(g, false, 0, 0, false);  // before the loop hears of the stop
        for (int i = 0; i < 2; ++i) {
            const auto e = t->Poll(10000);
            std::fprintf(report, "%s %dx%d\n", e ? DescribeEvent(*e).c_str() : "nothing", t->Width(), t->Height());
        }
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    EXPECT_EQ(child.Line(), "back");
    child.Resize(100, 30);
    child.Send("g");
    EXPECT_EQ(child.Line(), "redraw 100x30");
    EXPECT_EQ(child.Line(), "resize 100x30");
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(NcursesTerminalOnPty, AKillAfterTheTerminalSaidItSynchronizesEndsAnyFrameFirst) {
    TPtyChild child([](FILE* report) {
        auto t = OpenAndDraw(report);
        if (!t) return 1;
        const auto e = t->Poll(10000);  // the answer, then a key
        std::fprintf(report, "%s %s\n", e ? DescribeEvent(*e).c_str() : "nothing",
                     t->SynchronizedOutput() ? "synchronized" : "plain");
        raise(SIGTERM);
        return 0;
    });
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Line(), "ready 80x25");
    child.Send("\x1b[?2026;2$yq");
    EXPECT_EQ(child.Line(), "key 1071 synchronized");
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::string& o = child.Output;
    EXPECT_LT(o.find("\x1b[?2026$p"), o.find("MARKER")) << testing::PrintToString(o);
    const std::size_t end = o.find("\x1b[?2026l", o.find("MARKER"));
    EXPECT_LT(end, o.find("\x1b[?1049l", o.find("MARKER"))) << testing::PrintToString(o);
    EXPECT_TRUE(Restored(o)) << testing::PrintToString(o);
}

}  // namespace
