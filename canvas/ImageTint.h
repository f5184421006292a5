#pragma once

#include "canvas/BlendMode.h"
#include "canvas/CompOps.h"

#include <agg_color_rgba.h>

#include <cstdint>

// Span converter that tints generated image pixels (premultiplied): unless the mode is
// dst, each pixel is combined with the tint's r, g, b through the compositing operation,
// clipped to the pixel's own alpha; then a tint alpha below 255 scales all four channels.
class ImageTint {
public:
    ImageTint(int32_t mode, const agg::rgba8& color) noexcept : mode_(mode), color_(color) {}

    // Whether generate() changes anything at all.
    bool active() const noexcept { return mode_ != BlendMode::kDst || color_.a < 255; }

    void prepare() noexcept {}
    void generate(agg::rgba8* span, int x, int y, unsigned len) const noexcept;

private:
    int32_t mode_;
    agg::rgba8 color_;
};
