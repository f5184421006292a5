/*
 * Parses a number, an optional k and a unit from display text, whatever the locale, by cutting a
 * view from the front. The returned unit points into the caller's text, which must outlive it.
 */
#include "core/DisplayNumber.h"

#include "core/StringHelpers.h"

#include <charconv>
#include <cmath>

namespace Core {
namespace {

constexpr double kKilo = 1000.0;

} // namespace

std::optional<DisplayNumber> readDisplayNumber(std::string_view text) noexcept
{
    text = trimSpaces(text);
    // from_chars takes a minus sign but no plus, which displays of gains often show.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would pass as -5.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    // The fixed format takes no exponent: "1e3" gives 1 with the unit "e3".
    const auto [after, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    std::string_view unit = trimSpaces(std::string_view(after, static_cast<std::size_t>(end - after)));
    if (!unit.empty() && equalsIgnoringCase(unit.substr(0, 1), "k")) {
        value *= kKilo;
        unit = trimSpaces(unit.substr(1));
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return DisplayNumber{value, unit};
}

} // namespace Core
