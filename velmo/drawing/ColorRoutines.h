#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"

#include <cstdint>

namespace Velmo {

// Small colour and animation helpers of the drawing code. Ticks are the toolkit's
// wrapping millisecond count; one frame is 60 ms.
CColor& copyColor(CColor& out, const CColor& in) noexcept;
// t kept to 0 .. 1; each channel from + (to − from) × t, truncated.
CColor& mixColors(CColor& out, const CColor& from, const CColor& to, float t) noexcept;
// Colour channels scaled by alpha / 255; alpha 255.
CColor& flattenColor(CColor& out, const CColor& in) noexcept;
// Frames since *lastTick (0 .. 1000); *lastTick becomes now.
float elapsedFrames(uint32_t* lastTick) noexcept;
// Fraction of `periods` frames since *lastTick (0 .. 1); *lastTick becomes now.
float elapsedFraction(uint32_t* lastTick, float periods) noexcept;
// Moves each edge by the factor of its distance; within sqrt(0.5) it snaps to the target.
void approachRect(CRect* current, const CRect& target, float factor) noexcept;

} // namespace Velmo
