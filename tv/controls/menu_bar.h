// The menu bar on the top line: F10 (cmMenu) opens it, Alt+a hot letter
// opens that submenu, a click opens what is under the mouse, and the
// shortcut key of any item works whenever no modal view runs.
#pragma once

#include <memory>

#include "tv/controls/menu_view.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    bool IsBar() const override { return true; }
    TRect GetItemRect(int index) const override;
    TRect SubMenuBounds(int index, const TMenu& sub) const override;

private:
    // Runs the menu (event first, when withStart) and posts the command
    // that was chosen; event is handled.
    void DoSelect(TEvent& event, bool withStart);

    std::unique_ptr<TMenu> OwnMenu;
};
