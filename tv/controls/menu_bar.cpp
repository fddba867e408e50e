/*
 * Lays a menu out along one row and turns a click, Alt+letter or cmMenu into one modal run of it.
 * DoSelect leaves the opening event in StartEvent, Execute replays it into the session, and the
 * chosen command is posted as a new event. Drawing, hit tests and submenu placement all take their
 * columns from GetItemRect, so they agree.
 */
#include "tv/controls/menu_bar.h"

#include "tv/controls/menu_box.h"
#include "tv/core/draw_buffer.h"
#include "tv/core/group.h"

// The base is initialised before OwnMenu, so menu.get() is read while the parameter still owns the
// tree. Menu stays a plain pointer into what OwnMenu keeps alive.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), OwnMenu(std::move(menu)) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    const std::uint16_t normal = GetColor(0x0301);
    b.MoveChar(0, ' ', std::uint8_t(normal), Size.x);
    if (Menu) {
        for (int i = 0; i < int(Menu->Items.size()); ++i) {
            const TMenuItem& item = Menu->Items[std::size_t(i)];
            const TRect r = GetItemRect(i);
            if (r.Empty()) continue;
            const std::uint16_t c = ItemColor(item, i == Current);
            b.MoveChar(r.a.x, ' ', std::uint8_t(c), r.Width());
            b.MoveCStr(r.a.x + 1, item.Name, c);
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

// Each item takes its text with a blank on either side, from column 1; one
// that does not fit whole is left out.
TRect TMenuBar::GetItemRect(int index) const {
    int x = 1;
    for (int i = 0; Menu && i < int(Menu->Items.size()); ++i) {
        const int w = CStrLen(Menu->Items[std::size_t(i)].Name) + 2;
        // A four-character name at x = 1 gives w = 6 and columns 1 to 6, so Size.x must be at
        // least 7.
        if (i == index) return x + w - 1 < Size.x ? TRect(x, 0, x + w, 1) : TRect();
        x += w;
    }
    return TRect();
}

TRect TMenuBar::SubMenuBounds(int index, const TMenu& sub) const {
    const TRect r = GetItemRect(index);
    return TMenuBox::BoundsFor(sub, Origin + TPoint{r.a.x - 1, 1});
}

void TMenuBar::HandleEvent(TEvent& event) {
    TMenuView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            if (event.mouse.buttons == mbLeftButton && MouseInView(event.mouse.where))
                DoSelect(event, true);
            break;
        case evKeyDown:
            if (FindAltItem(event.keyDown.keyCode) >= 0) {
                DoSelect(event, true);
            } else if (const TMenuItem* p = HotKey(event.keyDown.keyCode); p && p->Enabled()) {
                PutEvent(TEvent::Command(p->Command));
                ClearEvent(event);
            }
            break;
        case evCommand:
            // cmMenu is not replayed: the session takes it as a request to close, and the menu
            // would shut at once.
            if (event.message.command == cmMenu) DoSelect(event, false);
            break;
    }
}

void TMenuBar::DoSelect(TEvent& event, bool withStart) {
    // The copy has to be made before ClearEvent wipes the event.
    if (withStart) StartEvent = event;
    ClearEvent(event);
    const TCommand c = Owner ? Owner->ExecView(this) : Execute();
    StartEvent.reset();
    if (c != 0 && CommandEnabled(c)) PutEvent(TEvent::Command(c));
}
