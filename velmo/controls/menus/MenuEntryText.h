#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Velmo {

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
