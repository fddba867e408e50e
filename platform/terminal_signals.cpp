#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/write_signals.h"

namespace terminal_signals {

namespace {

// Every signal whose default action ends the process, but for SIGKILL, which
// nothing catches, and SIGPIPE and SIGXFSZ, which are ignored: whatever ends
// the program gives the terminal back first. The real-time signals end it
// too; they are added when the handlers are installed.
constexpr int kFatal[] = {
    SIGTERM,   SIGHUP, SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT,
    SIGTRAP,   SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Job control and resizes, which the program goes on after.
constexpr int kJobControl[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kMaxHandled = 128;

// State the handlers read: written only while disarmed.
volatile sig_atomic_t gArmed = 0;
volatile sig_atomic_t gStopping = 0;  // inside our own stop: SIGCONT is part of it
volatile sig_atomic_t gStops = 0;     // stops that left the screen
int gFd = -1;
char gLeave[512];
std::size_t gLeaveLength = 0;
termios gShell{};
termios gProgram{};

int gPipe[2] = {-1, -1};
int gHandled[kMaxHandled];
int gHandledCount = 0;
struct sigaction gPrevious[kMaxHandled];
bool gInstalled[kMaxHandled] = {};

void WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= std::size_t(w);
    }
}

void Wake(char what) {
    if (gPipe[1] >= 0) {
        const ssize_t w = write(gPipe[1], &what, 1);
        (void)w;  // a full pipe already holds a wake-up
    }
}

void Leave() {
    WriteAll(gFd, gLeave, gLeaveLength);
    tcsetattr(gFd, TCSADRAIN, &gShell);
}

bool InForeground() { return tcgetpgrp(gFd) == getpgrp(); }

void OnSignal(int sig);

void SetHandler(int sig) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = sig == SIGWINCH || sig == SIGCONT ? SA_RESTART : 0;
    sigaction(sig, &sa, nullptr);
}

void Stop() {
    gStopping = 1;
    const bool left = gArmed;
    if (left) Leave();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Here after SIGCONT, or at once when the stop was refused (an orphaned
    // process group is never stopped).
    sigprocmask(SIG_BLOCK, &set, nullptr);
    SetHandler(SIGTSTP);
    if (gArmed && InForeground()) tcsetattr(gFd, TCSADRAIN, &gProgram);
    gStopping = 0;
    if (left) gStops = gStops + 1;
    Wake(left ? kResumed : kContinued);
}

void OnSignal(int sig) {
    const int savedErrno = errno;
    switch (sig) {
        case SIGWINCH: Wake(kResized); break;
        case SIGCONT:
            if (gStopping) break;  // Stop() goes on and wakes the loop itself
            if (gArmed && InForeground()) tcsetattr(gFd, TCSADRAIN, &gProgram);
            Wake(kContinued);
            break;
        case SIGTSTP: Stop(); break;
        default:
            // Restore, then die of the signal as if nothing had caught it, so
            // that the exit status (and a core dump) is the usual one.
            if (gArmed) {
                gArmed = 0;
                Leave();
            }
            signal(sig, SIG_DFL);
            raise(sig);
            break;
    }
    errno = savedErrno;
}

}  // namespace

bool Install(std::string& error) {
    if (gPipe[0] >= 0) return true;
    if (pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return false;
    }
    IgnoreWriteSignals();
    gHandledCount = 0;
    const auto add = [](int sig) {
        if (gHandledCount < kMaxHandled) gHandled[gHandledCount++] = sig;
    };
    for (const int sig : kFatal) add(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) add(sig);
    for (const int sig : kJobControl) add(sig);
    for (int i = 0; i < gHandledCount; ++i) {
        const int sig = gHandled[i];
        sigaction(sig, nullptr, &gPrevious[i]);
        if (gPrevious[i].sa_handler == SIG_IGN && sig != SIGWINCH && sig != SIGCONT) continue;
        SetHandler(sig);
        gInstalled[i] = true;
    }
    return true;
}

void Reassert() {
    for (int i = 0; i < gHandledCount; ++i)
        if (gInstalled[i]) SetHandler(gHandled[i]);
}

void Uninstall() {
    Disarm();
    for (int i = 0; i < gHandledCount; ++i) {
        if (gInstalled[i]) sigaction(gHandled[i], &gPrevious[i], nullptr);
        gInstalled[i] = false;
    }
    for (int& fd : gPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int WakeFd() { return gPipe[0]; }

void Arm(int fd, std::string_view leaveBytes, const termios& shell, const termios& program) {
    gArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gFd = fd;
    gLeaveLength = leaveBytes.size() < sizeof gLeave ? leaveBytes.size() : sizeof gLeave;
    std::memcpy(gLeave, leaveBytes.data(), gLeaveLength);
    gShell = shell;
    gProgram = program;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gArmed = 1;
}

void Disarm() {
    gArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

bool Armed() { return gArmed != 0; }

int Stops() { return gStops; }

THeldStop::THeldStop() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, &Previous);
}

THeldStop::~THeldStop() { sigprocmask(SIG_SETMASK, &Previous, nullptr); }

}  // namespace terminal_signals
