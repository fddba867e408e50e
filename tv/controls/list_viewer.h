// TListViewer: a list of Range items in one or more columns, one of them
// focused, with optional scroll bars. Derived classes give the items' texts
// (GetText). The vertical scroll bar's value is the focused item; the
// horizontal one's is how many characters the texts are shifted left.
//
// Keys: Up, Down, PgUp, PgDn (a page of items), Home and End (the first and
// the last item of the page), Ctrl+PgUp and Ctrl+PgDn (the first and the last
// item), Left and Right (a column, when there are several). A click focuses
// an item; a double click or Space broadcasts cmListItemSelected to the owner
// with the viewer as infoPtr. The wheel scrolls the list.
#pragma once

#include <string>

#include "tv/core/view.h"

class TScrollBar;

class TListViewer : public TView {
public:
    // Items the wheel moves per notch in a one-column list (several columns
    // move by a column).
    static constexpr int kWheelItems = 3;
    // Shown in the first row of a list without items; kept as the
    // framework's, a program may put its own words here.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::string EmptyText = "<empty>";

    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    // The text of an item, at most maxLen characters.
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item) { return item == Focused; }
    // Tells the owner that the item was chosen (cmListItemSelected).
    virtual void SelectItem(int item);
    // Focuses the item and scrolls it into view; no range check.
    virtual void FocusItem(int item);
    // The same, within the range and only when there are items; redraws.
    void FocusItemNum(int item);
    void SetRange(int aRange);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int NumCols;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

private:
    // Items on one page.
    int PageItems() const { return Size.y * NumCols; }
    // Width of a column, its divider included.
    int ColWidth() const { return NumCols > 0 ? Size.x / NumCols + 1 : Size.x + 1; }
    // The item under a local point inside the view.
    int ItemAt(TPoint local) const;
    void SetSteps();
    void TrackMouse(TEvent& event);
    void Wheel(int notches);
    // The focused item shows in its own colour while the list is the
    // selected view of an active window.
    bool ShowsFocus() const { return (State & (sfSelected | sfActive)) == (sfSelected | sfActive); }
};
