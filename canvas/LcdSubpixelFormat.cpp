/*
 * Blends one colour into a row of pixels through a separate cover for each colour subpixel, so
 * that neighbouring channels of one pixel can take different amounts.
 */
#include "canvas/LcdSubpixelFormat.h"

#include <cstdint>

namespace {

// Byte offset of each subpixel's channel inside a B, G, R, A pixel.
constexpr unsigned kChannelByte[3] = {2, 1, 0};

uint8_t channel(const agg::rgba8& color, unsigned subpixel) noexcept
{
    const uint8_t components[3] = {color.r, color.g, color.b};
    return components[subpixel];
}

} // namespace

void LcdSubpixelFormat::blend_solid_hspan(int x, int y, unsigned len, const color_type& color,
                                          const agg::int8u* covers) noexcept
{
    // A negative start drops the whole span, since the index arithmetic below is unsigned.
    if (!buffer_ || color.a == 0 || x < 0 || y < 0) {
        return;
    }
    agg::int8u* row = buffer_->row_ptr(y);
    for (unsigned i = 0; i < len; ++i) {
        const unsigned subpixel = static_cast<unsigned>(x) + i;
        const unsigned k = subpixel % 3;
        const int alpha = ((covers[i] + 1) * color.a) / 256;
        // Subpixel 7 is the green of pixel 2, at byte 2 * 4 + 1 = 9.
        agg::int8u& d = row[(subpixel / 3) * 4 + kChannelByte[k]];
        const int c = channel(color, k);
        d = static_cast<agg::int8u>((alpha * (c - d) + 256 * d) / 256);
    }
}
