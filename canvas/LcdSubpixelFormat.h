#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_rendering_buffer.h>

// A pixel format over 32-bit B, G, R, A pixels whose x coordinates count colour
// subpixels, three per pixel (red, green, blue from left to right). Only spans that carry
// one cover per subpixel are blended; each subpixel changes its own channel byte and the
// pixel's alpha byte stays as it is.
class LcdSubpixelFormat {
public:
    using color_type = agg::rgba8;
    using row_data = agg::rendering_buffer::row_data;

    LcdSubpixelFormat() = default;
    explicit LcdSubpixelFormat(agg::rendering_buffer& buffer) noexcept : buffer_(&buffer) {}
    void attach(agg::rendering_buffer& buffer) noexcept { buffer_ = &buffer; }

    unsigned width() const noexcept { return buffer_ ? buffer_->width() * 3 : 0; }
    unsigned height() const noexcept { return buffer_ ? buffer_->height() : 0; }

    // A repeated-cover span says nothing about single subpixels; it is skipped.
    void blend_hline(int, int, unsigned, const color_type&, agg::int8u) noexcept {}
    void blend_solid_hspan(int x, int y, unsigned len, const color_type& color,
                           const agg::int8u* covers) noexcept;

private:
    agg::rendering_buffer* buffer_ = nullptr;
};
