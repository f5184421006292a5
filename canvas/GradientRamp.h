#pragma once

#include <agg_color_rgba.h>

#include <array>

// The 256-entry colour ramps of the canvas's fill gradients.
namespace GradientRamp {

using Colors = std::array<agg::rgba8, 256>;

// Each channel a + floor((b - a) * ik / 256), ik in 0 .. 256 (256 gives b exactly).
agg::rgba8 interpolate(const agg::rgba8& a, const agg::rgba8& b, int ik) noexcept;

// c1 up to the blend, a linear blend over the middle, c2 after it; the profile (kept to
// -1 .. 1, NaN as 0) sets the blend's width: 1.0 almost the whole ramp, 0.0 a hard edge.
void fillTwoColours(Colors& ramp, const agg::rgba8& c1, const agg::rgba8& c2, double profile) noexcept;

// c1 -> c2 over entries 0 .. 127, c2 -> c3 over entries 128 .. 255.
void fillThreeColours(Colors& ramp, const agg::rgba8& c1, const agg::rgba8& c2,
                      const agg::rgba8& c3) noexcept;

} // namespace GradientRamp
