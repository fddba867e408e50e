/*
 * Ties the program's state to the framework: the constructor builds the views and sets the global
 * editor dialog hook, and the destructor takes that hook back. Events pass the mouse filter, then
 * the framework's handling, then RunCommand. State.StatusPhase picks the help context during long
 * work, and with it the status line's hint.
 */
#include "app/gear_app.h"

#include "app/gear_commands.h"
#include "app/gear_menus.h"
#include "app/gear_texts.h"
#include "app/hint_status_line.h"
#include "app/program_hosts.h"
#include "app/signals.h"
#include "common/status_phase.h"
#include "tv/controls/menu_bar.h"
#include "tv/controls/message_box.h"
#include "tv/editor/editor.h"
#include "tv/editor/editor_dialogs.h"

TCommandSet EditingCommands() {
    return {cmCut,  cmCopy,   cmPaste, cmUndo,    cmClear,
            cmSave, cmSaveAs, cmFind,  cmReplace, cmSearchAgain};
}

TGearApp::TGearApp(TTerminal& terminal, TSpeaker& speaker)
    : TApplication(terminal), Host(State, &speaker) {
    // Called from this body because a base constructor's virtual calls would not reach the
    // overrides below, and State, which InitStatusLine reads, would not exist yet.
    InitViews();
    DisableCommands(EditingCommands());
    EditorDialog = StdEditorDialog;
}

TGearApp::~TGearApp() {
    // The clipboard's window goes with the desktop.
    Clipboard = nullptr;
    // The base destructor runs after this body, so a view destroyed there no longer reaches
    // StdEditorDialog.
    EditorDialog = DefEditorDialog;
}

void TGearApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    // Releases and moves pass; left and right pressed together do not equal mbLeftButton and are
    // dropped.
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
}

THelpCtx TGearApp::GetHelpCtx() {
    const THelpCtx h = TApplication::GetHelpCtx();
    switch (State.StatusPhase) {
        case spIdle: return h;
        case spSearchStart: return hcSearchStart;
        case spProgress: return hcSearchProgress;
        case spSearchFinish: return hcSearchFinish;
        case spDiskRead: return hcDiskRead;
    }
    return h;
}

void TGearApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    // An event the framework has consumed is no longer evCommand, so no command runs twice.
    if (event.what == evCommand && RunCommand(event.message.command)) ClearEvent(event);
}

std::unique_ptr<TView> TGearApp::InitMenuBar(TRect r) {
    // The lower edge is exclusive: a.y + 1 leaves one row.
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(r, GearMenu());
}

std::unique_ptr<TStatusLineBase> TGearApp::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return std::make_unique<THintStatusLine>(r, GearStatusDefs(), State.SearchProgress);
}

void TGearApp::OutOfMemory() { MessageBox(OutOfMemoryText(), mfError | mfOKButton); }

void TGearApp::About() { MessageBox(AboutText(), mfInformation | mfOKButton); }
