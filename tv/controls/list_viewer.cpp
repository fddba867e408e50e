/*
 * Shows a scrolling list in one or more columns and keeps its focused item in step with the scroll
 * bars. Items run down each column and then on to the next, starting from TopItem. Keys, the mouse
 * and the wheel reach FocusItem through FocusItemNum, which clamps the item to the range;
 * FocusItem scrolls it into view and sets the vertical bar. The bar's broadcasts come back to
 * HandleEvent, which acts only when the value differs from Focused. Derived classes supply the
 * text through GetText.
 */
#include "tv/controls/list_viewer.h"

#include <algorithm>

#include "tv/controls/scroll_bar.h"
#include "tv/core/ctrl_to_arrow.h"
#include "tv/core/group.h"

namespace {
// Mouse auto-repeats to let pass between two steps while the mouse is held
// beyond the list's edge.
constexpr int kMouseAutosToSkip = 4;
constexpr char kDivider = '\xB3';  // │
}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(1, numCols)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
    SetSteps();
}

// A single column pages by one row less than its height, so that one row stays in view: 9 for a
// height of 10. With several columns an arrow step is a whole column. The lower bound of 1 keeps
// the steps positive in tiny views.
void TListViewer::SetSteps() {
    if (VScrollBar) {
        if (NumCols == 1)
            VScrollBar->SetStep(std::max(1, Size.y - 1), 1);
        else
            VScrollBar->SetStep(std::max(1, PageItems()), std::max(1, Size.y));
    }
    if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.x / NumCols), 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    // The new size has to be in place first, as both SetSteps and FocusItem calculate with it.
    SetBounds(bounds);
    SetSteps();
    if (Range > 0) {
        TopItem = std::min(TopItem, Focused);
        FocusItem(Focused);
    }
    DrawView();
}

TPalette TListViewer::GetPalette() const {
    // The list colours are a dialog's; a window's shorter palette has none.
    const TPalette owner = Owner ? Owner->GetPalette() : TPalette{};
    if (!owner.empty() && owner.size() < palettes::Dialog.size()) return palettes::WindowListViewer;
    return palettes::ListViewer;
}

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::Draw() {
    const bool focusShown = ShowsFocus();
    const std::uint8_t normalColor = focusShown ? MapColor(1) : MapColor(2);
    const std::uint8_t focusedColor = MapColor(3);
    const std::uint8_t selectedColor = MapColor(4);
    const std::uint8_t dividerColor = MapColor(5);
    const int indent = HScrollBar ? std::max(0, HScrollBar->Value) : 0;
    const int colWidth = ColWidth();
    TDrawBuffer b;
    for (int i = 0; i < Size.y; ++i) {
        for (int j = 0; j < NumCols; ++j) {
            // With 5 rows and TopItem 10, row 2 of the second column shows item 1 * 5 + 2 + 10 =
            // 17.
            const int item = j * Size.y + i + TopItem;
            const int curCol = j * colWidth;
            std::uint8_t color;
            // The focused colour wins over the selected one when an item is both.
            if (focusShown && item == Focused && Range > 0) {
                color = focusedColor;
                SetCursor(curCol + 1, i);
            } else if (item < Range && IsSelected(item)) {
                color = selectedColor;
            } else {
                color = normalColor;
            }
            b.MoveChar(curCol, ' ', color, colWidth);
            if (item < Range) {
                // Asks for indent characters more than fit, because that many are cut from the
                // front; a text no longer than indent leaves its cell blank.
                const std::string text = GetText(item, colWidth + indent);
                if (int(text.size()) > indent)
                    b.MoveStr(
                        curCol + 1,
                        std::string_view(text).substr(std::size_t(indent), std::size_t(colWidth)),
                        color);
            } else if (i == 0 && j == 0) {
                b.MoveStr(curCol + 1, EmptyText, MapColor(1));
            }
            // Drawn after the text, which may have run over this cell.
            b.MoveChar(curCol + colWidth - 1, kDivider, dividerColor, 1);
        }
        WriteLine(0, i, Size.x, 1, b);
    }
}

// The reverse of the layout in Draw. The result can lie beyond the last item, so callers check or
// clamp it.
int TListViewer::ItemAt(TPoint local) const {
    return local.y + Size.y * (local.x / ColWidth()) + TopItem;
}

// Does not check item; FocusItemNum is the way in for unchecked numbers. Scrolling is minimal: in
// one column of 5 rows, item 7 below the page gives TopItem 7 - 5 + 1 = 3. With two such columns,
// item 12 beyond the page gives 12 - 2 - 5 = 5, so TopItem stays at the head of a column.
void TListViewer::FocusItem(int item) {
    Focused = item;
    if (Size.y > 0) {
        if (item < TopItem)
            TopItem = NumCols == 1 ? item : item - item % Size.y;
        else if (item >= TopItem + PageItems())
            TopItem =
                NumCols == 1 ? item - Size.y + 1 : item - item % Size.y - Size.y * (NumCols - 1);
        TopItem = std::max(0, TopItem);
    }
    // Comes after Focused is set, so that the bar's broadcast finds both equal and goes no
    // further.
    if (VScrollBar) VScrollBar->SetValue(item);
}

void TListViewer::FocusItemNum(int item) {
    if (Range <= 0) return;
    FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::SetRange(int aRange) {
    Range = std::max(0, aRange);
    // A shrinking list pulls the focus to its last item: Focused 12 becomes 4 when the range drops
    // to 5. An empty list leaves it at 0.
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    if (TopItem > Focused) TopItem = Focused;
    // The bar first: its broadcast then already agrees with Focused.
    if (VScrollBar)
        VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                              VScrollBar->ArStep);
    if (Range > 0) FocusItem(Focused);
    DrawView();
}

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::TrackMouse(TEvent& event) {
    // Read before the loop, because MouseEvent overwrites the event.
    const bool dbl = event.mouse.doubleClick;
    int newItem = Focused, shown = Focused;
    int count = 0;
    do {
        const TPoint mouse = MakeLocal(event.mouse.where);
        if (MouseInView(event.mouse.where)) {
            newItem = ItemAt(mouse);
        } else if (event.what == evMouseAuto && ++count >= kMouseAutosToSkip) {
            // Held beyond an edge: a step on at every few repeats.
            count = 0;
            // Steps start from Focused. In columns of 5 rows with item 13 focused, holding above
            // the list goes to 10, the head of its column, below it to 14, the foot, and to the
            // left to 8.
            if (NumCols == 1) {
                if (mouse.y < 0)
                    newItem = Focused - 1;
                else if (mouse.y >= Size.y)
                    newItem = Focused + 1;
            } else if (Size.y > 0) {
                if (mouse.x < 0)
                    newItem = Focused - Size.y;
                else if (mouse.x >= Size.x)
                    newItem = Focused + Size.y;
                else if (mouse.y < 0)
                    newItem = Focused - Focused % Size.y;
                else if (mouse.y >= Size.y)
                    newItem = Focused - Focused % Size.y + Size.y - 1;
            }
        }
        // Compares the wanted item, not the clamped one, so holding beyond the last item does not
        // focus it again each time.
        if (newItem != shown) {
            shown = newItem;
            FocusItemNum(newItem);
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // Only a double click on an item chooses it, not one below the last.
    if (dbl && newItem >= 0 && newItem < Range) SelectItem(newItem);
    ClearEvent(event);
}

void TListViewer::Wheel(int notches) {
    if (Range <= 0 || Size.y <= 0 || notches == 0) return;
    // The page moves and the focus moves with it, keeping its row.
    int d, maxTop;
    if (NumCols == 1) {
        d = notches * kWheelItems;
        // The last page stays full where the list is long enough.
        maxTop = std::max(0, Range - Size.y);
    } else {
        d = notches * Size.y;
        // The first item of the last column. With 23 items, 5 rows and 2 columns it is 20, so
        // maxTop is 15 and the final page shows columns starting at 15 and 20.
        const int lastColumn = (Range - 1) - (Range - 1) % Size.y;
        maxTop = std::max(0, lastColumn - Size.y * (NumCols - 1));
    }
    TopItem = std::clamp(TopItem + d, 0, maxTop);
    // The focus moves on even when the page is already at its limit, so the wheel can still reach
    // the first and last items.
    FocusItemNum(Focused + d);
    DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: TrackMouse(event); return;
        case evMouseWheel:
            Wheel(event.mouse.wheel);
            ClearEvent(event);
            return;
        case evKeyDown: {
            int newItem;
            // In an empty list this test fails, and Space goes on to the key switch instead of
            // choosing an item.
            if (event.keyDown.charCode() == ' ' && Focused < Range) {
                SelectItem(Focused);
                newItem = Focused;
            } else {
                switch (CtrlToArrow(event.keyDown.keyCode)) {
                    case kbUp: newItem = Focused - 1; break;
                    case kbDown: newItem = Focused + 1; break;
                    case kbRight:
                        // A single column has no use for Left and Right and leaves them for other
                        // views.
                        if (NumCols == 1) return;
                        newItem = Focused + Size.y;
                        break;
                    case kbLeft:
                        if (NumCols == 1) return;
                        newItem = Focused - Size.y;
                        break;
                    case kbPgDn: newItem = Focused + PageItems(); break;
                    case kbPgUp: newItem = Focused - PageItems(); break;
                    // Home and End stay within the visible page; Ctrl+PgUp and Ctrl+PgDn go to the
                    // ends of the list.
                    case kbHome: newItem = TopItem; break;
                    case kbEnd: newItem = TopItem + PageItems() - 1; break;
                    case kbCtrlPgDn: newItem = Range - 1; break;
                    case kbCtrlPgUp: newItem = 0; break;
                    default: return;
                }
            }
            // Clamps targets such as -1 from Up on the first item, which is why the cases above
            // need no checks.
            FocusItemNum(newItem);
            DrawView();
            ClearEvent(event);
            return;
        }
        case evBroadcast: {
            if (!(Options & ofSelectable)) return;
            const TView* from = event.message.infoPtr;
            // Broadcasts from bars that belong to other views are ignored.
            if (!from || (from != HScrollBar && from != VScrollBar)) return;
            if (event.message.command == cmScrollBarClicked) {
                Focus();
            } else if (event.message.command == cmScrollBarChanged) {
                if (from == VScrollBar) {
                    if (VScrollBar->Value != Focused) {
                        FocusItemNum(VScrollBar->Value);
                        DrawView();
                    }
                } else {
                    // The horizontal bar leaves the focus alone; Draw reads its value as the
                    // indent.
                    DrawView();
                }
            }
            return;
        }
        default: return;
    }
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (!(aState & (sfSelected | sfActive | sfVisible))) return;
    // Scroll bars show only while their list is in an active window.
    const bool bars = GetState(sfActive | sfVisible);
    for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
        if (!bar) continue;
        if (bars)
            bar->Show();
        else
            bar->Hide();
    }
    DrawView();
}
