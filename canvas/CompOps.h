#pragma once

#include "canvas/BlendMode.h"

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_pixfmt_rgba.h>

#include <algorithm>
#include <array>

// The canvas's compositing operations by its own numbers (BlendMode.h). Each maps by name
// to the rasteriser library's operation of that name; minus, contrast, invert and
// invert_rgb, which the library does not offer, are written here in 8-bit arithmetic.
// All take a premultiplied source colour and a cover 0 .. 255.
namespace CompOps {

using CompOpFunction = void (*)(agg::int8u* p, agg::int8u r, agg::int8u g, agg::int8u b,
                                agg::int8u a, agg::cover_type cover);

// Scales one premultiplied component by a partial cover, rounding up as the blenders do.
constexpr unsigned scaleByCover(unsigned value, unsigned cover) noexcept
{
    return (value * cover + 255) >> 8;
}

// A premultiplied source colour with a partial cover applied.
struct Source {
    unsigned r, g, b, a;

    static constexpr Source covered(unsigned r, unsigned g, unsigned b, unsigned a, unsigned cover) noexcept
    {
        if (cover >= agg::cover_full) {
            return {r, g, b, a};
        }
        return {scaleByCover(r, cover), scaleByCover(g, cover), scaleByCover(b, cover), scaleByCover(a, cover)};
    }
};

// Source alpha combined with the stored alpha: Sa + Da - Sa.Da.
constexpr unsigned unionAlpha(unsigned sa, unsigned da) noexcept
{
    return std::min(255u, sa + da - ((sa * da + 255) >> 8));
}

// Dca' = Dca - Sca, Da' = Sa + Da - Sa.Da
template <class Order>
struct Minus {
    static void blend_pix(agg::int8u* p, agg::int8u r, agg::int8u g, agg::int8u b,
                          agg::int8u a, agg::cover_type cover) noexcept
    {
        const Source s = Source::covered(r, g, b, a, cover);
        p[Order::R] = static_cast<agg::int8u>(p[Order::R] > s.r ? p[Order::R] - s.r : 0);
        p[Order::G] = static_cast<agg::int8u>(p[Order::G] > s.g ? p[Order::G] - s.g : 0);
        p[Order::B] = static_cast<agg::int8u>(p[Order::B] > s.b ? p[Order::B] - s.b : 0);
        p[Order::A] = static_cast<agg::int8u>(unionAlpha(s.a, p[Order::A]));
    }
};

// Stretches the stored colour away from half its alpha by the source's distance from
// half its alpha; the stored alpha is kept.
template <class Order>
struct Contrast {
    static int stretch(int d, int halfDa, unsigned source, int halfSa, int da) noexcept
    {
        const int v = (((d - halfDa) * ((static_cast<int>(source) - halfSa) * 2 + 255)) >> 8) + halfDa;
        return std::clamp(v, 0, da);
    }

    static void blend_pix(agg::int8u* p, agg::int8u r, agg::int8u g, agg::int8u b,
                          agg::int8u a, agg::cover_type cover) noexcept
    {
        const Source s = Source::covered(r, g, b, a, cover);
        const int da = p[Order::A];
        const int halfDa = da >> 1;
        const int halfSa = static_cast<int>(s.a >> 1);
        p[Order::R] = static_cast<agg::int8u>(stretch(p[Order::R], halfDa, s.r, halfSa, da));
        p[Order::G] = static_cast<agg::int8u>(stretch(p[Order::G], halfDa, s.g, halfSa, da));
        p[Order::B] = static_cast<agg::int8u>(stretch(p[Order::B], halfDa, s.b, halfSa, da));
    }
};

// Dca' = (Da - Dca).F + Dca.(1 - Sa), Da' = Sa + Da - Sa.Da, where F is Sa (invert) or
// the source channel (invert_rgb).
template <class Order, bool PerChannel>
struct InvertBase {
    static unsigned invert(unsigned d, unsigned da, unsigned factor, unsigned sa) noexcept
    {
        const unsigned inverted = ((da - std::min(d, da)) * factor + 255) >> 8;
        const unsigned kept = (d * (255 - sa) + 255) >> 8;
        return std::min(255u, inverted + kept);
    }

    static void blend_pix(agg::int8u* p, agg::int8u r, agg::int8u g, agg::int8u b,
                          agg::int8u a, agg::cover_type cover) noexcept
    {
        const Source s = Source::covered(r, g, b, a, cover);
        if (s.a == 0) {
            return;
        }
        const unsigned da = p[Order::A];
        p[Order::R] = static_cast<agg::int8u>(invert(p[Order::R], da, PerChannel ? s.r : s.a, s.a));
        p[Order::G] = static_cast<agg::int8u>(invert(p[Order::G], da, PerChannel ? s.g : s.a, s.a));
        p[Order::B] = static_cast<agg::int8u>(invert(p[Order::B], da, PerChannel ? s.b : s.a, s.a));
        p[Order::A] = static_cast<agg::int8u>(unionAlpha(s.a, da));
    }
};

template <class Order>
using Invert = InvertBase<Order, false>;
template <class Order>
using InvertRgb = InvertBase<Order, true>;

template <class Order>
struct Table {
    template <template <class, class> class Op>
    static constexpr CompOpFunction library = &Op<agg::rgba8, Order>::blend_pix;

    static constexpr std::array<CompOpFunction, BlendMode::kCompOpCount> functions = {
        library<agg::comp_op_rgba_clear>,
        library<agg::comp_op_rgba_src>,
        library<agg::comp_op_rgba_dst>,
        library<agg::comp_op_rgba_src_over>,
        library<agg::comp_op_rgba_dst_over>,
        library<agg::comp_op_rgba_src_in>,
        library<agg::comp_op_rgba_dst_in>,
        library<agg::comp_op_rgba_src_out>,
        library<agg::comp_op_rgba_dst_out>,
        library<agg::comp_op_rgba_src_atop>,
        library<agg::comp_op_rgba_dst_atop>,
        library<agg::comp_op_rgba_xor>,
        library<agg::comp_op_rgba_plus>,
        &Minus<Order>::blend_pix,
        library<agg::comp_op_rgba_multiply>,
        library<agg::comp_op_rgba_screen>,
        library<agg::comp_op_rgba_overlay>,
        library<agg::comp_op_rgba_darken>,
        library<agg::comp_op_rgba_lighten>,
        library<agg::comp_op_rgba_color_dodge>,
        library<agg::comp_op_rgba_color_burn>,
        library<agg::comp_op_rgba_hard_light>,
        library<agg::comp_op_rgba_soft_light>,
        library<agg::comp_op_rgba_difference>,
        library<agg::comp_op_rgba_exclusion>,
        &Contrast<Order>::blend_pix,
        &Invert<Order>::blend_pix,
        &InvertRgb<Order>::blend_pix,
    };

    static void apply(unsigned op, agg::int8u* p, agg::int8u r, agg::int8u g, agg::int8u b,
                      agg::int8u a, agg::cover_type cover) noexcept
    {
        if (op < functions.size()) {
            functions[op](p, r, g, b, a, cover);
        }
    }
};

// Blender for a pixel format with a compositing number: plain source colours, each of
// r, g, b first premultiplied as (c * a + 255) / 256.
template <class Order>
struct PlainSourceAdaptor {
    using color_type = agg::rgba8;
    using order_type = Order;
    using value_type = agg::int8u;

    static constexpr value_type premultiply(value_type c, value_type a) noexcept
    {
        return static_cast<value_type>((c * a + 255) / 256);
    }

    static void blend_pix(unsigned op, value_type* p, value_type r, value_type g, value_type b,
                          value_type a, agg::cover_type cover) noexcept
    {
        Table<Order>::apply(op, p, premultiply(r, a), premultiply(g, a), premultiply(b, a), a, cover);
    }
};

// Blender for a pixel format with a compositing number: premultiplied sources unchanged.
template <class Order>
struct PremultipliedSourceAdaptor {
    using color_type = agg::rgba8;
    using order_type = Order;
    using value_type = agg::int8u;

    static void blend_pix(unsigned op, value_type* p, value_type r, value_type g, value_type b,
                          value_type a, agg::cover_type cover) noexcept
    {
        Table<Order>::apply(op, p, r, g, b, a, cover);
    }
};

} // namespace CompOps
