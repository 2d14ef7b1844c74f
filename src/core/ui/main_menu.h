#pragma once
// The main window's menu tree as data: every item with its objectName, its
// caption (accelerators as "&"), the submenu holding it and the screen it opens.
// Rights are not here: the rights table (core/rights.h) names the items each
// position switches off by their captions.
#include <span>

namespace bx {

struct MenuItemDef {
    const char* name;     // objectName of the item
    const char* caption;  // exact caption
    const char* parent;   // name of the submenu holding it
    const char* screen;   // screen opened (registry name), nullptr for a submenu or a command
    bool submenu = false;
    bool separatorAfter = false;
};

// The name of the one top item "&Menu" under which the whole tree hangs.
inline constexpr const char* kTopMenu = "mtop";

std::span<const MenuItemDef> mainMenuItems();

// The icon bar: icon N (1-7) opens this screen.
const char* iconScreen(int icon);

}  // namespace bx
