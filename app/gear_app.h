// The application: menus, status line, the start-up with a machine's number
// and name, the command dispatch and the exit with the hand-off question.
//
// The constructor builds the framework's part (screen, desktop, menu bar,
// status line); Start runs the start-up with its boxes and signal, then Run
// takes the events until the exit request quits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/program_hosts.h"
#include "common/program_state.h"
#include "platform/speaker.h"
#include "tv/core/program.h"

class TGearApp : public TApplication {
public:
    TGearApp(TTerminal& terminal, TSpeaker& speaker);
    ~TGearApp() override;

    // The rest of the start-up; args are the command line's arguments after
    // the program name (number, then name; either may be missing), in the
    // bytes they came in.
    void Start(const std::vector<std::string>& args);

    // Mouse presses of any button but the left one alone are dropped.
    void GetEvent(TEvent& event) override;
    // StatusPhase overrides the focused view's context during long operations.
    THelpCtx GetHelpCtx() override;
    // The framework's handling first, then the program's commands.
    void HandleEvent(TEvent& event) override;
    std::unique_ptr<TView> InitMenuBar(TRect r) override;
    std::unique_ptr<TStatusLineBase> InitStatusLine(TRect r) override;
    void OutOfMemory() override;

    virtual void ExitRequest();
    virtual void ChooseArchive();
    static void About();

    // Runs one of the program's commands; false for a command that is not
    // the program's (then the event stays as it is).
    bool RunCommand(TCommand command);

    // What the program's logic is given to reach the screen and the speaker.
    TGearHost& ProgramHost() { return Host; }

    // The program's working state, from start-up to the exit.
    TProgramState State;

private:
    TGearHost Host;  // after State, which it shows

    // The hidden editor window on the template whose editor is the clipboard.
    void OpenClipboard();
};

// The editing commands that only a focused editor enables.
TCommandSet EditingCommands();
