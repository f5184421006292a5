#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

// Bounds that keep outside values within what the rasteriser's fixed-point arithmetic can
// carry (coordinates are multiplied by 256, gradient distances by 16 and by 256).
namespace CanvasLimits {

// Path coordinates in pixels; far beyond any target side.
constexpr double kMaxCoordinate = 1.0e6;
// Gradient vector end points in pixels.
constexpr double kMaxGradientCoordinate = 1.0e5;
// Image positions reached by the image filters, in image pixels.
constexpr double kMaxImagePosition = 4.0e6;

inline double clampCoordinate(double v, double limit = kMaxCoordinate) noexcept
{
    return std::clamp(v, -limit, limit);
}

inline bool allFinite(std::initializer_list<double> values) noexcept
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
inline int32_t truncToInt(double v) noexcept
{
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= static_cast<double>(INT32_MAX)) {
        return INT32_MAX;
    }
    if (v <= static_cast<double>(INT32_MIN)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

} // namespace CanvasLimits
