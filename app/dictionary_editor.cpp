// The dictionary in an editor window, and the hidden one that serves as the
// clipboard.
#include "app/dictionary_editor.h"

#include "app/gear_app.h"
#include "app/gear_commands.h"
#include "common/work_files.h"
#include "tv/editor/edit_window.h"

TEditWindow* OpenDictionaryEditor(TEditorShown shown, const TWorkFiles& files) {
    if (!Application || !Desktop) return nullptr;
    const TRect bounds = Desktop->GetExtent();
    const std::string name = files.DictionaryFile.substr(0, 79);
    auto window = Application->ValidView(
        [&] { return std::make_unique<TEditWindow>(bounds, name, wnNoNumber); });
    if (!window) return nullptr;
    window->HelpCtx = hcGearEditor;
    if (shown == TEditorShown::Hidden) window->Hide();
    return Application->InsertWindow(std::move(window));
}

// The clipboard is an editor on the template; as the clipboard it is never
// saved and never asks to be.
void TGearApp::OpenClipboard() {
    if (TEditWindow* w = OpenDictionaryEditor(TEditorShown::Hidden, State.WorkFiles)) {
        Clipboard = w->Editor;
        Clipboard->CanUndo = false;
    }
}
