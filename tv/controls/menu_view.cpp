/*
 * Holds what the bar and the boxes share: the modal loop, the lookups by mouse, letter and key,
 * and the item colours. Execute feeds a TMenuSession, first with StartEvent if there is one, until
 * it is done. The session writes Current and ActiveChild, which drawing and the help context read.
 */
#include "tv/controls/menu_view.h"

#include "platform/keyboard_layout.h"
#include "tv/controls/menu_box.h"
#include "tv/controls/menu_session.h"
#include "tv/core/group.h"

namespace {
// Only the first ~ counts; 0 means there is no hot letter, and callers skip such items.
unsigned char HotLetter(const std::string& text) {
    const auto at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size()) return 0;
    return static_cast<unsigned char>(text[at + 1]);
}
}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TView(bounds), Menu(menu), ParentMenu(parent) {
    EventMask |= evBroadcast;
}

THelpCtx TMenuView::GetHelpCtx() {
    // Goes down to the innermost open box, then back up through the parents, so the most specific
    // help context wins.
    const TMenuView* v = this;
    while (v->ActiveChild) v = v->ActiveChild;
    for (; v; v = v->ParentMenu)
        if (const TMenuItem* i = v->CurrentItem(); i && i->HelpCtx != hcNoContext)
            return i->HelpCtx;
    return TView::GetHelpCtx();
}

TPalette TMenuView::GetPalette() const { return palettes::MenuView; }

void TMenuView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Item colours depend on which commands are enabled.
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) DrawView();
}

TCommand TMenuView::Execute() {
    TMenuSession session(*this);
    if (StartEvent) {
        TEvent e = *StartEvent;
        // Cleared before use, so a later run does not replay the same event.
        StartEvent.reset();
        session.Handle(e);
    }
    while (!session.Done()) {
        TEvent e;
        GetEvent(e);
        session.Handle(e);
    }
    if (session.Repost()) PutEvent(*session.Repost());
    return session.Result();
}

std::unique_ptr<TMenuBox> TMenuView::NewSubView(const TRect& bounds, TMenu* menu) {
    return std::make_unique<TMenuBox>(bounds, menu, this);
}

int TMenuView::ItemAt(TPoint where) const {
    if (!Menu || !MouseInView(where)) return -1;
    const TPoint p = MakeLocal(where);
    for (int i = 0; i < int(Menu->Items.size()); ++i)
        if (!Menu->Items[std::size_t(i)].IsLine() && GetItemRect(i).Contains(p)) return i;
    return -1;
}

int TMenuView::FindItem(unsigned char ch) const {
    if (!Menu || ch <= ' ') return -1;
    for (int i = 0; i < int(Menu->Items.size()); ++i)
        if (const unsigned char hot = HotLetter(Menu->Items[std::size_t(i)].Name);
            hot && layout::IsHotLetter(ch, hot))
            return i;
    return -1;
}

int TMenuView::FindAltItem(TKeyCode keyCode) const {
    // A code with a nonzero low byte carries a character and is not taken as an Alt+letter.
    if (!Menu || keyCode == kbNoKey || (keyCode & 0xFF) != 0) return -1;
    for (int i = 0; i < int(Menu->Items.size()); ++i)
        if (const unsigned char hot = HotLetter(Menu->Items[std::size_t(i)].Name);
            hot && layout::AltCodeOfLetter(hot) == keyCode)
            return i;
    return -1;
}

namespace {
// Searches depth first in menu order and returns the first match even if it is disabled, so
// callers check Enabled themselves. A submenu's own KeyCode is ignored.
const TMenuItem* FindKey(const TMenu& menu, TKeyCode keyCode) {
    for (const TMenuItem& i : menu.Items) {
        if (i.IsSubMenu()) {
            if (const TMenuItem* p = FindKey(*i.SubMenu, keyCode)) return p;
        } else if (!i.IsLine() && i.KeyCode != kbNoKey && i.KeyCode == keyCode) {
            return &i;
        }
    }
    return nullptr;
}
}  // namespace

const TMenuItem* TMenuView::HotKey(TKeyCode keyCode) const {
    return Menu && keyCode != kbNoKey ? FindKey(*Menu, keyCode) : nullptr;
}

const TMenuItem* TMenuView::CurrentItem() const {
    if (!Menu || Current < 0 || Current >= int(Menu->Items.size())) return nullptr;
    const TMenuItem& i = Menu->Items[std::size_t(Current)];
    return i.IsLine() ? nullptr : &i;
}

std::uint16_t TMenuView::ItemColor(const TMenuItem& item, bool selected) const {
    // The low byte colours the text, the high byte the hot letter. Disabled items use one entry
    // for both, so their letter does not stand out.
    if (item.Enabled()) return GetColor(selected ? 0x0604 : 0x0301);
    return GetColor(selected ? 0x0505 : 0x0202);
}
