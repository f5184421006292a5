#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmo {

// A pop-up menu as a presenter sees it, free of the controls that built it. Every entry
// of the clicked menu and then of each sub-menu, depth first, carries the next command id;
// separators and sub-menu entries use up their number without being choosable.
struct MenuModelEntry {
    std::string text; // what the pop-up shows, number prefix included
    int32_t id = -1;
    int32_t submenu = -1; // index into MenuModel::menus, or -1
    bool separator = false;
    bool disabled = false; // greyed, cannot be chosen
    bool heading = false;  // normal text, cannot be chosen
    bool checked = false;  // only set where the menu shows check marks
    bool columnBreak = false; // the entry starts a new column

    bool hasSubmenu() const noexcept { return submenu >= 0; }
    bool choosable() const noexcept { return !separator && !disabled && !heading && !hasSubmenu() && id >= 0; }
};

struct MenuModelLevel {
    std::vector<MenuModelEntry> entries;
};

struct MenuModel {
    std::vector<MenuModelLevel> menus; // menus[0] is the menu that opens

    // The entry that carries the id, or none.
    const MenuModelEntry* entryWithId(int32_t id) const noexcept;
    // Whether the id belongs to an entry that can be chosen.
    bool isChoosable(int32_t id) const noexcept;
};

} // namespace Velmo
