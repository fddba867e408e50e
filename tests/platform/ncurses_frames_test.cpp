// Every frame leaves in one write, and where the terminal says it knows
// synchronized output (mode 2026), wrapped in it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ncurses_terminal.h"
#include "tests/support/list_screen.h"

namespace {

// A socket that keeps each write apart: one message per write(2).
class TWriteCapture {
public:
    // SOCK_SEQPACKET keeps message boundaries, so one recv on the other end returns exactly one
    // write. A plain stream socket could merge several writes and spoil the counts.
    TWriteCapture() { Ok = socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, Fds) == 0; }
    ~TWriteCapture() {
        for (const int fd : Fds)
            if (fd >= 0) close(fd);
    }
    int Fd() const { return Fds[0]; }
    // Takes what has queued up since the last call and removes it. MSG_DONTWAIT makes recv fail
    // once the queue is empty, which ends the loop instead of hanging.
    std::vector<std::string> Writes() {
        std::vector<std::string> out;
        // A message longer than the buffer would be cut short by recv, the rest being lost, so the
        // buffer must hold the largest frame sent as one write.
        std::vector<char> buf(1 << 20);
        ssize_t n;
        while ((n = recv(Fds[1], buf.data(), buf.size(), MSG_DONTWAIT)) > 0)
            out.emplace_back(buf.data(), std::size_t(n));
        return out;
    }
    bool Ok = false;

private:
    // Both stay -1 if socketpair fails, so the destructor closes only real descriptors.
    int Fds[2] = {-1, -1};
};

std::string Joined(const std::vector<std::string>& writes) {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
}

// The list of ListScreen after PgDn: every line's figures changed.
TScreenBuffer PageScreen() {
    TScreenBuffer g = ListScreen(5);
    for (int y = 2; y < 23; ++y) {
        char figures[32];
        // Row 5 gives "  65  85  16  94". No figure passes three digits (the largest is 136, on
        // row 22), so the text is 16 characters and fits in the array.
        std::snprintf(figures, sizeof figures, " %3d %3d %3d %3d", 60 + y, 70 + 3 * y, 11 + y, 99 - y);
        PutText(g, 1, y, figures, y == 5 ? 0x2F : 0x30);
    }
    return g;
}

struct TFrame {
    const char* What;
    TScreenBuffer Grid;
    bool Cursor, Insert, Full;
};

// Each frame's writes, on a fresh terminal of the given kind.
std::vector<std::vector<std::string>> Send(const std::vector<TFrame>& frames, bool collect) {
    // Declared before the terminal, so it is destroyed after it and the descriptor is still open
    // while the terminal shuts down.
    TWriteCapture out;
    EXPECT_TRUE(out.Ok);
    TNcursesOptions o;
    o.InputFd = o.OutputFd = out.Fd();
    o.TermName = "xterm-256color";
    o.RealTerminal = false;
    o.CollectFrames = collect;
    std::string error;
    auto t = TNcursesTerminal::Open(error, o);
    EXPECT_TRUE(t) << error;
    std::vector<std::vector<std::string>> sent;
    // The short result makes the caller's size assertion fail before it indexes any frame.
    if (!t) return sent;
    out.Writes();  // ncurses' start-up
    for (const TFrame& f : frames) {
        if (f.Full) t->RequestFullRepaint();
        // The cursor position is the same for every frame, so cursor differences come only from
        // the Cursor and Insert flags.
        t->Flush(f.Grid, f.Cursor, 3, 4, f.Insert);
        sent.push_back(out.Writes());
    }
    return sent;
}

TEST(NcursesFrames, EachFrameGoesOutInOneWriteWithTheSameBytes) {
    // The order matters: each frame is sent to a terminal that already shows the one before, so
    // "nothing changed" repeats the page and "full repaint" repeats the list.
    const std::vector<TFrame> frames = {
        {"first paint", ListScreen(5), false, false, false},   {"one-line move", ListScreen(6), false, false, false},
        {"a page", PageScreen(), false, false, false},         {"nothing changed", PageScreen(), false, false, false},
        {"cursor shown", PageScreen(), true, true, false},     {"cursor shape", ListScreen(7), true, false, false},
        {"cursor hidden", ListScreen(7), false, false, false}, {"full repaint", ListScreen(7), false, false, true},
    };
    const auto collected = Send(frames, true);
    const auto reference = Send(frames, false);
    ASSERT_EQ(collected.size(), frames.size());
    ASSERT_EQ(reference.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].What);
        const std::string bytes = Joined(reference[i]);
        // If the reference run wrote "ab", "c" and "d", the collected run must write "abcd" once.
        // A frame without bytes must cause no write at all, not an empty one.
        EXPECT_EQ(collected[i].size(), bytes.empty() ? 0u : 1u) << reference[i].size() << " writes before";
        EXPECT_EQ(Joined(collected[i]), bytes);
        std::printf("%-16s %2zu writes -> %zu, %zu bytes\n", frames[i].What, reference[i].size(), collected[i].size(),
                    bytes.size());
    }
    EXPECT_TRUE(Joined(collected[0]).find("\x1b[?1000h") != std::string::npos)
        << "the mouse, after ncurses' first frame";
}

// A pseudo-terminal whose other end the test plays.
class TPty {
public:
    TPty() {
        winsize ws{};
        ws.ws_col = 20;
        ws.ws_row = 4;
        Ok = openpty(&Master, &Slave, nullptr, nullptr, &ws) == 0;
        // Without O_NONBLOCK, read would block on a silent terminal and Read could never reach its
        // deadline.
        if (Ok) fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
    }
    ~TPty() {
        if (Master >= 0) close(Master);
        if (Slave >= 0) close(Slave);
    }
    // What the program wrote, up to and with `until` (within 2 s), or all
    // that came within 0.2 s when `until` is empty.
    std::string Read(std::string_view until) {
        std::string out;
        // With an empty `until` the full 200 ms are always spent, because only the deadline can
        // end the loop.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(until.empty() ? 200 : 2000);
        while (std::chrono::steady_clock::now() < end) {
            char buf[4096];
            const ssize_t n = read(Master, buf, sizeof buf);
            if (n > 0) {
                out.append(buf, std::size_t(n));
                // The search covers everything gathered so far, so a marker split between two
                // reads is still found. Bytes that came in the same read after the marker are
                // returned too.
                if (!until.empty() && out.find(until) != std::string::npos) break;
            } else {
                pollfd p{Master, POLLIN, 0};
                // The short timeout brings the loop back to check its deadline even when nothing
                // arrives.
                poll(&p, 1, 20);
            }
        }
        return out;
    }
    // ASSERT_EQ needs a void function, and its failure leaves only this one; the calling test goes
    // on.
    void Answer(std::string_view bytes) { ASSERT_EQ(write(Master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    bool Ok = false;
    int Master = -1, Slave = -1;
};

bool Has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

TEST(NcursesFrames, TheTerminalIsAskedOnceAndFramesAreWrappedOnlyAfterItSaysYes) {
    TPty pty;
    ASSERT_TRUE(pty.Ok);
    TNcursesOptions o;
    o.InputFd = o.OutputFd = pty.Slave;
    o.TermName = "xterm-256color";
    o.RealTerminal = false;  // no signal handlers in the test process
    std::string error;
    auto t = TNcursesTerminal::Open(error, o);
    ASSERT_TRUE(t) << error;

    // The question goes with the first frame, before its clear: nothing
    // waits for an answer, and frames are not wrapped before one came.
    TScreenBuffer g(20, 4);
    PutText(g, 0, 0, "FIRST", 0x1E);
    t->Flush(g, false, 0, 0, false);
    std::string s = pty.Read("FIRST");
    const std::size_t ask = s.find("\x1b[?2026$p");
    ASSERT_NE(ask, std::string::npos) << testing::PrintToString(s);
    EXPECT_LT(ask, s.find("\x1b[H\x1b[2J")) << testing::PrintToString(s);
    EXPECT_FALSE(Has(s, "\x1b[?2026h"));
    EXPECT_FALSE(t->SynchronizedOutput());
    PutText(g, 0, 1, "SECOND", 0x1E);
    t->Flush(g, false, 0, 0, false);
    s = pty.Read("SECOND");
    // The bare number matches the question as well as the start and end of a wrapping, so one
    // check rules out all three.
    EXPECT_FALSE(Has(s, "2026")) << testing::PrintToString(s);

    // The answer comes with the input, and only the key after it is a key.
    pty.Answer("\x1b[?2026;2$yq");
    // State 2 in the reply means the mode is known but currently off, which counts as yes. Poll
    // must swallow the reply and return only the q behind it, whose low byte 0x71 is its ASCII
    // code.
    const auto e = t->Poll(2000);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->KeyCode, 0x1071);
    EXPECT_TRUE(t->SynchronizedOutput());

    PutText(g, 0, 2, "THIRD", 0x1E);
    t->Flush(g, false, 0, 0, false);
    // Waits for the end sequence rather than for THIRD, since stopping at the text could miss the
    // bytes that close the frame.
    s = pty.Read("\x1b[?2026l");
    ASSERT_TRUE(s.starts_with("\x1b[?2026h")) << testing::PrintToString(s);
    EXPECT_TRUE(s.ends_with("\x1b[?2026l")) << testing::PrintToString(s);
    EXPECT_TRUE(Has(s, "THIRD"));
    EXPECT_FALSE(Has(s, "$p")) << "asked once";
    // Nothing changed: not even an empty wrapping.
    t->Flush(g, false, 0, 0, false);
    EXPECT_EQ(pty.Read(""), "");
    // Leaving ends any frame a signal may have cut short.
    t->Restore();
    s = pty.Read("");
    EXPECT_TRUE(s.starts_with("\x1b[?2026l")) << testing::PrintToString(s);
}

TEST(NcursesFrames, AnAnswerOfNoOrForAnotherModeLeavesFramesUnwrapped) {
    // In turn: mode not recognized, mode permanently off, a yes for mode 2027, and a reply without
    // the "?" that marks a private mode. The q after each gives Poll a key to return.
    for (const char* answer : {"\x1b[?2026;0$yq", "\x1b[?2026;4$yq", "\x1b[?2027;1$yq", "\x1b[2026;1$yq"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(answer)));
        TPty pty;
        ASSERT_TRUE(pty.Ok);
        TNcursesOptions o;
        o.InputFd = o.OutputFd = pty.Slave;
        o.TermName = "xterm-256color";
        o.RealTerminal = false;
        std::string error;
        auto t = TNcursesTerminal::Open(error, o);
        ASSERT_TRUE(t) << error;
        TScreenBuffer g(20, 4);
        t->Flush(g, false, 0, 0, false);
        pty.Answer(answer);
        const auto e = t->Poll(2000);
        // Having the key shows that the reply before it was already read, so the check of
        // SynchronizedOutput below does not come too early.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->KeyCode, 0x1071);
        EXPECT_FALSE(t->SynchronizedOutput());
        // Discards the first frame's output. It holds the question, whose "2026" would otherwise
        // make the last check fail.
        pty.Read("");
        PutText(g, 0, 2, "THIRD", 0x1E);
        t->Flush(g, false, 0, 0, false);
        // Stopping at THIRD is enough here, because a wrapping would have to start before the
        // text.
        EXPECT_FALSE(Has(pty.Read("THIRD"), "2026"));
    }
}

}  // namespace
