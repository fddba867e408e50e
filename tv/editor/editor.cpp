/*
 * Edits the text in Buffer and draws the part in view. Positions are offsets into the text: CurPtr
 * is the cursor, whose column and line are in CurPos, and DrawPtr starts the first line shown,
 * whose number is Delta.y. Line lookups count from these pairs, so each pair must stay in step.
 * Edits go through Replace, which corrects both pairs and drops the selection but draws nothing;
 * TrackCursor then scrolls to the cursor, and Update refreshes the scroll bars, the indicator, the
 * screen and the commands.
 */
#include "tv/editor/editor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tv/controls/scroll_bar.h"
#include "tv/editor/editor_indicator.h"

// The editor that serves as clipboard, or null for none. Its content is its selection: copying
// inserts text there and leaves it selected, and pasting reads what is selected.
TEditor* Clipboard = nullptr;

namespace {
// Switched off together when an editor stops being active. UpdateCommands handles all of these
// except cmSave and cmSaveAs.
const TCommandSet kEditorCommands{cmCut,  cmCopy,    cmPaste,       cmUndo, cmClear,
                                  cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs};

// The result is always past col: a column already on a tab stop moves on by a full kTabSize, so a
// tab is at least one cell wide.
int NextTab(int col) { return (col / TEditor::kTabSize + 1) * TEditor::kTabSize; }

std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }
}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 TIndicator* indicator)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), Indicator(indicator) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofSelectable;
    EventMask = evMouseDown | evKeyDown | evCommand | evBroadcast | evMouseWheel;
    ShowCursor();
    SetLimit();
}

TPalette TEditor::GetPalette() const { return palettes::Editor; }

bool TEditor::Valid(TCommand command) { return command != cmValid || IsValid; }

bool TEditor::IsClipboard() const { return Clipboard == this; }

void TEditor::SetText(std::string_view text) {
    Buffer.Assign(text);
    const std::size_t lf = text.find('\n');
    // The first line end decides what NewLine inserts: LF if no CR comes before it, otherwise CR
    // LF, which is also used for text without line ends.
    LineBreak = lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
    CurPtr = SelStart = SelEnd = Anchor = DrawPtr = 0;
    CurPos = Delta = {0, 0};
    Modified = false;
    Selecting = false;
    UndoRec.Clear();
    Update();
}

// --- Positions -----------------------------------------------------------

int TEditor::ColumnOf(std::size_t p) const {
    int col = 0;
    for (std::size_t i = Buffer.LineStart(p); i < p; ++i)
        col = Buffer.At(i) == '\t' ? NextTab(col) : col + 1;
    return col;
}

std::size_t TEditor::PtrAtColumn(std::size_t lineStart, int column) const {
    const std::size_t end = Buffer.LineEnd(lineStart);
    std::size_t p = lineStart;
    int col = 0;
    while (p < end) {
        const int next = Buffer.At(p) == '\t' ? NextTab(col) : col + 1;
        // Stops before a character that would reach past the column. A column inside a tab thus
        // gives the tab's own offset, and one beyond the line gives the line's end.
        if (next > column) break;
        col = next;
        ++p;
    }
    return p;
}

// Offsets whose line number is known without counting: the start, the cursor, the first line shown
// and the end. Between changing one half of a pair and the other, neither LineOf nor LinePtr may
// be called.
std::array<std::pair<std::size_t, std::size_t>, 4> TEditor::KnownLines() const {
    return {{
        {0, 0},
        {CurPtr, std::size_t(CurPos.y)},
        {DrawPtr, std::size_t(Delta.y)},
        {Buffer.Length(), Buffer.LineEnds()},
    }};
}

std::size_t TEditor::LineOf(std::size_t p) const {
    // Count line ends from the nearest place whose line is known.
    const auto known = KnownLines();
    auto best = known[0];
    for (const auto& k : known)
        if (Distance(k.first, p) < Distance(best.first, p)) best = k;
    if (best.first <= p) return best.second + Buffer.CountEnds(best.first, p);
    return best.second - Buffer.CountEnds(p, best.first);
}

std::size_t TEditor::LinePtr(std::size_t line) const {
    // Lines count from 0, so the number of line ends is also the last line's number; anything
    // larger gives the last line.
    line = std::min(line, Buffer.LineEnds());
    const auto known = KnownLines();
    auto best = known[0];
    for (const auto& k : known)
        if (Distance(k.second, line) < Distance(best.second, line)) best = k;
    std::size_t p = best.first;
    for (std::size_t l = best.second; l < line; ++l) p = Buffer.NextLine(p);
    // The known place may be the cursor in the middle of a line. Going up needs a line start
    // first, since only from there does p - 1 fall in the line above.
    p = Buffer.LineStart(p);
    for (std::size_t l = best.second; l > line; --l) p = Buffer.LineStart(p - 1);
    return p;
}

std::size_t TEditor::CharLeft(std::size_t p) const {
    if (p == 0) return 0;
    // CR LF is passed in one step, here and in CharRight; a lone CR or LF is a step of its own.
    if (p >= 2 && Buffer.At(p - 1) == '\n' && Buffer.At(p - 2) == '\r') return p - 2;
    return p - 1;
}

std::size_t TEditor::CharRight(std::size_t p) const {
    const std::size_t len = Buffer.Length();
    if (p >= len) return len;
    if (Buffer.At(p) == '\r' && p + 1 < len && Buffer.At(p + 1) == '\n') return p + 2;
    return p + 1;
}

std::size_t TEditor::WordLeft(std::size_t p) const {
    // The first step leaves a word start the cursor may be on, so repeated calls keep going back.
    // In "foo bar", offset 7 leads to 4, and 4 leads to 0.
    p = CharLeft(p);
    while (p > 0 && !IsWordChar(Buffer.At(p))) p = CharLeft(p);
    while (p > 0 && IsWordChar(Buffer.At(p - 1))) --p;
    return p;
}

std::size_t TEditor::WordRight(std::size_t p) const {
    // Passes the rest of the current word and then the gap, ending at the start of the next word
    // or at the end of the text: in "foo bar", 0 leads to 4, and 4 to 7.
    const std::size_t len = Buffer.Length();
    while (p < len && IsWordChar(Buffer.At(p))) ++p;
    while (p < len && !IsWordChar(Buffer.At(p))) p = CharRight(p);
    return p;
}

std::size_t TEditor::PtrAt(TPoint local) const {
    // The point may lie outside the view, with negative coordinates too: the line is held to the
    // text and the column to 0 or more.
    const long line = std::clamp(long(Delta.y) + local.y, 0L, long(Buffer.LineEnds()));
    return PtrAtColumn(LinePtr(std::size_t(line)), std::max(0, Delta.x + local.x));
}

// --- Cursor and selection ------------------------------------------------

void TEditor::SetCurPtr(std::size_t p, bool extend) {
    p = std::min(p, Buffer.Length());
    if (extend) {
        // The anchor is set when a selection begins and stays put while it is extended, so the
        // selection can change sides. From 10, moving to 15 selects 10 to 15, and moving on to 7
        // selects 7 to 10.
        if (!HasSelection()) Anchor = CurPtr;
        SelStart = std::min(Anchor, p);
        SelEnd = std::max(Anchor, p);
    } else {
        SelStart = SelEnd = Anchor = p;
    }
    // LineOf must run while CurPtr still holds the old offset. Were CurPtr set first, p would be
    // found as a known place with the old line number, and that number would be returned.
    CurPos.y = int(LineOf(p));
    CurPtr = p;
    CurPos.x = ColumnOf(p);
}

// The first call drops the old selection and sets the anchor, the second extends to the end where
// the cursor is to stay.
void TEditor::SetSelect(std::size_t from, std::size_t to, bool cursorAtStart) {
    SetCurPtr(cursorAtStart ? to : from, false);
    SetCurPtr(cursorAtStart ? from : to, true);
}

void TEditor::MoveLines(int lines, bool extend) {
    const long target = std::clamp(long(CurPos.y) + lines, 0L, long(Buffer.LineEnds()));
    // Keeps the wanted column over shorter lines: from column 40, a line of 10 characters puts the
    // cursor at 10, and the next long line puts it back at 40. A negative value means no column is
    // remembered.
    if (GoalColumn < 0) GoalColumn = CurPos.x;
    const int goal = GoalColumn;
    SetCurPtr(PtrAtColumn(LinePtr(std::size_t(target)), goal), extend);
    GoalColumn = goal;
}

// --- Editing -------------------------------------------------------------

void TEditor::Replace(std::size_t pos, std::size_t len, std::string_view text, bool keepUndo) {
    // Has to be found before the buffer changes, while the known places still match the text.
    const std::size_t lineOfPos = LineOf(pos);
    const std::string removed = Buffer.Replace(pos, len, text);
    // From here on len is what was really removed, which the offsets below depend on.
    len = removed.size();
    if (CanUndo && keepUndo)
        UndoRec.Record(pos, removed, text.size());
    else if (!CanUndo)
        UndoRec.Clear();
    Modified = true;
    const int nlDel = int(std::count(removed.begin(), removed.end(), '\n'));
    const int nlIns = int(std::count(text.begin(), text.end(), '\n'));
    if (DrawPtr > pos) {
        if (DrawPtr >= pos + len) {
            DrawPtr = DrawPtr - len + text.size();
            Delta.y += nlIns - nlDel;
        } else {
            DrawPtr = pos;
            Delta.y = int(lineOfPos);
        }
        // Removing the line end just before DrawPtr leaves it in the middle of the joined line.
        // Delta.y already has that line's number, so only the offset moves.
        if (DrawPtr > 0 && Buffer.At(DrawPtr - 1) != '\n') DrawPtr = Buffer.LineStart(DrawPtr);
    }
    CurPtr = SelStart = SelEnd = Anchor = pos + text.size();
    CurPos.y = int(lineOfPos) + nlIns;
    CurPos.x = ColumnOf(CurPtr);
    SetLimit();
}

bool TEditor::InsertText(std::string_view text, bool selectText) {
    // Replace moves SelStart behind the new text, so the start is kept for selecting it.
    const std::size_t at = SelStart;
    Replace(SelStart, SelEnd - SelStart, text);
    if (selectText) SetSelect(at, at + text.size(), false);
    return true;
}

bool TEditor::InsertFrom(TEditor& editor) {
    const bool ok = InsertText(editor.SelectedText(), true);
    // The clipboard takes the text while another editor has the keys: its
    // window, when shown, follows at once.
    TrackCursor(false);
    Update();
    return ok;
}

void TEditor::InsertChar(char c) {
    // At a line's end overwrite mode inserts, so typing lengthens the line and does not eat its
    // line end.
    if (Overwrite && !HasSelection() && CurPtr < Buffer.LineEnd(CurPtr))
        Replace(CurPtr, 1, std::string_view(&c, 1));
    else
        InsertText(std::string_view(&c, 1), false);
}

void TEditor::NewLine() {
    std::string text = LineBreak;
    if (AutoIndent) {
        // Only blanks before the insertion point are copied. With four leading blanks and the
        // cursor at column 2, two are copied and the other two follow the cursor, so the new line
        // is again indented by four.
        const std::size_t start = Buffer.LineStart(SelStart);
        for (std::size_t p = start; p < SelStart; ++p) {
            const char c = Buffer.At(p);
            if (c != ' ' && c != '\t') break;
            text += c;
        }
    }
    InsertText(text, false);
}

void TEditor::DeleteRange(std::size_t from, std::size_t to) {
    if (from < to) Replace(from, to - from, {});
}

void TEditor::DeleteSelect() {
    if (HasSelection()) DeleteRange(SelStart, SelEnd);
}

bool TEditor::ClipCopy() {
    // Copying ends the Ctrl+K B block mode, even with nothing marked yet.
    Selecting = false;
    if (!Clipboard || IsClipboard() || !HasSelection()) return false;
    Clipboard->InsertFrom(*this);
    return true;
}

void TEditor::ClipCut() {
    // When nothing could be copied, for want of a clipboard for example, the text is not deleted.
    if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
    if (!Clipboard || IsClipboard() || !Clipboard->HasSelection()) return;
    InsertText(Clipboard->SelectedText(), false);
}

void TEditor::Undo() {
    if (UndoRec.Empty || !CanUndo) return;
    // A copy is needed because Replace rewrites UndoRec while inserting the text taken from it. If
    // 3 characters were inserted at 5, this removes them and records them as deleted, ready to be
    // put back.
    const TEditUndo rec = UndoRec;
    UndoRec.Clear();
    // Recorded in its turn, so that a second undo takes the first back.
    Replace(rec.Start, rec.Inserted, rec.Deleted);
    UndoRec.Sealed = true;
}

// --- Find and replace ----------------------------------------------------

bool TEditor::FindNext(std::string_view what, std::uint16_t options) {
    const std::size_t at = FindText(Buffer, CurPtr, what, options);
    if (at == kNotFound) return false;
    // The cursor ends behind the match, and the next search starts there.
    SetSelect(at, at + what.size(), false);
    return true;
}

bool TEditor::Search(std::string_view what, std::uint16_t options) {
    if (!FindNext(what, options)) return false;
    TrackCursor(true);
    Update();
    return true;
}

void TEditor::Find(bool replace) {
    // The dialog gets copies, so cancelling or leaving the search text empty changes no stored
    // setting.
    TEditorDialogInfo info;
    info.Find = FindStr;
    info.Replace = ReplaceStr;
    info.Options = EditorFlags;
    if (EditorDialog(replace ? edReplace : edFind, info) == cmCancel || info.Find.empty()) return;
    FindStr = info.Find;
    constexpr std::uint16_t findBits = efCaseSensitive | efWholeWordsOnly;
    constexpr std::uint16_t replaceBits = findBits | efPromptOnReplace | efReplaceAll;
    const std::uint16_t bits = replace ? replaceBits : findBits;
    // Only the options that belong to this dialog are taken over: a plain find keeps the prompt
    // and replace-all settings for the next replace.
    EditorFlags = std::uint16_t((EditorFlags & ~bits) | (info.Options & bits));
    if (replace) {
        ReplaceStr = info.Replace;
        // The flag outlives this call, and DoSearchReplace goes by it, so running that again
        // repeats whichever of the two was asked for last.
        EditorFlags |= efDoReplace;
    } else {
        EditorFlags &= std::uint16_t(~efDoReplace);
    }
    DoSearchReplace();
}

void TEditor::DoSearchReplace() {
    if (FindStr.empty()) return;
    const bool replaceAll =
        (EditorFlags & (efReplaceAll | efDoReplace)) == (efReplaceAll | efDoReplace);
    // Replacing everything unasked shows only the end.
    const bool quiet = replaceAll && !(EditorFlags & efPromptOnReplace);
    bool foundAny = false;
    TCommand answer;
    do {
        // Ends the loop unless a replacement sets another answer, so a failed search or a plain
        // find makes one pass.
        answer = cmCancel;
        if (!(quiet ? FindNext(FindStr, EditorFlags) : Search(FindStr, EditorFlags))) {
            // Running out of matches is the normal end of replacing all; the message appears only
            // if there was no match at all.
            if (!(replaceAll && foundAny)) {
                TEditorDialogInfo info;
                EditorDialog(edSearchFailed, info);
            }
        } else if (EditorFlags & efDoReplace) {
            foundAny = true;
            answer = cmYes;
            if (EditorFlags & efPromptOnReplace) {
                TEditorDialogInfo info;
                // Cursor is current here: prompting rules out quiet, so the match came from
                // Search, which calls Update.
                info.Where = MakeGlobal(Cursor);
                answer = EditorDialog(edReplacePrompt, info);
            }
            // Any other answer leaves the match as it is, and replace-all goes on behind it unless
            // cancelled.
            if (answer == cmYes) {
                // The match is the selection, so it is replaced and the cursor lands behind the
                // new text. Replacing "a" with "aa" therefore never finds its own output.
                InsertText(ReplaceStr, false);
                if (!quiet) {
                    TrackCursor(false);
                    Update();
                }
            }
        }
    } while (answer != cmCancel && replaceAll);
    if (quiet) {
        TrackCursor(true);
        Update();
    }
}

// --- View ----------------------------------------------------------------

void TEditor::SetLimit() {
    // There is one more line than line ends, so empty text has one. The cap keeps the count well
    // within an int.
    Limit.y = int(std::min<std::size_t>(Buffer.LineEnds() + 1, std::size_t(1) << 30));
    // Grows past kMaxLineLength when needed, so that the cursor can be scrolled to on a longer
    // line.
    Limit.x = std::max(kMaxLineLength, CurPos.x + 1);
}

void TEditor::ScrollTo(int x, int y) {
    // The inner max keeps the upper bound from going negative when the view is larger than the
    // text, which clamp does not allow.
    x = std::clamp(x, 0, std::max(0, Limit.x - Size.x));
    y = std::clamp(y, 0, std::max(0, Limit.y - Size.y));
    if (y != Delta.y) {
        // Looked up before Delta.y changes, since LinePtr counts from the old pair.
        DrawPtr = LinePtr(std::size_t(y));
        Delta.y = y;
    }
    Delta.x = x;
}

void TEditor::TrackCursor(bool centre) {
    SetLimit();
    int y = Delta.y;
    if (centre && (CurPos.y < Delta.y || CurPos.y >= Delta.y + Size.y))
        y = CurPos.y - Size.y / 2;
    else
        y = std::min(std::max(y, CurPos.y - Size.y + 1), CurPos.y);
    // min over max, not clamp: a view of no size has no valid range.
    const int x = std::min(std::max(Delta.x, CurPos.x - Size.x + 1), CurPos.x);
    ScrollTo(x, y);
}

void TEditor::Update() {
    SetLimit();
    // The text may have shrunk or the view grown, so the scroll position is brought back in range
    // before the steps below read it. This does not follow the cursor; TrackCursor does.
    ScrollTo(Delta.x, Delta.y);
    if (HScrollBar)
        HScrollBar->SetParams(Delta.x, 0, std::max(0, Limit.x - Size.x), std::max(1, Size.x / 2),
                              1);
    if (VScrollBar)
        VScrollBar->SetParams(Delta.y, 0, std::max(0, Limit.y - Size.y), std::max(1, Size.y - 1),
                              1);
    if (Indicator) Indicator->SetValue(CurPos, Modified);
    SetCursor(CurPos.x - Delta.x, CurPos.y - Delta.y);
    DrawView();
    // Commands are shared by the whole program, so an inactive editor, such as a clipboard
    // receiving a copy, must not change them.
    if (State & sfActive) UpdateCommands();
}

void TEditor::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    Update();
}

void TEditor::Draw() {
    const std::uint8_t normal = MapColor(1), selected = MapColor(2);
    const std::size_t len = Buffer.Length();
    TDrawBuffer b;
    std::size_t p = DrawPtr;
    const int right = Delta.x + Size.x;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', normal, Size.x);
        // The line numbered LineEnds() is the last one and is still drawn, even if empty; rows
        // below it stay blank.
        if (std::size_t(Delta.y) + std::size_t(row) <= Buffer.LineEnds()) {
            const std::size_t end = Buffer.LineEnd(p);
            // Counting starts at column 0 even when scrolled sideways, because the width of a tab
            // depends on everything before it.
            int col = 0;
            std::size_t i = p;
            for (; i < end && col < right; ++i) {
                const char c = Buffer.At(i);
                const std::uint8_t attr = i >= SelStart && i < SelEnd ? selected : normal;
                if (c == '\t') {
                    const int next = NextTab(col);
                    for (; col < next; ++col)
                        if (col >= Delta.x && col < right) b.MoveChar(col - Delta.x, ' ', attr, 1);
                } else {
                    if (col >= Delta.x) b.MoveChar(col - Delta.x, c == 0 ? ' ' : c, attr, 1);
                    ++col;
                }
            }
            // A selected line end shows as the selection running to the edge.
            if (end < len && end >= SelStart && end < SelEnd && col < right) {
                // If the line ends left of the view, the whole row is filled: column 5 with
                // Delta.x 20 gives 0.
                const int from = std::max(col, Delta.x) - Delta.x;
                b.MoveChar(from, ' ', selected, Size.x - from);
            }
            p = Buffer.NextLine(end);
        }
        WriteLine(0, row, Size.x, 1, b);
    }
}

void TEditor::SetCmdState(TCommand command, bool enable) {
    if (enable && (State & sfActive))
        EnableCommand(command);
    else
        DisableCommand(command);
}

void TEditor::UpdateCommands() {
    const bool sel = HasSelection();
    // The clipboard's own editor offers no cut, copy or paste, matching the early returns in
    // ClipCopy and ClipPaste.
    const bool mine = !IsClipboard();
    SetCmdState(cmUndo, CanUndo && HasUndo());
    SetCmdState(cmCut, mine && sel);
    SetCmdState(cmCopy, mine && sel);
    SetCmdState(cmPaste, mine && Clipboard && Clipboard->HasSelection());
    SetCmdState(cmClear, sel);
    SetCmdState(cmFind, true);
    SetCmdState(cmReplace, true);
    SetCmdState(cmSearchAgain, true);
}

void TEditor::SetState(std::uint16_t aState, bool enable) {
    // Must come first: SetCmdState tests sfActive in State and would disable every command if it
    // were not set yet.
    TView::SetState(aState, enable);
    if (aState & sfActive) {
        for (TView* v : {static_cast<TView*>(HScrollBar), static_cast<TView*>(VScrollBar),
                         static_cast<TView*>(Indicator)}) {
            if (!v) continue;
            if (enable)
                v->Show();
            else
                v->Hide();
        }
        if (enable)
            UpdateCommands();
        else
            DisableCommands(kEditorCommands);
    }
}
