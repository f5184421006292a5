#pragma once

namespace DSP {

// Bends [0, 1] onto itself with warp(0) = 0 and warp(1) = 1; warp(x, 0) = x and
// warp(., -c) is the inverse of warp(., c). Shapes the parameters' normalised scale and
// the modulation depths.
constexpr double warp(double x, double c) noexcept
{
    if (c < 0.0)
        return (1.0 - c) * x / (1.0 - c * x);
    return 1.0 - (1.0 + c) * (1.0 - x) / (1.0 + c * (1.0 - x));
}

} // namespace DSP
