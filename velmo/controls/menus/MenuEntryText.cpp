/*
 * Builds the text of a pop-up entry, number prefix included, within a limit counted in UTF-16
 * units, and tells where a menu starts a new column.
 */
#include "velmo/controls/menus/MenuEntryText.h"

#include <cstdio>

namespace Velmo {
namespace {

constexpr int kMaxEntriesWithColumns = 255;

// Bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead) noexcept
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string cutToUtf16Units(const std::string& text, std::size_t units)
{
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // Four UTF-8 bytes make a surrogate pair in UTF-16. With 3 units, "a" and one such
        // character fit (1 + 2); a second would need 5.
        const std::size_t need = length == 4 ? 2 : 1;
        if (at + length > text.size() || used + need > units)
            break;
        used += need;
        at += length;
    }
    return text.substr(0, at);
}

std::string menuEntryText(const char* title, int position, int numberPrefix)
{
    const std::string plain = title ? title : "";
    const char* format = nullptr;
    switch (numberPrefix) {
    case kEmptyEntry: return {};
    case kOneDigit: format = "%1d "; break;
    case kTwoDigits: format = "%02d "; break;
    case kThreeDigits: format = "%03d "; break;
    default: return cutToUtf16Units(plain, kMenuTextUnits);
    }
    char number[16];
    std::snprintf(number, sizeof number, format, position + 1);
    // The prefix uses up part of the limit. Position 4 under kThreeDigits puts "005 " before the
    // title.
    return cutToUtf16Units(number + plain, kMenuTextUnits);
}

bool menuColumnBreak(int entryCount, int entriesPerColumn, int position) noexcept
{
    // The length is tested before the modulo, which rules out a division by zero. With 25 entries
    // and 10 per column, 10 and 20 break.
    return entryCount < kMaxEntriesWithColumns && entriesPerColumn > 0 && position > 0 &&
           position % entriesPerColumn == 0;
}

} // namespace Velmo
