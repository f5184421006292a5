#include "canvas/ImageRowBlend.h"

#include "canvas/BlendMode.h"
#include "canvas/PremultipliedBlender.h"

#include <agg_color_rgba.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

using Order = agg::order_bgra;
using Blender = PremultipliedBlender<Order>;
using UnitTable = std::array<double, 256>;

// What the plain-alpha pixel format does per pixel: nothing for a transparent source, a copy
// for an opaque one at full cover, the premultiplied blend otherwise.
void plainRow(uint8_t* d, const uint8_t* s, unsigned length, unsigned cover) noexcept
{
    const auto c = static_cast<agg::cover_type>(cover);
    for (; length; --length, d += 4, s += 4) {
        const uint8_t a = s[Order::A];
        if (a == 0) {
            continue;
        }
        if (cover == agg::cover_full) {
            if (a == 255) {
                std::memcpy(d, s, 4);
            } else {
                Blender::blend_pix(d, s[Order::R], s[Order::G], s[Order::B], a);
            }
        } else {
            Blender::blend_pix(d, s[Order::R], s[Order::G], s[Order::B], a, c);
        }
    }
}

// The rasteriser library's 8-bit to unit conversion, once for every value.
const UnitTable& unitValues() noexcept
{
    static const UnitTable table = [] {
        UnitTable t{};
        for (unsigned v = 0; v < t.size(); ++v) {
            t[v] = agg::rgba8::to_double(static_cast<agg::int8u>(v));
        }
        return t;
    }();
    return table;
}

// Source values in unit range with the cover applied, in the library's own arithmetic.
UnitTable coveredUnitValues(unsigned cover) noexcept
{
    UnitTable t = unitValues();
    if (cover < agg::cover_full) {
        const double x = static_cast<double>(cover) / static_cast<double>(agg::cover_full);
        for (double& v : t) {
            v *= x;
        }
    }
    return t;
}

// The library's plus in its double arithmetic: Dca' = Sca + Dca, Da' = Sa + Da, clipped.
void plusRow(uint8_t* d, const uint8_t* s, unsigned length, const UnitTable& source, const UnitTable& unit) noexcept
{
    for (; length; --length, d += 4, s += 4) {
        const double sa = source[s[Order::A]];
        if (!(sa > 0.0)) {
            continue;
        }
        agg::rgba sum;
        sum.a = agg::sd_min(unit[d[Order::A]] + sa, 1.0);
        sum.r = agg::sd_min(unit[d[Order::R]] + source[s[Order::R]], sum.a);
        sum.g = agg::sd_min(unit[d[Order::G]] + source[s[Order::G]], sum.a);
        sum.b = agg::sd_min(unit[d[Order::B]] + source[s[Order::B]], sum.a);
        agg::clip(sum);
        d[Order::R] = agg::rgba8::from_double(sum.r);
        d[Order::G] = agg::rgba8::from_double(sum.g);
        d[Order::B] = agg::rgba8::from_double(sum.b);
        d[Order::A] = agg::rgba8::from_double(sum.a);
    }
}

// First and one-past-last byte a buffer's rows span.
std::pair<uintptr_t, uintptr_t> byteRange(const agg::rendering_buffer& b) noexcept
{
    const auto first = reinterpret_cast<uintptr_t>(b.row_ptr(0));
    const auto last = reinterpret_cast<uintptr_t>(b.row_ptr(static_cast<int>(b.height()) - 1));
    return {std::min(first, last), std::max(first, last) + static_cast<uintptr_t>(b.width()) * 4u};
}

} // namespace

namespace ImageRowBlend {

bool supports(int32_t mode) noexcept
{
    return mode == BlendMode::kPlainAlpha || mode == BlendMode::kPlus;
}

bool overlaps(const agg::rendering_buffer& a, const agg::rendering_buffer& b) noexcept
{
    if (a.buf() == nullptr || b.buf() == nullptr || a.height() == 0 || b.height() == 0) {
        return false;
    }
    const auto [a1, a2] = byteRange(a);
    const auto [b1, b2] = byteRange(b);
    return a1 < b2 && b1 < a2;
}

void blend(int32_t mode, const agg::rendering_buffer& image, const agg::rect_i& area,
           agg::rendering_buffer& target, int dx, int dy, agg::cover_type cover) noexcept
{
    if (!supports(mode) || area.x2 < area.x1 || area.y2 < area.y1) {
        return;
    }
    const auto length = static_cast<unsigned>(area.x2 - area.x1 + 1);
    const auto bytesIn = static_cast<std::size_t>(area.x1) * 4u;
    const auto bytesOut = static_cast<std::size_t>(area.x1 + dx) * 4u;
    if (mode == BlendMode::kPlainAlpha) {
        for (int y = area.y1; y <= area.y2; ++y) {
            plainRow(target.row_ptr(y + dy) + bytesOut, image.row_ptr(y) + bytesIn, length, cover);
        }
        return;
    }
    if (cover == agg::cover_none) {
        return; // the library's plus sees no colour at all
    }
    const UnitTable source = coveredUnitValues(cover);
    const UnitTable& unit = unitValues();
    for (int y = area.y1; y <= area.y2; ++y) {
        plusRow(target.row_ptr(y + dy) + bytesOut, image.row_ptr(y) + bytesIn, length, source, unit);
    }
}

} // namespace ImageRowBlend
