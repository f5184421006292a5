#pragma once

#include <algorithm>
#include <cmath>

namespace DSP {

// std::clamp lets a NaN through; here it lands on the lower bound, so the result is always
// inside [low, high].
template <typename T>
constexpr T clampFinite(T value, T low, T high) noexcept
{
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

} // namespace DSP
