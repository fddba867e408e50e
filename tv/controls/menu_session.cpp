/*
 * Runs one opening of a menu as a state machine fed one event at a time. Views is a stack: the top
 * view stays at the front, Open pushes boxes and CloseTo pops them, while ActiveChild links each
 * view to the next. Keys mostly act on the last view, the mouse on the frontmost one under the
 * pointer. Finish ends the session, and Handle ignores events after that.
 */
#include "tv/controls/menu_session.h"

#include <algorithm>

#include "tv/controls/menu_box.h"
#include "tv/core/group.h"

namespace {
// A Default that is out of range or on a separator gives way to the first real item; -1 means
// there is none to highlight.
int DefaultItem(const TMenu* m) {
    if (!m) return -1;
    const int n = int(m->Items.size());
    if (m->Default >= 0 && m->Default < n && !m->Items[std::size_t(m->Default)].IsLine())
        return m->Default;
    for (int i = 0; i < n; ++i)
        if (!m->Items[std::size_t(i)].IsLine()) return i;
    return -1;
}
}  // namespace

// root must outlive the session, which keeps a plain pointer to it and uses it again in the
// destructor.
TMenuSession::TMenuSession(TMenuView& root) : Views{&root} {
    root.ActiveChild = nullptr;
    root.Current = DefaultItem(root.Menu);
    root.DrawView();
}

TMenuSession::~TMenuSession() {
    CloseTo(1);
    TMenuView* root = Views.front();
    root->Current = -1;
    root->DrawView();
}

void TMenuSession::Handle(TEvent& event) {
    if (Finished) return;
    switch (event.what) {
        case evKeyDown: HandleKey(event); break;
        case evMouseDown:
        case evMouseUp:
        case evMouseMove:
        case evMouseAuto: HandleMouse(event); break;
        case evCommand:
            // F10 again (the status line makes it cmMenu) closes the menu;
            // any other command closes it and is handled afterwards.
            if (event.message.command != cmMenu) Unhandled = event;
            // Result stays 0 here, so a foreign command gets out only through Repost.
            Finish(0);
            break;
        default: break;
    }
}

void TMenuSession::HandleKey(TEvent& event) {
    TMenuView* top = Top();
    TMenuView* root = Views.front();
    const bool barOnly = Views.size() == 1 && root->IsBar();
    // With just one box under the bar, Left has no parent box to go back to and moves along the
    // bar instead.
    const bool underBar = Views.size() == 2 && root->IsBar();
    switch (event.keyDown.keyCode) {
        case kbUp:
            if (!top->IsBar()) Move(top, -1);
            return;
        case kbDown:
            if (top->IsBar()) {
                AutoOpen = true;
                Open();
            } else {
                Move(top, 1);
            }
            return;
        case kbLeft:
        // The order of the tests matters: Right opens a submenu if the item has one, and otherwise
        // goes to the next bar item from any depth. Left in a deeper box closes only that box.
        case kbRight: {
            const int step = event.keyDown.keyCode == kbLeft ? -1 : 1;
            const TMenuItem* item = top->CurrentItem();
            if (barOnly) {
                MoveBar(step);
            } else if (step > 0 && !top->IsBar() && item && item->IsSubMenu()) {
                AutoOpen = true;
                Open();
            } else if (underBar || (step > 0 && root->IsBar())) {
                AutoOpen = true;
                MoveBar(step);
            } else if (step < 0 && Views.size() > 1) {
                CloseTo(Views.size() - 1);
            }
            return;
        }
        case kbHome:
        case kbEnd: {
            const bool home = event.keyDown.keyCode == kbHome;
            const int n = top->Menu ? int(top->Menu->Items.size()) : 0;
            for (int k = 0; k < n; ++k) {
                const int j = home ? k : n - 1 - k;
                if (!top->Menu->Items[std::size_t(j)].IsLine()) {
                    Select(top, j);
                    break;
                }
            }
            if (top->IsBar() && AutoOpen) Open();
            return;
        }
        case kbEnter: Choose(); return;
        case kbEsc:
            if (Views.size() > 1) {
                CloseTo(Views.size() - 1);
                // Back on the bare bar, Left and Right only move the highlight until something is
                // opened again.
                if (Top()->IsBar()) AutoOpen = false;
            } else {
                Finish(0);
            }
            return;
        case kbF10: Finish(0); return;
        default: break;
    }
    // Alt+hot letter goes to the bar, wherever the highlight is.
    if (root->IsBar()) {
        if (const int i = root->FindAltItem(event.keyDown.keyCode); i >= 0) {
            // The boxes must close first: Choose acts on the last view, which has to be the bar.
            CloseTo(1);
            Select(root, i);
            AutoOpen = true;
            Choose();
            return;
        }
    }
    if (const int i = top->FindItem(event.keyDown.charCode()); i >= 0) {
        Select(top, i);
        AutoOpen = true;
        Choose();
        return;
    }
    // Shortcuts come last and are searched from the root, so they work for items whose box is not
    // open.
    if (const TMenuItem* p = root->HotKey(event.keyDown.keyCode); p && p->Enabled())
        Finish(p->Command);
}

void TMenuSession::HandleMouse(TEvent& event) {
    // The menus answer the left button only.
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) return;
    const TPoint where = event.mouse.where;
    // Boxes may overlap, so the search starts with the last one opened; depth ends at -1 when the
    // mouse is outside them all.
    int depth = int(Views.size()) - 1;
    while (depth >= 0 && !Views[std::size_t(depth)]->MouseInView(where)) --depth;
    if (event.what == evMouseDown) {
        if (depth < 0) {
            Finish(0);
            return;
        }
        MouseActive = true;
    }
    // Moves and releases count only after a press inside the menu, so a moving mouse does not
    // disturb keyboard use.
    if (!MouseActive) return;
    TMenuView* v = depth >= 0 ? Views[std::size_t(depth)] : nullptr;
    const int i = v ? v->ItemAt(where) : -1;

    if (event.what == evMouseUp) {
        MouseActive = false;
        if (!v) {
            Finish(0);
            return;
        }
        // Releasing on a frame or separator keeps the menu open; only a bar with nothing open
        // under it is left.
        if (i < 0) {
            if (Views.size() == 1 && v->IsBar()) Finish(0);
            return;
        }
        const TMenuItem& item = v->Menu->Items[std::size_t(i)];
        if (item.IsSubMenu())
            AutoOpen = true;  // stays open for the keyboard
        else if (item.Enabled())
            Finish(item.Command);
        return;
    }

    // The button is held: the highlight follows the mouse, and submenus
    // open under it.
    if (!v) return;
    // On the item whose submenu is already open, that box stays and only deeper ones close. With
    // the bar and two boxes open and the mouse on the bar's current item, depth is 0 and
    // CloseTo(2) drops just the second box. Otherwise each mouse event would close and reopen the
    // first.
    const bool alreadyOpen = i >= 0 && i == v->Current && std::size_t(depth) + 1 < Views.size();
    if (alreadyOpen) {
        CloseTo(std::size_t(depth) + 2);
        return;
    }
    // Makes v the last view, which is the one Open works on.
    CloseTo(std::size_t(depth) + 1);
    if (i < 0) {
        if (!v->IsBar()) Select(v, -1);
        return;
    }
    Select(v, i);
    AutoOpen = true;
    Open();
}

void TMenuSession::Select(TMenuView* v, int index) {
    if (v->Current == index) return;
    v->Current = index;
    v->DrawView();
}

void TMenuSession::Move(TMenuView* v, int step) {
    const int n = v->Menu ? int(v->Menu->Items.size()) : 0;
    if (n == 0) return;
    // Without a highlight the start is chosen so that one step down lands on item 0 and one step
    // up on the last item.
    const int from = v->Current >= 0 ? v->Current : (step > 0 ? n - 1 : 0);
    for (int k = 1; k <= n; ++k) {
        // The remainder of a negative number is negative in C++, hence the second one: from 0 with
        // step -1 and n = 4, -1 becomes 3. k runs up to n, so a lone real item finds itself again.
        const int j = ((from + step * k) % n + n) % n;
        if (!v->Menu->Items[std::size_t(j)].IsLine()) {
            Select(v, j);
            return;
        }
    }
}

void TMenuSession::MoveBar(int step) {
    CloseTo(1);
    Move(Views.front(), step);
    if (AutoOpen) Open();
}

void TMenuSession::Open() {
    TMenuView* v = Top();
    // All boxes go into the top view's owner, whatever their depth; without an owner no submenu
    // opens.
    TGroup* owner = Views.front()->Owner;
    const TMenuItem* item = v->CurrentItem();
    if (!owner || !item || !item->IsSubMenu() || !item->Enabled()) return;
    TRect r = v->SubMenuBounds(v->Current, *item->SubMenu);
    // Into the owner: to the left where it is too wide, up where too high
    // (never over the bar), cut where it still does not fit.
    const TPoint lim = owner->Size;
    if (r.b.x > lim.x) r.Move(lim.x - r.b.x, 0);
    if (r.a.x < 0) r.Move(-r.a.x, 0);
    const int top = v->IsBar() ? r.a.y : 0;
    // A box from row 8 to 13 in an owner 10 high moves up 3, to rows 5 to 10. Under a bar, one
    // from 1 to 13 cannot rise above row 1 and is cut at 10 below.
    if (r.b.y > lim.y) r.Move(0, std::max(top, lim.y - r.b.y + r.a.y) - r.a.y);
    r.b.y = std::min(r.b.y, lim.y);
    std::unique_ptr<TMenuBox> box = v->NewSubView(r, item->SubMenu.get());
    // Set before Insert, so the box shows its highlight from its first drawing.
    box->Current = DefaultItem(box->Menu);
    TMenuBox* raw = owner->Insert(std::move(box));
    v->ActiveChild = raw;
    Views.push_back(raw);
}

void TMenuSession::CloseTo(std::size_t depth) {
    // The top view belongs to the caller and is never removed.
    depth = std::max<std::size_t>(depth, 1);
    while (Views.size() > depth) {
        TMenuView* box = Views.back();
        // Both links to the box go before Remove, so nothing in the session points to it once the
        // owner lets it go.
        Views.pop_back();
        Views.back()->ActiveChild = nullptr;
        if (box->Owner) (void)box->Owner->Remove(box);
    }
}

void TMenuSession::Choose() {
    const TMenuItem* item = Top()->CurrentItem();
    if (!item) return;
    if (item->IsSubMenu()) {
        AutoOpen = true;
        Open();
    } else if (item->Enabled()) {
        Finish(item->Command);
    }
}

void TMenuSession::Finish(TCommand command) {
    // Each open menu remembers its highlight for the next opening; this has to precede CloseTo,
    // which empties the stack of boxes.
    for (TMenuView* v : Views)
        if (v->Menu && v->Current >= 0) v->Menu->Default = v->Current;
    CloseTo(1);
    Finished = true;
    Command = command;
}
