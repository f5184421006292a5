/*
 * Draws a whole premultiplied image through the canvas transformation with an extra opacity. When
 * the combined transformation only moves the image by whole pixels, the work goes to blendImage,
 * which needs no resampling. Otherwise the image's outline is rasterised as a polygon in screen
 * space, and each covered pixel is looked up in the image through the inverse transformation,
 * filtered bilinearly and scaled by the opacity.
 */
#include "canvas/VelmoCanvas.h"

#include "canvas/CanvasLimits.h"

#include <agg_image_accessors.h>
#include <agg_span_converter.h>
#include <agg_span_image_filter_rgba.h>

#include <algorithm>
#include <cmath>

namespace {

using ImageFormat = agg::pixfmt_bgra32_pre;
using ImageInterpolator = agg::span_interpolator_linear<>;

// Scales premultiplied spans by the opacity.
class OpacitySpan {
public:
    explicit OpacitySpan(unsigned cover) noexcept : cover_(cover) {}
    void prepare() {}
    void generate(agg::rgba8* span, int, int, unsigned length) const
    {
        // Full opacity leaves the span as the filter made it.
        if (cover_ >= 255)
            return;
        for (; length; --length, ++span) {
            // The colours are premultiplied, so they must shrink together with alpha; scaling
            // alpha alone would leave colours larger than their alpha.
            span->r = agg::rgba8::multiply(span->r, static_cast<agg::int8u>(cover_));
            span->g = agg::rgba8::multiply(span->g, static_cast<agg::int8u>(cover_));
            span->b = agg::rgba8::multiply(span->b, static_cast<agg::int8u>(cover_));
            span->a = agg::rgba8::multiply(span->a, static_cast<agg::int8u>(cover_));
        }
    }

private:
    unsigned cover_;
};

// Compares exactly on purpose: a scale of 1.0001 or a shift of 0.5 already needs the filter.
bool isWholeTranslation(const agg::trans_affine& m) noexcept
{
    return m.sx == 1.0 && m.sy == 1.0 && m.shx == 0.0 && m.shy == 0.0 && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

} // namespace

void VelmoCanvas::blendBuffer(const agg::rendering_buffer& image, double dstX, double dstY, unsigned alpha)
{
    if (!BlendMode::isValid(blendMode_) || image.buf() == nullptr || image.width() == 0 || image.height() == 0 ||
        !CanvasLimits::allFinite({dstX, dstY})) {
        return;
    }
    // The image is first moved to its destination and then taken through the canvas
    // transformation; the other order would leave dstX and dstY unscaled.
    agg::trans_affine imageToScreen = agg::trans_affine_translation(dstX, dstY);
    imageToScreen *= transform_;
    if (isWholeTranslation(imageToScreen) && std::abs(imageToScreen.tx) <= CanvasLimits::kMaxImagePosition &&
        std::abs(imageToScreen.ty) <= CanvasLimits::kMaxImagePosition) {
        // blendImage moves the point through the transformation itself.
        blendImage(image, dstX, dstY, alpha);
        return;
    }
    // A transformation that flattens the image to a line or point has no usable inverse.
    if (std::abs(imageToScreen.determinant()) < agg::affine_epsilon) {
        return;
    }
    const double w = image.width();
    const double h = image.height();
    double corners[8] = {0.0, 0.0, w, 0.0, w, h, 0.0, h};
    for (int i = 0; i < 8; i += 2) {
        imageToScreen.transform(&corners[i], &corners[i + 1]);
        // Written as a negated comparison so that a NaN from the transformation is refused too.
        if (!(std::abs(corners[i]) <= CanvasLimits::kMaxImagePosition &&
              std::abs(corners[i + 1]) <= CanvasLimits::kMaxImagePosition)) {
            return;
        }
    }
    agg::trans_affine screenToImage = imageToScreen;
    screenToImage.invert();

    // The corners are already in screen space, so they go straight to the rasteriser and the
    // canvas's current path stays as it was.
    rasterizer_.reset();
    rasterizer_.move_to_d(corners[0], corners[1]);
    for (int i = 2; i < 8; i += 2) {
        rasterizer_.line_to_d(corners[i], corners[i + 1]);
    }
    rasterizer_.close_polygon();

    // The pixel format needs a non-const buffer object; copying it copies only the description,
    // not the pixels.
    agg::rendering_buffer view = image;
    ImageFormat source(view);
    ImageInterpolator interpolator(screenToImage);
    // Edges repeat: the polygon's coverage already fades the border pixels.
    agg::image_accessor_clone<ImageFormat> accessor(source);
    agg::span_image_filter_rgba_bilinear<decltype(accessor), ImageInterpolator> generator(accessor, interpolator);
    // Alpha above 255 counts as 255, and the product is cut to a whole number: 255 at a master
    // alpha of 0.5 gives 127.
    OpacitySpan opacity(static_cast<unsigned>(static_cast<double>(std::min(alpha, 255u)) * masterAlpha_));
    agg::span_converter<decltype(generator), OpacitySpan> spans(generator, opacity);
    if (blendMode_ == BlendMode::kPlainAlpha) {
        agg::render_scanlines_aa(rasterizer_, scanline_, renBasePre_, allocator_, spans);
    } else {
        agg::render_scanlines_aa(rasterizer_, scanline_, renBaseCompPre_, allocator_, spans);
    }
}
