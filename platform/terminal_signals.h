// Giving the terminal back when the program is stopped, killed or crashes.
//
// The handlers run at any moment, so all they do is async-signal-safe: write
// bytes prepared beforehand, set the saved terminal modes, and wake the event
// loop through a self-pipe. Resizes (SIGWINCH) and the return from a stop
// (SIGCONT) reach the loop as bytes on that pipe.
#pragma once

#include <termios.h>
#include <csignal>
#include <string>
#include <string_view>

namespace terminal_signals {

// Bytes the handlers write into the pipe.
inline constexpr char kResized = 'W';
// Back from a stop of our own (SIGTSTP): the handler had given the terminal
// back, so the screen must be entered again.
inline constexpr char kResumed = 'C';
// Continued after a stop that was not ours (SIGSTOP, a job control stop on
// terminal access): the screen was never left, only others may have written
// over it.
inline constexpr char kContinued = 'c';

// Creates the self-pipe and installs the handlers: for job control, resizes
// and every signal that would end the process. SIGPIPE and SIGXFSZ are
// ignored for good (IgnoreWriteSignals). Called before ncurses starts, so
// that ncurses keeps its own handlers out. A signal the program was started
// ignoring (nohup) stays ignored. False, with a reason, when the pipe cannot
// be made.
bool Install(std::string& error);
// Sets the handlers again: ncurses replaces some of them when it starts and
// when it leaves and re-enters the screen.
void Reassert();
// Puts back the handlers that were there before, and closes the pipe.
void Uninstall();
// The read end of the self-pipe (non-blocking), or -1.
int WakeFd();

// What puts the terminal on `fd` back: the bytes to write and the modes it
// had before. `program` are the modes to set again after a stop. Until Arm,
// and after Disarm, the handlers only do the default action.
void Arm(int fd, std::string_view leaveBytes, const termios& shell, const termios& program);
void Disarm();
bool Armed();

// How many times a stop has given the terminal back so far: the screen is
// to be entered again when this moved on.
int Stops();

// Holds SIGTSTP back while it lives: a stop in the middle of a paint would
// leave the screen, and the rest of the paint would then go out over the
// shell's screen once the program goes on.
class THeldStop {
public:
    THeldStop();
    ~THeldStop();
    THeldStop(const THeldStop&) = delete;
    THeldStop& operator=(const THeldStop&) = delete;

private:
    sigset_t Previous;
};

}  // namespace terminal_signals
