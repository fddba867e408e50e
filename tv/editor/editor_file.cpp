// TFileEditor: loading, saving and the question before closing.
#include <filesystem>

#include "tv/core/group.h"
#include "tv/editor/editor.h"
#include "tv/editor/editor_file_io.h"

namespace {
// The full name, so that the file stays the same whatever directory the
// program is in later.
std::string FullName(std::string_view name) {
    if (name.empty()) return {};
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(name), ec);
    // If the full name cannot be worked out, the name is used as it was given.
    return ec ? std::string(name) : p.lexically_normal().string();
}
}  // namespace

// An editor without a name starts empty and valid. When loading fails, IsValid becomes false and
// Valid(cmValid) reports it to whoever inserts the view.
TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string_view fileName)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator), FileName(FullName(fileName)) {
    if (!FileName.empty()) IsValid = LoadFile();
}

bool TFileEditor::LoadFile() {
    std::string text;
    bool missing = false;
    const TFileIoResult r = ReadWholeFile(FileName, text, missing);
    if (!r.Ok) {
        TEditorDialogInfo info;
        info.FileName = FileName;
        info.Reason = r.Reason;
        EditorDialog(edReadError, info);
        return false;
    }
    SetText(text);
    // A missing file also gets here, with empty text and a stamp that says there was no file. If
    // another program creates the file before the first save, the stamps differ and SaveFile asks.
    DiskStamp = r.Stamp;
    DiskStampKnown = true;
    return true;
}

bool TFileEditor::Save() {
    // The clipboard has no file to keep, so saving it counts as done.
    if (IsClipboard()) return true;
    return FileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
    if (IsClipboard()) return true;
    TEditorDialogInfo info;
    info.FileName = FileName;
    if (EditorDialog(edSaveAs, info) == cmCancel || info.FileName.empty()) return false;
    FileName = FullName(info.FileName);
    // The old stamp belongs to the previous name; comparing it with the new file would bring up
    // the question about a change on disk.
    DiskStampKnown = false;
    Message(Owner, evBroadcast, cmUpdateTitle);
    return SaveFile();
}

bool TFileEditor::SaveFile() {
    if (DiskStampKnown && StampOf(FileName) != DiskStamp) {
        TEditorDialogInfo info;
        info.FileName = FileName;
        if (EditorDialog(edChangedOnDisk, info) != cmYes) return false;
    }
    // Tail(0) moves the gap to the front and gives the whole text as one run of memory, without a
    // copy.
    const TFileIoResult r = WriteFileSafely(FileName, Buffer.Tail(0), EditorFlags & efBackupFiles);
    if (!r.Ok) {
        TEditorDialogInfo info;
        info.FileName = FileName;
        info.Reason = r.Reason;
        EditorDialog(r.Dialog, info);
        return false;
    }
    DiskStamp = r.Stamp;
    DiskStampKnown = true;
    Modified = false;
    Update();
    return true;
}

void TFileEditor::HandleEvent(TEvent& event) {
    TEditor::HandleEvent(event);
    // The base class goes first; a command it has used up is no longer evCommand and stops here.
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmSave: Save(); break;
        case cmSaveAs: SaveAs(); break;
        default: return;
    }
    ClearEvent(event);
}

void TFileEditor::UpdateCommands() {
    TEditor::UpdateCommands();
    SetCmdState(cmSave, !IsClipboard());
    SetCmdState(cmSaveAs, !IsClipboard());
}

bool TFileEditor::Valid(TCommand command) {
    if (command == cmValid) return IsValid;
    if (command == cmReleasedFocus || !Modified || IsClipboard()) return true;
    TEditorDialogInfo info;
    info.FileName = FileName;
    switch (EditorDialog(FileName.empty() ? edSaveUntitled : edSaveModify, info)) {
        // Closing goes on only if the save worked, so a cancelled name or a write error keeps the
        // editor open.
        case cmYes: return Save();
        case cmNo:
            // The changes are given up, so a second Valid call on the way out does not ask again.
            Modified = false;
            Update();
            return true;
        default: return false;
    }
}
