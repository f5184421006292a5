#pragma once

#include "core/StringHelpers.h"

#include <optional>
#include <string_view>

namespace Core {

// A number as the plug-in's displays show it and its users type it: leading spaces, a
// sign ('+' too), digits with a decimal point ("4.00", ".5"), then, spaces allowed, an
// optional 'k' for a thousand; what follows is its unit ("4.00kHz": 4000 and "Hz").
struct DisplayNumber {
    double value = 0.0;
    std::string_view unit; // spaces trimmed at both ends; empty when there is none
};

// Nothing when the text does not start with a finite number.
std::optional<DisplayNumber> readDisplayNumber(std::string_view text) noexcept;

} // namespace Core
