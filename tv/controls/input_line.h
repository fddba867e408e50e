// TInputLine: one line of editable text of at most MaxLen characters.
//
// Typing inserts (or overwrites, after Ins: the cursor is then a block, the
// state sfCursorIns). Left, Right, Home, End, Ctrl+Left and Ctrl+Right move;
// with Shift they extend the selection, as dragging the mouse does; a double
// click selects the whole text. Backspace and Del delete the selection or one
// character, Ctrl+Y clears the line. Entering the field selects the whole
// text, so that typing replaces it. A text wider than the field scrolls, with
// ◄ and ► showing that there is more.
//
// Its data is a std::string (DataSize is sizeof(std::string)).
#pragma once

#include <string>

#include "tv/core/view.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen);

    std::size_t DataSize() override { return sizeof(std::string); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    // Selects the whole text (the cursor at its end) or nothing (the cursor
    // at its start).
    void SelectAll(bool enable);

    std::string Data;
    int MaxLen;
    int CurPos = 0;
    int FirstPos = 0;
    int SelStart = 0;
    int SelEnd = 0;

private:
    int Len() const { return int(Data.size()); }
    bool CanScroll(int delta) const;
    // -1 or 1 when the mouse is on the left or right mark, 0 between.
    int MouseDelta(const TEvent& event) const;
    // The text position under the mouse.
    int MousePos(const TEvent& event) const;
    void AdjustSelectBlock();
    void DeleteSelect();
    void TrackMouse(TEvent& event);
    // Handles a key; false when the key is not the line's.
    bool HandleKey(TEvent& event);
    int WordLeft(int pos) const;
    int WordRight(int pos) const;

    int Anchor = 0;
};
