/*
 * Keeps lists of names per id in one map shared by the whole program, and lets the user pick from
 * one of them in a modal window laid over an input line. A click on the icon, or Down in the
 * linked line, goes from HandleEvent to Open, which runs the window through the owner's ExecView
 * and writes the selected name into the line only on cmOK. The window works on its own copy of the
 * names. Picking a name does not reorder the history; only HistoryAdd does that.
 */
#include "tv/file_dialog/file_dialog_history.h"

#include <algorithm>
#include <map>
#include <memory>

#include "tv/controls/collection.h"
#include "tv/controls/input_line.h"
#include "tv/controls/list_box.h"
#include "tv/controls/scroll_bar.h"

namespace {
// The map is built on the first call, so it can be used even while other static objects are being
// set up.
std::map<std::uint8_t, std::vector<std::string>>& Histories() {
    static std::map<std::uint8_t, std::vector<std::string>> h;
    return h;
}
constexpr char kIcon[] = "\xDE\x19\xDD";  // ▐↓▌
constexpr int kListRows = 7;

// Long paths show their ends, where the names are.
class THistoryList : public TListBox {
public:
    using TListBox::TListBox;
    // Asks the base for up to 65536 characters so that the tail is still there to keep, then cuts
    // from the front: with room for 10, a name of 15 characters becomes ".." and its last 8.
    std::string GetText(int item, int maxLen) override {
        std::string s = TListBox::GetText(item, 1 << 16);
        const int room = std::min(maxLen, Size.x - 2);
        if (room > 2 && int(s.size()) > room) s = ".." + s.substr(s.size() - std::size_t(room - 2));
        return s;
    }
};
}  // namespace

void HistoryAdd(std::uint8_t id, std::string_view name) {
    if (name.empty()) return;
    // This creates the list for a new id, which is why empty names are turned away first.
    std::vector<std::string>& list = Histories()[id];
    // Removing an equal name before the insert moves it instead of doubling it: adding "b" to a,
    // b, c gives b, a, c.
    std::erase(list, name);
    list.insert(list.begin(), std::string(name));
    if (list.size() > kHistoryLength) list.resize(kHistoryLength);
}

// Looks the id up with find, so that asking for an unknown id adds no empty list to the map.
std::vector<std::string> HistoryList(std::uint8_t id) {
    const auto it = Histories().find(id);
    return it == Histories().end() ? std::vector<std::string>{} : it->second;
}

void HistoryClear() { Histories().clear(); }

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
    // The focused input line gets Down first; post-processing lets this view see the key
    // afterwards.
    Options |= ofPostProcess;
}

TPalette THistory::GetPalette() const { return palettes::History; }

void THistory::Draw() {
    TDrawBuffer b;
    b.MoveStr(0, std::string_view(kIcon, 3), MapColor(2));
    // Recolours the middle cell, so it must follow MoveStr, which colours all three.
    b.PutAttribute(1, MapColor(1));
    WriteLine(0, 0, Size.x, Size.y, b);
}

void THistory::Open() {
    if (!Link || !Owner) return;
    Link->Select();
    // Over the line and below it, inside the dialog's frame.
    TRect r(Link->Origin.x - 1, Link->Origin.y - 1, Origin.x + Size.x + 1,
            Link->Origin.y + kListRows + 1);
    r.Intersect(TRect(1, 1, Owner->Size.x - 1, Owner->Size.y - 1));
    // A frame takes two rows and two columns. Unclipped, r is 9 rows high, which leaves the 7 list
    // rows; near the dialog's bottom there are fewer, and with none nothing opens.
    if (r.Height() < 3 || r.Width() < 6) return;
    THistoryWindow w(r, HistoryList(HistoryId));
    if (Owner->ExecView(&w) == cmOK) {
        const std::string chosen = w.Selection();
        if (!chosen.empty()) {
            Link->Data = chosen.substr(0, std::size_t(Link->MaxLen));
            Link->SelectAll(true);
        }
    }
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool downKey = event.what == evKeyDown && event.keyDown.keyCode == kbDown && Link &&
                         (Link->State & sfFocused);
    if (event.what == evMouseDown || downKey) {
        // Cleared before Open, because Open does not return until the modal window ends.
        ClearEvent(event);
        Open();
    }
}

THistoryWindow::THistoryWindow(const TRect& bounds, std::vector<std::string> names)
    : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    State &= std::uint16_t(~sfShadow);
    // The bar lies on the right side of the frame, and comes first because the list is given a
    // pointer to it.
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(Size.x - 1, 1, Size.x, Size.y - 1)));
    List = Insert(std::make_unique<THistoryList>(TRect(1, 1, Size.x - 1, Size.y - 1), 1, bar));
    auto items = std::make_unique<TCollection<std::string>>(std::max<std::size_t>(names.size(), 1));
    for (std::string& n : names) items->Insert(std::make_unique<std::string>(std::move(n)));
    List->NewList(std::move(items));
    List->Select();
}

TPalette THistoryWindow::GetPalette() const { return palettes::HistoryWindow; }

// Returns a copy, empty when the list has no names or the focus lies outside it; Open then leaves
// the line unchanged.
std::string THistoryWindow::Selection() const {
    TCollection<std::string>* items = List->List();
    if (!items || items->Empty() || List->Focused < 0 ||
        std::size_t(List->Focused) >= items->Count())
        return {};
    return items->At(std::size_t(List->Focused));
}

void THistoryWindow::HandleEvent(TEvent& event) {
    // A click outside closes the list, as Esc does.
    if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
        ClearEvent(event);
        EndModal(cmCancel);
        return;
    }
    // The base and the list see the event first; what is still an Enter or Esc key afterwards ends
    // the modal run.
    TWindow::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbEnter) {
            ClearEvent(event);
            EndModal(cmOK);
        } else if (event.keyDown.keyCode == kbEsc) {
            ClearEvent(event);
            EndModal(cmCancel);
        }
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
        ClearEvent(event);
        EndModal(cmOK);
    } else if (event.what == evCommand && event.message.command == cmCancel) {
        ClearEvent(event);
        EndModal(cmCancel);
    }
}
