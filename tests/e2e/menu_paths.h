// Where an entry of the pop-up menu lies, for the tests that click it: its place in
// each menu on the way to it, from the menu's rows.
#pragma once

#include "core/model/menu_entries.h"

#include <stdexcept>
#include <vector>

// An entry of the pop-up menu, and how many entries the menu holding it has; a path
// of them leads from the main menu through submenus.
struct MenuStep {
    int entry;
    int entries;
};

// The entry that opens a menu, or null for the main menu.
inline const MenuEntry* submenuEntryOf(MenuList list)
{
    for (const MenuEntry& e : menuEntries())
        if (e.kind == MenuEntryKind::submenu && e.submenu == list) return &e;
    return nullptr;
}

// The path to an entry through the menus that hold it, each step's place and count
// as the menu's rows give them.
inline std::vector<MenuStep> menuPath(const MenuEntry& entry)
{
    std::vector<MenuStep> path;
    for (const MenuEntry* e = &entry; e; e = submenuEntryOf(e->list)) {
        MenuStep step = {0, 0};
        for (const MenuEntry& other : menuEntries()) {
            if (other.list != e->list) continue;
            if (&other == e) step.entry = step.entries;
            ++step.entries;
        }
        path.insert(path.begin(), step);
    }
    return path;
}

// The path to a choice by its value.
inline std::vector<MenuStep> menuPath(int value) { return menuPath(*findMenuChoice(value)); }

// The entry at a place of a menu.
inline const MenuEntry& menuEntryAt(MenuList list, int place)
{
    for (const MenuEntry& e : menuEntries())
        if (e.list == list && place-- == 0) return e;
    throw std::out_of_range("no such menu entry");
}
