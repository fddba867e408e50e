// TEditor: a text editor view over a TEditBuffer, with the classic keys.
//
// Arrows, Home, End, PgUp, PgDn; Ctrl+Left/Right by word; Ctrl+PgUp/PgDn to
// the start and the end of the text; Ctrl+Home/End to the top and the bottom
// line of the window. The control keys: Ctrl+S D E X A F R C move, G deletes
// a character, H is Backspace, T deletes a word, Y the line, Ctrl+Q Y to the
// line's end, Ctrl+Q H to its start, U undoes, V (or Ins) switches between
// inserting and overwriting (a block cursor), O autoindent, L searches again;
// Ctrl+Q S D R C go to the line's start and end and the text's start and end,
// Ctrl+Q F finds, Ctrl+Q A replaces; Ctrl+K B starts a block (movement then
// extends it), K copies, C pastes, V cuts, Y deletes it and H hides it.
// Shift with any movement key, or a mouse drag, selects; a double click
// selects a word. Shift+Del cuts, Ctrl+Ins copies, Shift+Ins pastes,
// Ctrl+Del deletes the selection. Typing replaces the selection.
//
// The editing commands (cmCut ... cmSearchAgain) are enabled while the
// editor is active and as its state allows, disabled when it is not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/atomic_write.h"
#include "tv/core/view.h"
#include "tv/editor/editor_buffer.h"
#include "tv/editor/editor_dialog_hook.h"
#include "tv/editor/editor_search.h"
#include "tv/editor/editor_undo.h"

class TScrollBar;
class TIndicator;

// The editor's own commands (codes above the range that can be disabled).
// clang-format off
inline constexpr TCommand
    cmCharLeft = 500, cmCharRight = 501, cmWordLeft = 502, cmWordRight = 503, cmLineStart = 504,
    cmLineEnd = 505, cmLineUp = 506, cmLineDown = 507, cmPageUp = 508, cmPageDown = 509,
    cmTextStart = 510, cmTextEnd = 511, cmNewLine = 512, cmBackSpace = 513, cmDelChar = 514,
    cmDelWord = 515, cmDelStart = 516, cmDelEnd = 517, cmDelLine = 518, cmInsMode = 519,
    cmStartSelect = 520, cmHideSelect = 521, cmIndentMode = 522, cmUpdateTitle = 523,
    cmWindowTop = 524, cmWindowBottom = 525, cmSelectAll = 526;
// clang-format on

class TEditor : public TView {
public:
    // Columns the horizontal scroll bar covers at least.
    static constexpr int kMaxLineLength = 256;
    static constexpr int kTabSize = 8;
    // Lines one notch of the mouse wheel scrolls.
    static constexpr int kWheelLines = 3;

    TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
            TIndicator* indicator);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    bool Valid(TCommand command) override;

    // The text: replaces everything, the cursor at the start, not modified.
    void SetText(std::string_view text);
    std::string GetText() const { return Buffer.Text(); }
    const TEditBuffer& GetBuffer() const { return Buffer; }

    bool HasSelection() const { return SelStart != SelEnd; }
    std::string SelectedText() const { return Buffer.Text(SelStart, SelEnd); }
    // Selects [from, to) and puts the cursor at its end (or its start).
    void SetSelect(std::size_t from, std::size_t to, bool cursorAtStart);
    // Moves the cursor; with extend the selection follows it.
    void SetCurPtr(std::size_t p, bool extend);
    // Replaces the selection by text (selecting the new text when asked).
    bool InsertText(std::string_view text, bool selectText);
    // Takes the selection of another editor in (the clipboard does this).
    bool InsertFrom(TEditor& editor);
    void DeleteSelect();
    bool ClipCopy();
    void ClipCut();
    void ClipPaste();
    void Undo();
    bool HasUndo() const { return !UndoRec.Empty; }
    bool IsClipboard() const;
    // Find or replace with the last texts and options, from the cursor on.
    void DoSearchReplace();
    // Looks for FindStr from the cursor; selects what it found.
    bool Search(std::string_view what, std::uint16_t options);
    virtual void UpdateCommands();

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TIndicator* Indicator;

    std::size_t CurPtr = 0;
    std::size_t SelStart = 0;
    std::size_t SelEnd = 0;
    TPoint CurPos;  // the cursor's column (tabs expanded) and line, from 0
    TPoint Delta;   // the first column and line shown
    TPoint Limit;   // columns and lines to scroll over

    bool IsValid = true;
    bool CanUndo = true;
    bool Modified = false;
    bool Overwrite = false;
    bool AutoIndent = true;
    bool Selecting = false;
    // Inserted by Enter: the text's own line end (CR LF for a new text).
    std::string LineBreak = "\r\n";

    // Shared by all editors, as the classic ones: the last find and replace.
    // Kept as the framework's: the find dialog of any editor starts from them.
    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::string FindStr;
    static inline std::string ReplaceStr;
    static inline std::uint16_t EditorFlags = efBackupFiles | efPromptOnReplace;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

protected:
    void SetCmdState(TCommand command, bool enable);
    // After anything changed: the view follows the cursor, the scroll bars,
    // the indicator and the commands follow the view, and it is redrawn.
    void Update();
    // Scrolls so that the cursor shows (in the middle of the view when
    // centre is set and it was not in view).
    void TrackCursor(bool centre);
    void ScrollTo(int x, int y);

    TEditBuffer Buffer;
    TEditUndo UndoRec;

private:
    void ExecCommand(TCommand command, bool extend);
    bool HandleKey(TEvent& event);
    void TrackMouse(TEvent& event);
    // The edit itself: len bytes at pos replaced by text; the cursor at the
    // end of the new text.
    void Replace(std::size_t pos, std::size_t len, std::string_view text, bool keepUndo = true);
    void InsertChar(char c);
    void NewLine();
    void DeleteRange(std::size_t from, std::size_t to);
    void Find(bool replace);
    // Search without showing: selects what it found.
    bool FindNext(std::string_view what, std::uint16_t options);

    // Position helpers.
    int ColumnOf(std::size_t p) const;
    std::size_t PtrAtColumn(std::size_t lineStart, int column) const;
    // Places whose line number is known without counting: (offset, line).
    std::array<std::pair<std::size_t, std::size_t>, 4> KnownLines() const;
    std::size_t LineOf(std::size_t p) const;
    std::size_t LinePtr(std::size_t line) const;
    std::size_t CharLeft(std::size_t p) const;
    std::size_t CharRight(std::size_t p) const;
    std::size_t WordLeft(std::size_t p) const;
    std::size_t WordRight(std::size_t p) const;
    std::size_t PtrAt(TPoint local) const;
    void MoveLines(int lines, bool extend);
    void SetLimit();

    std::size_t Anchor = 0;   // the fixed end of the selection
    int GoalColumn = -1;      // kept by Up and Down across short lines
    std::size_t DrawPtr = 0;  // start of line Delta.y
    int KeyState = 0;         // 1 after Ctrl+K, 2 after Ctrl+Q
};

// The editor whose selection is pasted; set by the program. A framework
// singleton, kept: every editor's cut, copy and paste go through the one
// clipboard.
extern TEditor* Clipboard;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// TFileEditor: an editor on a file. It loads the file when there is one and
// otherwise starts empty under its name; cmSave writes it safely (a
// temporary file in the same directory renamed over the old one, the old
// one kept as name.bak while efBackupFiles is set), cmSaveAs asks for a
// name. Valid(cmClose) and Valid(cmQuit) ask whether to save changes. A
// file that another program wrote after the editor read or saved it is
// overwritten only after a question.
class TFileEditor : public TEditor {
public:
    TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                TIndicator* indicator, std::string_view fileName);

    void HandleEvent(TEvent& event) override;
    bool Valid(TCommand command) override;
    void UpdateCommands() override;

    bool LoadFile();
    bool Save();
    bool SaveAs();
    bool SaveFile();

    std::string FileName;

private:
    // The file as this editor last read or wrote it; unknown after Save As,
    // whose name the user has just chosen.
    TFileStamp DiskStamp;
    bool DiskStampKnown = false;
};
