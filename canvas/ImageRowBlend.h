#pragma once

#include <agg_basics.h>
#include <agg_rendering_buffer.h>

#include <cstdint>

// Direct row loops for a premultiplied B, G, R, A image blended into a B, G, R, A target at
// a whole-pixel offset, untransformed: the bytes the canvas's pixel formats give for the
// same blend, without their per-pixel dispatch and floating-point conversions.
namespace ImageRowBlend {

// Whether the canvas blend mode has a direct loop (plain alpha and plus).
bool supports(int32_t mode) noexcept;

// Whether the two buffers share any byte; the loops need them apart.
bool overlaps(const agg::rendering_buffer& a, const agg::rendering_buffer& b) noexcept;

// Blends the image's pixels in `area` (corners inclusive, inside the image) to
// (x + dx, y + dy) of the target, which must hold them all, with a cover 0 .. 255.
// Modes without a direct loop leave the target untouched.
void blend(int32_t mode, const agg::rendering_buffer& image, const agg::rect_i& area,
           agg::rendering_buffer& target, int dx, int dy, agg::cover_type cover) noexcept;

} // namespace ImageRowBlend
