#pragma once

#include "canvas/CompOps.h"

#include <agg_pixfmt_rgba.h>

#include <algorithm>

// Blends premultiplied colours into premultiplied pixels: D' = S + D.(1 - Sa) with the
// products truncated to 8 bits, so that a half-transparent source over a transparent pixel
// leaves alpha 129 (255 - 127 * 255 / 256). A partial cover scales the source first.
template <class Order>
struct PremultipliedBlender : agg::conv_rgba_pre<agg::rgba8, Order> {
    using color_type = agg::rgba8;
    using order_type = Order;
    using value_type = agg::int8u;

    static void blend_pix(value_type* p, value_type r, value_type g, value_type b, value_type a,
                          agg::cover_type cover) noexcept
    {
        const CompOps::Source s = CompOps::Source::covered(r, g, b, a, cover);
        blend_pix(p, static_cast<value_type>(s.r), static_cast<value_type>(s.g), static_cast<value_type>(s.b),
                  static_cast<value_type>(s.a));
    }

    static void blend_pix(value_type* p, value_type r, value_type g, value_type b,
                          value_type a) noexcept
    {
        const unsigned keep = 255u - a;
        p[Order::R] = blendChannel(p[Order::R], r, keep);
        p[Order::G] = blendChannel(p[Order::G], g, keep);
        p[Order::B] = blendChannel(p[Order::B], b, keep);
        if (keep < 255u) {
            p[Order::A] = static_cast<value_type>(255u - ((keep * (255u - p[Order::A])) >> 8));
        }
    }

private:
    static value_type blendChannel(unsigned d, unsigned s, unsigned keep) noexcept
    {
        // Nothing of the stored colour is to be taken away when the source has no alpha.
        const unsigned kept = keep == 255u ? d : (d * keep) >> 8;
        return static_cast<value_type>(std::min(255u, kept + s));
    }
};
