// A framed box with the items of a submenu, one per line, shortcut texts at
// the right, separator lines across.
#pragma once

#include "tv/controls/menu_view.h"

class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);

    // The box a menu needs, its top-left corner at `at`.
    static TRect BoundsFor(const TMenu& menu, TPoint at);

    void Draw() override;
    TRect GetItemRect(int index) const override;
    TRect SubMenuBounds(int index, const TMenu& sub) const override;
};
