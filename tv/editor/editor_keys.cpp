// The editor's keys, mouse and commands.
#include <algorithm>

#include "platform/keyboard_layout.h"
#include "tv/controls/scroll_bar.h"
#include "tv/editor/editor.h"

namespace {
// The Latin letter of a key after Ctrl+K or Ctrl+Q: with or without Ctrl,
// on either keyboard layout; 0 for anything else.
char PrefixLetter(const TKeyDownEvent& key) {
    // With Ctrl held the key arrives as a code from 1 to 26, so Ctrl+K Ctrl+B gives 2 here and
    // becomes 'B', the same letter as Ctrl+K b.
    const unsigned char c = key.charCode();
    if (c >= 1 && c <= 26) return char('A' + c - 1);
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return char(c);
    // Bytes outside Latin letters may still be letter keys on the other layout. The tables below
    // know capitals only, so the result has to be one of them or 0.
    return layout::LatinKeyOf(c);
}

// Second key after Ctrl+K. A result of 0 means no such command, and HandleKey then swallows the
// key.
TCommand BlockCommand(char letter) {
    switch (letter) {
        case 'B': return cmStartSelect;
        case 'K': return cmCopy;
        case 'C': return cmPaste;
        case 'V': return cmCut;
        case 'Y': return cmClear;
        case 'H': return cmHideSelect;
        case 'D': return cmSave;
        case 'F': return cmSaveAs;
        default: return 0;
    }
}

// Second key after Ctrl+Q, with the same meaning of 0 as in BlockCommand.
TCommand QuickCommand(char letter) {
    switch (letter) {
        case 'A': return cmReplace;
        case 'C': return cmTextEnd;
        case 'D': return cmLineEnd;
        case 'F': return cmFind;
        case 'H': return cmDelStart;
        case 'R': return cmTextStart;
        case 'S': return cmLineStart;
        case 'Y': return cmDelEnd;
        default: return 0;
    }
}

// Ctrl+letter: the WordStar keys. Ctrl+K and Ctrl+Q are prefixes (1, 2).
TCommand ControlCommand(unsigned char c) {
    switch (c) {
        case 0x01: return cmWordLeft;     // A
        case 0x03: return cmPageDown;     // C
        case 0x04: return cmCharRight;    // D
        case 0x05: return cmLineUp;       // E
        case 0x06: return cmWordRight;    // F
        case 0x07: return cmDelChar;      // G
        case 0x08: return cmBackSpace;    // H
        // 1 and 2 are not commands: HandleKey stores them in KeyState and waits for the second
        // key. They must stay distinct from the real command numbers in this table.
        case 0x0B: return 1;              // K
        case 0x0C: return cmSearchAgain;  // L
        case 0x0D: return cmNewLine;      // M
        case 0x0F: return cmIndentMode;   // O
        case 0x11: return 2;              // Q
        case 0x12: return cmPageUp;       // R
        case 0x13: return cmCharLeft;     // S
        case 0x14: return cmDelWord;      // T
        case 0x15: return cmUndo;         // U
        case 0x16: return cmInsMode;      // V
        case 0x18: return cmLineDown;     // X
        case 0x19: return cmDelLine;      // Y
        default: return 0;
    }
}

// Keys known by key code rather than by character. HandleKey asks here before it looks at control
// codes.
TCommand KeyCommand(TKeyCode key) {
    switch (key) {
        case kbLeft: return cmCharLeft;
        case kbRight: return cmCharRight;
        case kbCtrlLeft: return cmWordLeft;
        case kbCtrlRight: return cmWordRight;
        case kbHome: return cmLineStart;
        case kbEnd: return cmLineEnd;
        case kbUp: return cmLineUp;
        case kbDown: return cmLineDown;
        case kbPgUp: return cmPageUp;
        case kbPgDn: return cmPageDown;
        case kbCtrlPgUp: return cmTextStart;
        case kbCtrlPgDn: return cmTextEnd;
        case kbCtrlHome: return cmWindowTop;
        case kbCtrlEnd: return cmWindowBottom;
        case kbIns: return cmInsMode;
        case kbDel: return cmDelChar;
        case kbShiftIns: return cmPaste;
        case kbShiftDel: return cmCut;
        case kbCtrlIns: return cmCopy;
        case kbCtrlDel: return cmClear;
        case kbBack: return cmBackSpace;
        case kbEnter: return cmNewLine;
        default: return 0;
    }
}

bool IsMovement(TCommand c) {
    // The range test relies on the numbering of the cm constants: every command from cmCharLeft to
    // cmTextEnd counts as a movement, so a command numbered in between would start extending the
    // selection with Shift.
    return (c >= cmCharLeft && c <= cmTextEnd) || c == cmWindowTop || c == cmWindowBottom;
}
}  // namespace

// Turns one key press into an edit or a command. True means the key is used up and HandleEvent
// clears the event; false leaves the event, perhaps rewritten, for others.
bool TEditor::HandleKey(TEvent& event) {
    const TKeyDownEvent key = event.keyDown;
    const bool shift = key.controlKeyState & kbShift;
    TCommand command = 0;
    if (KeyState != 0) {
        // A waiting prefix takes the next key whatever it is, even an arrow or Tab. KeyState is
        // reset before the command is judged, so a wrong second key can't leave the editor stuck
        // in prefix mode.
        const char letter = PrefixLetter(key);
        command = KeyState == 1 ? BlockCommand(letter) : QuickCommand(letter);
        KeyState = 0;
        if (command == 0) return true;  // an unknown second key is dropped
    } else if (const TCommand k = KeyCommand(key.keyCode)) {
        // Named keys go first because Enter and Backspace also carry control codes, 13 and 8, and
        // would otherwise fall into the Ctrl+letter branch.
        command = k;
    } else if (key.keyCode == kbTab) {
        InsertChar('\t');
        TrackCursor(false);
        Update();
        return true;
    } else if (key.charCode() >= 1 && key.charCode() <= 26 && key.scanCode() != 0) {
        // Code 1 is Ctrl+A, 26 is Ctrl+Z. The scan code test keeps out characters that come
        // without a physical key.
        command = ControlCommand(key.charCode());
        if (command == 1 || command == 2) {
            KeyState = command;
            return true;
        }
        // An unassigned Ctrl+letter is left in the event, so a menu or another view can still use
        // it.
        if (command == 0) return false;
    } else if (key.charCode() >= 32 && key.charCode() != 0x7F &&
               !(key.controlKeyState & (kbAltShift | kbCtrlShift))) {
        // Character codes from 128 up pass as well, which lets Cyrillic letters of code page 866
        // be typed; Alt and Ctrl combinations with Shift don't insert text.
        InsertChar(char(key.charCode()));
        TrackCursor(false);
        Update();
        return true;
    } else {
        return false;
    }
    // Commands the owner handles (saving) go on as command events.
    if (command == cmSave || command == cmSaveAs) {
        // The key event is rewritten in place into a command. HandleEvent has already chosen its
        // evKeyDown branch by then, so the false result just leaves the new command in the event
        // on its way out.
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
        return false;
    }
    // Shift extends the selection for movements alone: Shift+Del arrives here as cmCut and
    // Shift+Ins as cmPaste, where the Shift is part of the key and says nothing about selecting.
    ExecCommand(command, shift && IsMovement(command));
    return true;
}

// Carries out one editor command, whether it came from a key or as a command event. The switch
// changes cursor, text or mode; tracking and Update follow once at the end, so a case need not
// redraw by itself.
void TEditor::ExecCommand(TCommand command, bool extend) {
    // After cmStartSelect plain movements extend the block too, until cmHideSelect or cmClear ends
    // that mode.
    if (Selecting && IsMovement(command)) extend = true;
    const bool vertical = command == cmLineUp || command == cmLineDown || command == cmPageUp ||
                          command == cmPageDown || command == cmWindowTop ||
                          command == cmWindowBottom;
    // Vertical moves keep the remembered column, so going through a short line and on to a long
    // one can return to it. Any other command forgets it; -1 means none is remembered.
    if (!vertical) GoalColumn = -1;
    // One line of the old page stays in view: a height of 20 pages by 19. The lower bound keeps a
    // view one line high, or empty, moving.
    const int page = std::max(1, Size.y - 1);
    bool track = true;
    switch (command) {
        case cmCharLeft: SetCurPtr(CharLeft(CurPtr), extend); break;
        case cmCharRight: SetCurPtr(CharRight(CurPtr), extend); break;
        case cmWordLeft: SetCurPtr(WordLeft(CurPtr), extend); break;
        case cmWordRight: SetCurPtr(WordRight(CurPtr), extend); break;
        case cmLineStart: SetCurPtr(Buffer.LineStart(CurPtr), extend); break;
        case cmLineEnd: SetCurPtr(Buffer.LineEnd(CurPtr), extend); break;
        case cmLineUp: MoveLines(-1, extend); break;
        case cmLineDown: MoveLines(1, extend); break;
        case cmPageUp:
            // The view scrolls by the same amount as the cursor moves, and first, so the cursor
            // can keep its row on the screen instead of being tracked to an edge.
            ScrollTo(Delta.x, Delta.y - page);
            MoveLines(-page, extend);
            break;
        case cmPageDown:
            ScrollTo(Delta.x, Delta.y + page);
            MoveLines(page, extend);
            break;
        case cmTextStart: SetCurPtr(0, extend); break;
        case cmTextEnd: SetCurPtr(Buffer.Length(), extend); break;
        case cmWindowTop: MoveLines(Delta.y - CurPos.y, extend); break;
        case cmWindowBottom:
            // The target is the last visible row or the last line of the text, whichever comes
            // first. With Delta.y 90 and Size.y 20 the row is 109; a text of 100 line ends has its
            // last line at 100, counted from 0, so a cursor on 95 moves by 5.
            MoveLines(
                int(std::min<long>(long(Delta.y) + Size.y - 1, long(Buffer.LineEnds()))) - CurPos.y,
                extend);
            break;
        case cmNewLine: NewLine(); break;
        case cmBackSpace:
            if (HasSelection())
                DeleteSelect();
            else
                DeleteRange(CharLeft(CurPtr), CurPtr);
            break;
        case cmDelChar:
            if (HasSelection())
                DeleteSelect();
            else
                DeleteRange(CurPtr, CharRight(CurPtr));
            break;
        case cmDelWord:
            if (HasSelection())
                DeleteSelect();
            else
                DeleteRange(CurPtr, WordRight(CurPtr));
            break;
        case cmDelStart: DeleteRange(Buffer.LineStart(CurPtr), CurPtr); break;
        case cmDelEnd: DeleteRange(CurPtr, Buffer.LineEnd(CurPtr)); break;
        // The range runs to the start of the next line, so the line break goes too; cmDelEnd stops
        // before it.
        case cmDelLine: DeleteRange(Buffer.LineStart(CurPtr), Buffer.NextLine(CurPtr)); break;
        case cmInsMode:
            Overwrite = !Overwrite;
            // The cursor's shape follows the mode, so both must change together.
            SetState(sfCursorIns, Overwrite);
            break;
        case cmIndentMode: AutoIndent = !AutoIndent; break;
        case cmStartSelect:
            // Moving to the same place without extending drops the old selection and makes this
            // place the start of the new block.
            SetCurPtr(CurPtr, false);
            Selecting = true;
            break;
        case cmHideSelect:
            // Without this the next movement would start selecting again.
            Selecting = false;
            SetCurPtr(CurPtr, false);
            break;
        case cmSelectAll: SetSelect(0, Buffer.Length(), false); break;
        case cmCut: ClipCut(); break;
        case cmCopy: ClipCopy(); break;
        case cmPaste: ClipPaste(); break;
        case cmClear:
            DeleteSelect();
            Selecting = false;
            break;
        case cmUndo: Undo(); break;
        case cmFind:
            Find(false);
            // Searching brings its own cursor handling, so the common tracking below is skipped
            // for the three search commands.
            track = false;
            break;
        case cmReplace:
            Find(true);
            track = false;
            break;
        case cmSearchAgain:
            DoSearchReplace();
            track = false;
            break;
        // An unknown command leaves text and view alone, though it has already reset the
        // remembered column.
        default: return;
    }
    if (track) TrackCursor(false);
    Update();
}

void TEditor::TrackMouse(TEvent& event) {
    // A click gives up a half-typed Ctrl+K or Ctrl+Q.
    KeyState = 0;
    const TPoint local = MakeLocal(event.mouse.where);
    if (event.mouse.doubleClick) {
        const std::size_t p = PtrAt(local);
        // The word grows both ways from the click: in "foo bar" a click at offset 5 gives 4 to 7.
        // A click on the space at 3 still takes "foo", since the byte before it is a word
        // character. Between two other characters the range stays empty and the selection is
        // unchanged.
        std::size_t from = p, to = p;
        while (from > 0 && IsWordChar(Buffer.At(from - 1))) --from;
        while (to < Buffer.Length() && IsWordChar(Buffer.At(to))) ++to;
        if (from < to) SetSelect(from, to, false);
        Update();
        return;
    }
    // The press sets the start of the selection, or with Shift extends the existing one; each
    // later step of the loop extends from there.
    SetCurPtr(PtrAt(local), (event.mouse.controlKeyState & kbShift) != 0);
    GoalColumn = -1;
    Update();
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        TPoint m = MakeLocal(event.mouse.where);
        if (event.what == evMouseAuto) {
            // Held beyond an edge: the text scrolls toward the mouse.
            int dx = 0, dy = 0;
            if (m.x < 0) dx = -1;
            if (m.x >= Size.x) dx = 1;
            if (m.y < 0) dy = -1;
            if (m.y >= Size.y) dy = 1;
            // Scrolling waits for evMouseAuto, which repeats while the button is held, so its
            // speed doesn't depend on how much the mouse moves.
            ScrollTo(Delta.x + dx, Delta.y + dy);
        }
        // Clamped after the scroll, so the selection ends at the newly revealed edge. The inner
        // max keeps the upper bound from falling below 0 in an empty view, which std::clamp
        // doesn't allow.
        m.x = std::clamp(m.x, 0, std::max(0, Size.x - 1));
        m.y = std::clamp(m.y, 0, std::max(0, Size.y - 1));
        SetCurPtr(PtrAt(m), true);
        Update();
    }
}

void TEditor::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            TrackMouse(event);
            ClearEvent(event);
            break;
        case evMouseWheel:
            ScrollTo(Delta.x, Delta.y + event.mouse.wheel * kWheelLines);
            Update();
            ClearEvent(event);
            break;
        case evKeyDown:
            // The event is cleared only if the key was used; otherwise it goes on, as a key or as
            // the save command HandleKey made of it.
            if (HandleKey(event)) ClearEvent(event);
            break;
        case evCommand:
            switch (event.message.command) {
                case cmCut:
                case cmCopy:
                case cmPaste:
                case cmUndo:
                case cmClear:
                case cmFind:
                case cmReplace:
                case cmSearchAgain:
                    ExecCommand(event.message.command, false);
                    ClearEvent(event);
                    break;
                default:
                    // The remaining editor commands are recognised by number, so this range
                    // depends on the order of the constants. cmUpdateTitle lies among them but
                    // isn't an edit, and it must travel on uncleared.
                    if (event.message.command >= cmCharLeft &&
                        event.message.command <= cmSelectAll &&
                        event.message.command != cmUpdateTitle) {
                        ExecCommand(event.message.command, false);
                        ClearEvent(event);
                    }
                    break;
            }
            break;
        case evBroadcast:
            // The null test matters because either bar may be absent: a broadcast without a sender
            // would otherwise equal a null HScrollBar and be taken for ours.
            if (event.message.command == cmScrollBarChanged && event.message.infoPtr &&
                (event.message.infoPtr == HScrollBar || event.message.infoPtr == VScrollBar)) {
                // An absent bar leaves its direction where it is.
                const int x = HScrollBar ? HScrollBar->Value : Delta.x;
                const int y = VScrollBar ? VScrollBar->Value : Delta.y;
                // A broadcast that reports the position already shown stops here, without another
                // scroll or redraw.
                if (x != Delta.x || y != Delta.y) {
                    ScrollTo(x, y);
                    Update();
                }
            }
            break;
        default: break;
    }
}
