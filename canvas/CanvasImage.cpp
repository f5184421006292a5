/*
 * Draws image rectangles onto the canvas in three ways. transformImage stretches one over a
 * destination rectangle through the canvas transformation, with a filter and an optional tint.
 * blendImage and copyImage transform only the destination point and then move pixels one to one,
 * sharing place for the clipping; the first blends with an opacity, the second overwrites. Input
 * that cannot be drawn, such as an empty image or non-finite coordinates, makes them return
 * without touching a pixel.
 */
#include "canvas/VelmoCanvas.h"

#include "canvas/CanvasLimits.h"
#include "canvas/ImageRowBlend.h"
#include "canvas/ImageTint.h"

#include <agg_image_accessors.h>
#include <agg_span_converter.h>
#include <agg_span_image_filter_rgba.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using ImageFormat = agg::pixfmt_bgra32_pre;
using ImageAccessor = agg::image_accessor_clip<ImageFormat>;
using ImageInterpolator = agg::span_interpolator_linear<>;

// Largest image side the canvas reads from.
constexpr unsigned kMaxImageSide = 1u << 20;

// The side limit also keeps width and height well inside int32_t, which the casts in the
// blendImage overload for whole images rely on.
bool usableImage(const agg::rendering_buffer& image) noexcept
{
    return image.buf() != nullptr && image.width() > 0 && image.height() > 0 &&
           image.width() <= kMaxImageSide && image.height() <= kMaxImageSide;
}

// Where a source rectangle (corners inclusive) lands: the part of it inside the image and,
// once moved, inside the clip box, and the move.
struct Placement {
    // Inclusive corners in image pixels; adding dx and dy gives the canvas position.
    agg::rect_i source;
    int dx;
    int dy;
};

// Trims the rectangle to the image first, then to the clip box moved back into image coordinates.
// With x from 0 to 99, an image 64 wide, screenX = -10 and a clip box from 0 to 49, dx is -10, the
// image cuts the range to 0..63 and the clip box to 10..59, which lands on 0..49.
std::optional<Placement> place(const agg::rendering_buffer& image, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, int32_t screenX, int32_t screenY, const agg::rect_i& clip)
{
    if (x2 < x1 || y2 < y1 || !clip.is_valid()) {
        return std::nullopt;
    }
    // 64-bit arithmetic, because differences of two int32_t values, as in dx, can overflow 32
    // bits.
    int64_t sx1 = std::max<int64_t>(x1, 0);
    int64_t sy1 = std::max<int64_t>(y1, 0);
    int64_t sx2 = std::min<int64_t>(x2, static_cast<int64_t>(image.width()) - 1);
    int64_t sy2 = std::min<int64_t>(y2, static_cast<int64_t>(image.height()) - 1);
    // Taken from the untrimmed corner, so cutting off pixels on the left or top does not shift the
    // rest.
    const int64_t dx = static_cast<int64_t>(screenX) - x1;
    const int64_t dy = static_cast<int64_t>(screenY) - y1;
    sx1 = std::max<int64_t>(sx1, clip.x1 - dx);
    sy1 = std::max<int64_t>(sy1, clip.y1 - dy);
    sx2 = std::min<int64_t>(sx2, clip.x2 - dx);
    sy2 = std::min<int64_t>(sy2, clip.y2 - dy);
    if (sx2 < sx1 || sy2 < sy1) {
        return std::nullopt;
    }
    // A non-empty overlap ties the move to positions inside the image and the clip box, so the
    // casts lose nothing.
    return Placement{agg::rect_i(static_cast<int>(sx1), static_cast<int>(sy1), static_cast<int>(sx2),
                                 static_cast<int>(sy2)),
                     static_cast<int>(dx), static_cast<int>(dy)};
}

template <class Base, class Generator>
void renderSpans(agg::rasterizer_scanline_aa<>& rasterizer, agg::scanline_u8& scanline, Base& base,
                 VelmoCanvas::SpanAllocator& allocator, Generator& generator, ImageTint& tint)
{
    // An inactive tint is left out of the pipeline altogether, which spares a pass over every
    // span.
    if (tint.active()) {
        agg::span_converter<Generator, ImageTint> tinted(generator, tint);
        agg::render_scanlines_aa(rasterizer, scanline, base, allocator, tinted);
    } else {
        agg::render_scanlines_aa(rasterizer, scanline, base, allocator, generator);
    }
}

// Whether every screen position the spans can reach maps to an image position the
// filters' fixed-point arithmetic can hold.
bool reachablePositionsFit(const agg::trans_affine& screenToImage, const agg::rect_d& area)
{
    // Under an affine transformation the extreme positions of a rectangle lie at its corners, so
    // four tests cover the whole area.
    const std::array<std::array<double, 2>, 4> corners{
        {{area.x1, area.y1}, {area.x2, area.y1}, {area.x2, area.y2}, {area.x1, area.y2}}};
    for (const auto& corner : corners) {
        double x = corner[0];
        double y = corner[1];
        screenToImage.transform(&x, &y);
        // The negated comparison also refuses NaN.
        if (!(std::abs(x) <= CanvasLimits::kMaxImagePosition && std::abs(y) <= CanvasLimits::kMaxImagePosition)) {
            return false;
        }
    }
    return true;
}

} // namespace

void VelmoCanvas::transformImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1,
                                 int32_t imgX2, int32_t imgY2, double dstX1, double dstY1, double dstX2,
                                 double dstY2)
{
    // The path is replaced before any check, so the destination rectangle is the current path
    // afterwards even when no image is drawn.
    resetPath();
    moveTo(dstX1, dstY1);
    lineTo(dstX2, dstY1);
    lineTo(dstX2, dstY2);
    lineTo(dstX1, dstY2);
    closePolygon();
    // A source rectangle without width or height cannot be mapped onto the destination. Swapped
    // corners are allowed and mirror the image.
    if (!BlendMode::isValid(blendMode_) || !BlendMode::isCompOp(imageBlendMode_) || !usableImage(image) ||
        imgX1 == imgX2 || imgY1 == imgY2 || !CanvasLimits::allFinite({dstX1, dstY1, dstX2, dstY2})) {
        return;
    }

    // Three corners fix the mapping: top left, top right and bottom right of the source go to
    // these points, and the fourth follows.
    const double parallelogram[6] = {dstX1, dstY1, dstX2, dstY1, dstX2, dstY2};
    agg::trans_affine screenToImage(imgX1, imgY1, imgX2, imgY2, parallelogram);
    // Up to the inversion below, the matrix still runs from image to screen, whatever its name
    // says; the canvas transformation therefore comes last.
    screenToImage *= transform_;
    if (std::abs(screenToImage.determinant()) < agg::affine_epsilon) {
        return;
    }
    screenToImage.invert();

    // Spans appear only inside the destination's bounds, give or take one edge pixel.
    const agg::rect_i& clip = renBasePre_.clip_box();
    double bx1 = std::min(dstX1, dstX2), by1 = std::min(dstY1, dstY2);
    double bx2 = std::max(dstX1, dstX2), by2 = std::max(dstY1, dstY2);
    transform_.transform(&bx1, &by1);
    transform_.transform(&bx2, &by2);
    // Limited to the clip box, so a destination reaching far outside the canvas is judged by the
    // part that can be drawn.
    const agg::rect_d area(std::max(std::min(bx1, bx2) - 1.0, static_cast<double>(clip.x1)),
                           std::max(std::min(by1, by2) - 1.0, static_cast<double>(clip.y1)),
                           std::min(std::max(bx1, bx2) + 1.0, clip.x2 + 1.0),
                           std::min(std::max(by1, by2) + 1.0, clip.y2 + 1.0));
    // An invalid area means the destination misses the clip box.
    if (!area.is_valid() || !reachablePositionsFit(screenToImage, area)) {
        return;
    }

    rasterizer_.reset();
    rasterizer_.add_path(pathTransform_);

    agg::rendering_buffer view = image;
    ImageFormat source(view);
    ImageInterpolator interpolator(screenToImage);
    ImageTint tint(imageBlendMode_, imageBlendColor_);
    // Each filter is a type of its own, so a generic lambda lets them share the choice of
    // renderer: the plain alpha one or the one with compositing operations.
    auto draw = [&](auto& generator) {
        if (blendMode_ == BlendMode::kPlainAlpha) {
            renderSpans(rasterizer_, scanline_, renBasePre_, allocator_, generator, tint);
        } else {
            renderSpans(rasterizer_, scanline_, renBaseCompPre_, allocator_, generator, tint);
        }
    };

    // Filter 1 takes a dedicated bilinear generator with a transparent background, so samples
    // beyond the image edge fade out.
    if (imageFilter_ == 1) {
        agg::span_image_filter_rgba_bilinear_clip<ImageFormat, ImageInterpolator> generator(
            source, agg::rgba8(0, 0, 0, 0), interpolator);
        draw(generator);
        return;
    }
    ImageAccessor accessor(source, agg::rgba8(0, 0, 0, 255));
    if (imageFilter_ == 0) {
        agg::span_image_filter_rgba_nn<ImageAccessor, ImageInterpolator> generator(accessor, interpolator);
        draw(generator);
    } else if (imageFilterLut_.diameter() == 2) {
        agg::span_image_filter_rgba_2x2<ImageAccessor, ImageInterpolator> generator(accessor, interpolator,
                                                                                   imageFilterLut_);
        draw(generator);
    } else {
        agg::span_image_filter_rgba<ImageAccessor, ImageInterpolator> generator(accessor, interpolator,
                                                                               imageFilterLut_);
        draw(generator);
    }
}

void VelmoCanvas::blendImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1, int32_t imgX2,
                             int32_t imgY2, double dstX, double dstY, unsigned alpha)
{
    if (!BlendMode::isValid(blendMode_) || !usableImage(image) || !CanvasLimits::allFinite({dstX, dstY})) {
        return;
    }
    // Only the point is transformed: a scaled or rotated canvas moves the image but does not
    // change its size or direction.
    transform_.transform(&dstX, &dstY);
    // The position is cut to whole pixels, since nothing is resampled here; 10.7 draws at 10.
    const std::optional<Placement> placement =
        place(image, imgX1, imgY1, imgX2, imgY2, CanvasLimits::truncToInt(dstX), CanvasLimits::truncToInt(dstY),
              renBasePre_.clip_box());
    if (!placement) {
        return;
    }
    // Alpha is capped at 255 before scaling so that the result fits the 8-bit cover type; 200 at a
    // master alpha of 0.5 gives 100.
    const auto cover =
        static_cast<agg::cover_type>(static_cast<double>(std::min(alpha, 255u)) * masterAlpha_);
    // The row blender takes the modes it supports, but not an image that overlaps the canvas's own
    // pixels, where writing could change source pixels still to be read. Those cases go to the
    // renderers below.
    if (ImageRowBlend::supports(blendMode_) && !ImageRowBlend::overlaps(image, renderingBuffer_)) {
        ImageRowBlend::blend(blendMode_, image, placement->source, renderingBuffer_, placement->dx, placement->dy,
                             cover);
        return;
    }
    agg::rendering_buffer view = image;
    ImageFormat source(view);
    if (blendMode_ == BlendMode::kPlainAlpha) {
        renBasePre_.blend_from(source, &placement->source, placement->dx, placement->dy, cover);
    } else {
        renBaseCompPre_.blend_from(source, &placement->source, placement->dx, placement->dy, cover);
    }
}

void VelmoCanvas::blendImage(const agg::rendering_buffer& image, double dstX, double dstY, unsigned alpha)
{
    // Checked before the corners are computed, as an empty image would give a last column or row
    // of -1.
    if (!usableImage(image)) {
        return;
    }
    // Corners are inclusive, so an image 64 pixels wide runs from 0 to 63.
    blendImage(image, 0, 0, static_cast<int32_t>(image.width()) - 1, static_cast<int32_t>(image.height()) - 1,
               dstX, dstY, alpha);
}

void VelmoCanvas::copyImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1, int32_t imgX2,
                            int32_t imgY2, double dstX, double dstY)
{
    if (!usableImage(image) || !CanvasLimits::allFinite({dstX, dstY})) {
        return;
    }
    transform_.transform(&dstX, &dstY);
    const std::optional<Placement> placement =
        place(image, imgX1, imgY1, imgX2, imgY2, CanvasLimits::truncToInt(dstX), CanvasLimits::truncToInt(dstY),
              renBase_.clip_box());
    if (placement) {
        // Pixels replace what is stored; blend mode, master alpha and tint play no part.
        renBase_.copy_from(image, &placement->source, placement->dx, placement->dy);
    }
}
