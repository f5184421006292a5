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

// Longest title a pop-up entry shows: 254 UTF-16 units, as the native menus took.
inline constexpr std::size_t kMenuTextUnits = 254;

// The option menu's number prefix modes: what stands before each entry's title. Menus
// take and answer them as plain numbers.
enum NumberPrefix : int32_t {
    kNoNumber = 0,
    kEmptyEntry = 1, // the entry shows an empty text
    kOneDigit = 2,   // "%1d "
    kTwoDigits = 3,  // "%02d "
    kThreeDigits = 4 // "%03d "
};

// The text of the entry at `position` (0-based, separators counted) under a number prefix
// mode; any other mode is kNoNumber. The text is cut at whole code points to
// kMenuTextUnits UTF-16 units.
std::string menuEntryText(const char* title, int position, int numberPrefix);

// Whether the entry at `position` starts a new column: only in menus of fewer than 255
// entries, with a positive column length, at each of its multiples after the first.
bool menuColumnBreak(int entryCount, int entriesPerColumn, int position) noexcept;

// `text` cut at whole code points so that it takes at most `units` UTF-16 units.
std::string cutToUtf16Units(const std::string& text, std::size_t units);

} // namespace Velmo
