// A program on a small headless screen with the standard editor dialogs, in
// a scratch directory, for the editor's tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/scratch_dir.h"
#include "tests/tv/tv_harness.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor_dialogs.h"

namespace tvtest {

struct TEditorFixture {
    TScratchDir Dir;
    TFixture F;

    TEditorFixture(int w, int h) : F(w, h) {
        EditorDialog = StdEditorDialog;
        TEditor::FindStr.clear();
        TEditor::ReplaceStr.clear();
        TEditor::EditorFlags = efBackupFiles | efPromptOnReplace;
    }
    ~TEditorFixture() {
        EditorDialog = DefEditorDialog;
        Clipboard = nullptr;
    }

    THeadlessTerminal& Term() { return F.Term; }

    TEditWindow* Open(const TRect& r, std::string_view name, short number = wnNoNumber) {
        return Application->InsertWindow(std::make_unique<TEditWindow>(r, name, number));
    }
    // A hidden window whose editor is the clipboard, as the program makes it.
    TEditWindow* OpenClipboard(std::string_view name) {
        auto w = std::make_unique<TEditWindow>(Desktop->GetExtent(), name, wnNoNumber);
        w->Hide();
        TEditWindow* p = Application->InsertWindow(std::move(w));
        if (p) {
            Clipboard = p->Editor;
            Clipboard->CanUndo = false;
        }
        return p;
    }
    bool Run() { return RunScript(*F.App); }
};

}  // namespace tvtest
