/*
 * Gives the demo its text editor. InitDemoEditor runs once, before any editor window is opened: it
 * switches the editing commands off, installs the dialogs and puts a hidden clipboard window on
 * the desktop. After that DemoEditorCommand opens files, starts new ones or brings the clipboard
 * into view, while the menu's editing commands are left to others.
 */
#include "examples/tvdemo/demo_editor.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/cp866.h"
#include "tv/core/program.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor_dialogs.h"
#include "tv/file_dialog/file_dialog.h"

namespace {
// Not owned: the window is handed over on insertion. Null before InitDemoEditor, or if the
// insertion gave no window.
TEditWindow* ClipboardWindow = nullptr;

// An empty name starts a new text. The window is 70 by 18 at most and shrinks to a smaller
// desktop.
void OpenEditor(const std::string& name) {
    const TRect d = Desktop->GetExtent();
    auto w = std::make_unique<TEditWindow>(TRect(0, 0, std::min(d.b.x, 70), std::min(d.b.y, 18)), name, wnNoNumber);
    w->HelpCtx = hcEditorWindow;
    Application->InsertWindow(std::move(w));
}

void OpenFile() {
    auto d = std::make_unique<TFileDialog>("*.*", "Открыть файл"_cp, "~И~мя"_cp, fdOpenButton, 100);
    std::unique_ptr<TFileDialog> dialog = Application->ValidView(std::move(d));
    if (!dialog || Desktop->ExecView(dialog.get()) == cmCancel) return;
    std::string name;
    // The name is taken from the dialog, which is still alive after it has closed on screen.
    dialog->GetFileName(name);
    OpenEditor(name);
}
}  // namespace

void InitDemoEditor() {
    // Open, new and the clipboard's command stay enabled, as they need no active editor.
    TView::DisableCommands(
        {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain});
    EditorDialog = StdEditorDialog;
    if (!Desktop) return;
    auto w = std::make_unique<TEditWindow>(Desktop->GetExtent(), "", wnNoNumber);
    // Hidden before it is inserted, so that it doesn't appear at start-up.
    w->Hide();
    ClipboardWindow = Application->InsertWindow(std::move(w));
    if (ClipboardWindow) {
        // Editors cut and copy into this shared editor; it keeps no undo of its own.
        Clipboard = ClipboardWindow->Editor;
        Clipboard->CanUndo = false;
    }
}

// The shortcuts here are only text, as kbNoKey binds nothing. F2 gives cmSave through the
// application's status line.
TMenuItem EditorMenu() {
    return NewSubMenu(
        "~Р~едактор"_cp, hcEditMenu,
        NewMenu(NewItem("~О~ткрыть..."_cp, "", kbNoKey, cmOpen), NewItem("~Н~овый"_cp, "", kbNoKey, cmNew),
                NewItem("~С~охранить"_cp, "F2", kbNoKey, cmSave),
                NewItem("Со~х~ранить как..."_cp, "", kbNoKey, cmSaveAs), NewLine(),
                NewItem("О~т~менить"_cp, "Ctrl+U", kbNoKey, cmUndo),
                NewItem("~В~ырезать"_cp, "Shift+Del", kbNoKey, cmCut),
                NewItem("~К~опировать"_cp, "Ctrl+Ins", kbNoKey, cmCopy),
                NewItem("Вст~а~вить"_cp, "Shift+Ins", kbNoKey, cmPaste),
                NewItem("~У~далить"_cp, "Ctrl+Del", kbNoKey, cmClear), NewLine(),
                NewItem("~П~оиск..."_cp, "Ctrl+Q F", kbNoKey, cmFind),
                NewItem("~З~аменить..."_cp, "Ctrl+Q A", kbNoKey, cmReplace),
                NewItem("~И~скать дальше"_cp, "Ctrl+L", kbNoKey, cmSearchAgain), NewLine(),
                NewItem("~Б~уфер обмена"_cp, "", kbNoKey, cmShowClipboard)));
}

std::string EditorHint(THelpCtx h) {
    switch (h) {
        case hcEditMenu: return std::string("Файлы в окнах редактора, буфер обмена, поиск и замена"_cp);
        case hcEditorWindow:
            return std::string("Shift+стрелки - выделить, Ctrl+Ins/Shift+Ins - копировать/вставить"_cp);
        default: return {};
    }
}

// True means the command was the editor's, even if the user cancelled the file dialog. The event
// is const, so clearing it is the caller's part.
bool DemoEditorCommand(const TEvent& event) {
    if (event.what != evCommand || !Desktop) return false;
    switch (event.message.command) {
        case cmOpen: OpenFile(); return true;
        case cmNew: OpenEditor({}); return true;
        case cmShowClipboard:
            // Without a clipboard window the command is left unhandled.
            if (!ClipboardWindow) return false;
            ClipboardWindow->Show();
            ClipboardWindow->Select();
            return true;
        default: return false;
    }
}
