/*
 * Builds single menu items by value and decides whether one can act; a separator is just an item
 * left with an empty name.
 */
#include "tv/controls/menu.h"

#include "tv/core/view.h"

bool TMenuItem::Enabled() const {
    if (Disabled || IsLine()) return false;
    // A submenu counts as enabled even when all the commands inside it are off.
    return IsSubMenu() || TView::CommandEnabled(Command);
}

TMenuItem NewItem(std::string_view name, std::string_view param, TKeyCode keyCode, TCommand command,
                  THelpCtx helpCtx) {
    TMenuItem i;
    i.Name = name;
    i.Param = param;
    i.KeyCode = keyCode;
    i.Command = command;
    i.HelpCtx = helpCtx;
    return i;
}

TMenuItem NewLine() { return TMenuItem{}; }

TMenuItem NewSubMenu(std::string_view name, THelpCtx helpCtx, std::unique_ptr<TMenu> menu) {
    TMenuItem i;
    i.Name = name;
    i.HelpCtx = helpCtx;
    i.SubMenu = std::move(menu);
    return i;
}
