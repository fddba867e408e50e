// Menu trees: items with a ~hot~ letter, a shortcut text, a key and a
// command; submenus; separator lines. The builders read like the tree:
//
//   NewMenu(NewSubMenu("~F~ile", hcFile, NewMenu(
//               NewItem("~O~pen", "F3", kbF3, cmOpen),
//               NewLine(),
//               NewItem("E~x~it", "Alt+X", kbAltX, cmQuit))),
//           NewItem("~H~elp", "", kbNoKey, cmHelp))
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/core/event.h"

struct TMenu;

struct TMenuItem {
    std::string Name;  // with ~ marks; empty for a separator line
    TCommand Command = 0;
    bool Disabled = false;  // off for good; commands also follow the command set
    TKeyCode KeyCode = kbNoKey;
    THelpCtx HelpCtx = hcNoContext;
    std::string Param;  // shortcut text shown at the right
    std::unique_ptr<TMenu> SubMenu;

    bool IsLine() const { return Name.empty(); }
    bool IsSubMenu() const { return SubMenu != nullptr; }
    // Disabled items are shown greyed and do nothing.
    bool Enabled() const;
};

struct TMenu {
    std::vector<TMenuItem> Items;
    int Default = 0;  // the item highlighted when the menu opens
};

TMenuItem NewItem(std::string_view name, std::string_view param, TKeyCode keyCode, TCommand command,
                  THelpCtx helpCtx = hcNoContext);
TMenuItem NewLine();
TMenuItem NewSubMenu(std::string_view name, THelpCtx helpCtx, std::unique_ptr<TMenu> menu);

template <class... TItems>
std::unique_ptr<TMenu> NewMenu(TItems&&... items) {
    auto m = std::make_unique<TMenu>();
    m->Items.reserve(sizeof...(items));
    (m->Items.push_back(std::forward<TItems>(items)), ...);
    return m;
}
