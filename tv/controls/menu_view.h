// What the menu bar and menu boxes share: a menu to show, the highlighted
// item, the way back to the menu that opened them, and the menu loop.
//
// Execute runs the whole loop of an open menu from its top view: the boxes
// of submenus are opened in front of everything in the top view's owner and
// closed again by the loop, and the top view stays the modal view, so its
// GetHelpCtx answers for the whole open menu.
#pragma once

#include <memory>
#include <optional>

#include "tv/controls/menu.h"
#include "tv/core/view.h"

class TMenuBox;

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent);

    // The context of the deepest highlighted item; an item without one
    // takes that of the submenu it belongs to.
    THelpCtx GetHelpCtx() override;
    TPalette GetPalette() const override;
    // Redraws when the command set changes: items follow it.
    void HandleEvent(TEvent& event) override;
    // Runs the open menu until an item is chosen (its command) or the menu
    // is left (0).
    TCommand Execute() override;

    virtual bool IsBar() const { return false; }
    // Cells of item i, in view coordinates (empty when it is not shown).
    virtual TRect GetItemRect(int index) const = 0;
    // Where the box of item i's submenu goes, in the owner's coordinates;
    // the menu loop moves it into the owner where it does not fit.
    virtual TRect SubMenuBounds(int index, const TMenu& sub) const = 0;
    virtual std::unique_ptr<TMenuBox> NewSubView(const TRect& bounds, TMenu* menu);

    // The item under a screen point, or -1.
    int ItemAt(TPoint where) const;
    // The item whose hot letter is ch (its twin on the other layout too).
    int FindItem(unsigned char ch) const;
    // The item that Alt+its hot letter chooses (on either layout).
    int FindAltItem(TKeyCode keyCode) const;
    // The item of this menu or a submenu whose shortcut key is keyCode.
    const TMenuItem* HotKey(TKeyCode keyCode) const;
    const TMenuItem* CurrentItem() const;

    TMenu* Menu;
    TMenuView* ParentMenu;
    int Current = -1;
    TMenuView* ActiveChild = nullptr;  // the open box of the current item
    // The first event for the menu loop (what opened the menu).
    std::optional<TEvent> StartEvent;

protected:
    // The colours of an item: normal and hot letter.
    std::uint16_t ItemColor(const TMenuItem& item, bool selected) const;
};
