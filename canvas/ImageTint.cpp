/*
 * Tints a span of premultiplied pixels in place, in two independent steps per pixel: an optional
 * compositing step, then an optional fade that works on the first step's result.
 */
#include "canvas/ImageTint.h"

#include <agg_pixfmt_rgba.h>

void ImageTint::generate(agg::rgba8* span, int, int, unsigned len) const noexcept
{
    using Table = CompOps::Table<agg::order_rgba>;
    const bool combine = mode_ != BlendMode::kDst && BlendMode::isCompOp(mode_);
    for (unsigned i = 0; i < len; ++i) {
        agg::rgba8& pixel = span[i];
        if (combine) {
            const agg::int8u da = pixel.a;
            agg::int8u p[4] = {pixel.r, pixel.g, pixel.b, pixel.a};
            Table::apply(static_cast<unsigned>(mode_), p, agg::rgba8::multiply(color_.r, da),
                         agg::rgba8::multiply(color_.g, da), agg::rgba8::multiply(color_.b, da),
                         agg::rgba8::multiply(255, da), agg::cover_full);
            pixel = agg::rgba8(p[0], p[1], p[2], p[3]);
        }
        // Alpha 255 has to skip the scaling, because the shift divides by 256 and would turn 255
        // into 254; at alpha 128 a channel of 255 becomes 127.
        if (color_.a < 255) {
            const unsigned a = color_.a;
            pixel.r = static_cast<agg::int8u>((pixel.r * a) >> 8);
            pixel.g = static_cast<agg::int8u>((pixel.g * a) >> 8);
            pixel.b = static_cast<agg::int8u>((pixel.b * a) >> 8);
            pixel.a = static_cast<agg::int8u>((pixel.a * a) >> 8);
        }
    }
}
