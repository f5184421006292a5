/*
 * Keeps the canvas's target binding and drawing state. One rendering buffer feeds five pixel
 * formats, each under its own clipping renderer, so re-pointing that buffer in attach() redirects
 * them all. Colours take up the master alpha when they are set, and font sizes take up the
 * transformation when font() is called; a later change to either leaves the stored values as they
 * are.
 */
#include "canvas/VelmoCanvas.h"

#include "canvas/CanvasLimits.h"
#include "canvas/font/FontEngine.h"

#include <agg_font_cache_manager.h>
#include <agg_gamma_functions.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kHalfSqrt2 = 0.7071068;

// A row accessor over (pixels, width, height, stride) without pointer arithmetic on an
// empty target.
agg::rendering_buffer rowsOver(uint8_t* pixels, unsigned width, unsigned height, int stride)
{
    agg::rendering_buffer buffer;
    if (pixels != nullptr && width > 0 && height > 0) {
        buffer.attach(pixels, width, height, stride);
    }
    return buffer;
}

bool acceptableTarget(const uint8_t* pixels, unsigned width, unsigned height, int stride)
{
    if (width > VelmoCanvas::kMaxSide || height > VelmoCanvas::kMaxSide) {
        return false;
    }
    if (width == 0 || height == 0) {
        return true;
    }
    // Widened to 64 bits before taking the absolute value, as the most negative int has no
    // positive counterpart. A width of 100 needs a stride of at least 400 or at most -400.
    return pixels != nullptr && std::llabs(static_cast<long long>(stride)) >= 4LL * width;
}

} // namespace

// Formats refer to the buffer, and renderers to the formats, so these members must stay declared
// in that order: initialization follows the declarations, not this list.
VelmoCanvas::VelmoCanvas()
    : pixFormat_(renderingBuffer_),
      pixFormatComp_(renderingBuffer_, static_cast<unsigned>(BlendMode::kSrcOver)),
      pixFormatPre_(renderingBuffer_),
      pixFormatCompPre_(renderingBuffer_, static_cast<unsigned>(BlendMode::kSrcOver)),
      pixFormatLcd_(renderingBuffer_),
      renBase_(pixFormat_),
      renBaseComp_(pixFormatComp_),
      renBasePre_(pixFormatPre_),
      renBaseCompPre_(pixFormatCompPre_),
      renBaseLcd_(pixFormatLcd_),
      renSolid_(renBase_),
      renSolidComp_(renBaseComp_),
      renSolidLcd_(renBaseLcd_),
      imageFilterLut_(agg::image_filter_bilinear(), true),
      fontEngine_(std::make_unique<FontEngine>(kMaxFontFaces)),
      fontCacheManager_(std::make_unique<FontCacheManager>(*fontEngine_, kMaxFonts))
{
    // An inverted box, so nothing passes the text renderer's clipping until a target is attached.
    renBaseLcd_.clip_box_naked(0, 0, -3, -1);
    convStroke_.width(lineWidth_);
    convStroke_.line_cap(agg::round_cap);
    convStroke_.line_join(agg::round_join);
}

// Defined here because the header only forward-declares the font classes, and unique_ptr needs
// complete types to delete them.
VelmoCanvas::~VelmoCanvas() = default;

bool VelmoCanvas::attach(uint8_t* pixels, unsigned width, unsigned height, int stride)
{
    if (!acceptableTarget(pixels, width, height, stride)) {
        return false;
    }
    // Must come before clipBox(), because the renderers cut their boxes to the size of the buffer
    // they see at that moment.
    renderingBuffer_ = rowsOver(pixels, width, height, stride);
    transform_.reset();
    lineColor_ = withMasterAlpha(0, 0, 0, 255);
    fillColor_ = withMasterAlpha(255, 255, 255, 255);
    lineWidth(1.0);
    fillGradientFlag_ = 0;
    textAlignX_ = 0;
    textAlignY_ = 1;
    // The far corner lies one past the last pixel; for a width of 640 the renderers cut their
    // inclusive box to 0 .. 639.
    clipBox(0.0, 0.0, static_cast<double>(width), static_cast<double>(height));
    convStroke_.line_cap(agg::round_cap);
    convStroke_.line_join(agg::round_join);
    fontEngine_->flipY(true);
    imageFilter(1);
    masterAlpha_ = 1.0;
    rasterizer_.gamma(agg::gamma_none());
    blendMode_ = BlendMode::kPlainAlpha;
    attachParams_ = {pixels, static_cast<int32_t>(width), static_cast<int32_t>(height), stride};
    return true;
}

bool VelmoCanvas::attach(const agg::rendering_buffer& buffer)
{
    // buf() is the lowest address whichever way the rows run, so it pairs with the signed stride
    // unchanged. The canvas draws into these pixels despite the const reference.
    return attach(const_cast<uint8_t*>(buffer.buf()), buffer.width(), buffer.height(), buffer.stride());
}

agg::rendering_buffer VelmoCanvas::attachedBuffer() const
{
    return rowsOver(attachParams_.pixels, static_cast<unsigned>(attachParams_.width),
                    static_cast<unsigned>(attachParams_.height), attachParams_.stride);
}

void VelmoCanvas::clipBox(double x1, double y1, double x2, double y2)
{
    // One NaN or infinity rejects the whole box and the previous clipping stays. The rectangle is
    // kept in three forms: as given for clipRect(), in whole pixels for the renderers, and as
    // clamped doubles for the rasterizer.
    if (!CanvasLimits::allFinite({x1, y1, x2, y2})) {
        return;
    }
    clipRect_ = agg::rect_d(x1, y1, x2, y2);
    setClipBoxes(CanvasLimits::truncToInt(x1), CanvasLimits::truncToInt(y1),
                 CanvasLimits::truncToInt(x2), CanvasLimits::truncToInt(y2));
    // Any outline gathered so far is dropped, since its cells were clipped to the old box.
    rasterizer_.reset();
    rasterizer_.clip_box(CanvasLimits::clampCoordinate(x1), CanvasLimits::clampCoordinate(y1),
                         CanvasLimits::clampCoordinate(x2), CanvasLimits::clampCoordinate(y2));
}

void VelmoCanvas::setClipBoxes(int x1, int y1, int x2, int y2)
{
    renBase_.clip_box(x1, y1, x2, y2);
    renBaseComp_.clip_box(x1, y1, x2, y2);
    renBasePre_.clip_box(x1, y1, x2, y2);
    renBaseCompPre_.clip_box(x1, y1, x2, y2);
    // Text may touch all three subpixels of every pixel column inside the clip box.
    const agg::rect_i& box = renBase_.clip_box();
    if (box.is_valid()) {
        // Pixel columns 2 .. 4 become subpixels 6 .. 14.
        renBaseLcd_.clip_box(box.x1 * 3, box.y1, box.x2 * 3 + 2, box.y2);
    } else {
        // clip_box() would swap the corners of an inverted box and make it valid; the naked setter
        // stores it as it is, so no text is drawn.
        renBaseLcd_.clip_box_naked(1, 1, 0, 0);
    }
}

void VelmoCanvas::clearAll(unsigned r, unsigned g, unsigned b, unsigned a)
{
    renBase_.clear(withMasterAlpha(r, g, b, a));
}

void VelmoCanvas::alignPoint(double& x, double& y) const
{
    // Rounding happens in screen space: with a scale of 2, x = 3.3 maps to 6.6, snaps to 6.5 and
    // returns as 3.25. The way back needs an invertible transformation.
    transform_.transform(&x, &y);
    x = std::floor(x) + 0.5;
    y = std::floor(y) + 0.5;
    transform_.inverse_transform(&x, &y);
}

void VelmoCanvas::blendMode(int32_t mode) noexcept
{
    blendMode_ = mode;
    // Both compositing formats must hold the same operation. A mode that is no compositing
    // operation is only stored, because the formats use the number to select their blend function.
    if (BlendMode::isCompOp(mode)) {
        pixFormatComp_.comp_op(static_cast<unsigned>(mode));
        pixFormatCompPre_.comp_op(static_cast<unsigned>(mode));
    }
}

void VelmoCanvas::masterAlpha(double alpha) noexcept
{
    // clamp() would let NaN through, and converting it to an integer alpha later would be
    // undefined.
    if (!std::isnan(alpha)) {
        masterAlpha_ = std::clamp(alpha, 0.0, 1.0);
    }
}

agg::rgba8 VelmoCanvas::withMasterAlpha(unsigned r, unsigned g, unsigned b, unsigned a) const noexcept
{
    // The product is truncated: 255 at a master alpha of 0.5 gives 127. Colour channels wrap
    // instead of saturating, so 256 becomes 0.
    const auto alpha = static_cast<unsigned>(static_cast<double>(a) * masterAlpha_);
    return agg::rgba8(r & 0xFF, g & 0xFF, b & 0xFF, alpha & 0xFF);
}

void VelmoCanvas::fillColor(const agg::rgba8& color) noexcept
{
    fillColor(color.r, color.g, color.b, color.a);
}

void VelmoCanvas::fillColor(unsigned r, unsigned g, unsigned b, unsigned a) noexcept
{
    fillColor_ = withMasterAlpha(r, g, b, a);
    // Leaves gradient mode, so a solid colour set after a gradient wins.
    fillGradientFlag_ = 0;
}

void VelmoCanvas::noFill() noexcept
{
    fillColor_ = agg::rgba8(0, 0, 0, 0);
    fillGradientFlag_ = 0;
}

void VelmoCanvas::lineColor(const agg::rgba8& color) noexcept
{
    lineColor(color.r, color.g, color.b, color.a);
}

void VelmoCanvas::lineColor(unsigned r, unsigned g, unsigned b, unsigned a) noexcept
{
    lineColor_ = withMasterAlpha(r, g, b, a);
}

void VelmoCanvas::noLine() noexcept
{
    lineColor_ = agg::rgba8(0, 0, 0, 0);
}

void VelmoCanvas::lineWidth(double width)
{
    if (std::isnan(width)) {
        return;
    }
    // Only the upper end is limited. The stored width and the stroke converter's width have to
    // change together.
    lineWidth_ = std::min(width, CanvasLimits::kMaxCoordinate);
    convStroke_.width(lineWidth_);
}

void VelmoCanvas::imageFilter(int32_t kind)
{
    imageFilter_ = kind;
    switch (kind) {
    // The true flag normalizes the weights to add up to one, so an evenly coloured area keeps its
    // value when resampled.
    case 1: imageFilterLut_.calculate(agg::image_filter_bilinear(), true); break;
    case 2: imageFilterLut_.calculate(agg::image_filter_hanning(), true); break;
    case 3: imageFilterLut_.calculate(agg::image_filter_hermite(), true); break;
    case 4: imageFilterLut_.calculate(agg::image_filter_quadric(), true); break;
    case 5: imageFilterLut_.calculate(agg::image_filter_bicubic(), true); break;
    case 6: imageFilterLut_.calculate(agg::image_filter_catrom(), true); break;
    case 7: imageFilterLut_.calculate(agg::image_filter_spline16(), true); break;
    case 8: imageFilterLut_.calculate(agg::image_filter_spline36(), true); break;
    case 9: imageFilterLut_.calculate(agg::image_filter_blackman144(), true); break;
    default: break;
    }
}

void VelmoCanvas::font(const char* name, const uint8_t* fontData, int32_t fontDataSize, double height,
                       int32_t cacheType, double angle)
{
    textAngle_ = angle;
    fontHeight_ = height;
    fontCacheType_ = cacheType;
    // The engine gets 0 for an unknown type, while fontCacheType() still reports the value as
    // passed.
    const int32_t mode = (cacheType >= 1 && cacheType <= 3) ? cacheType : 0;
    fontEngine_->loadFont(name != nullptr ? name : "", 0, mode, fontData, fontDataSize);
    fontEngine_->hinting(textHinting_ == 1 || textHinting_ == 2 ? textHinting_ : 0);
    const double screenHeight = worldToScreenScalar(height);
    // Outlines are loaded at world height, the other types at their height on screen. LCD glyphs
    // are also made three times as wide, one column per subpixel: height 12 at a scale of 2 gives
    // 24 and a width of 72 times the stretch.
    fontEngine_->height(cacheType == 3 ? height : screenHeight);
    fontEngine_->width(cacheType == 2 ? screenHeight * 3.0 * fontEngine_->hintingStretch() : 0.0);
}

void VelmoCanvas::textAlignment(int32_t alignX, int32_t alignY) noexcept
{
    textAlignX_ = alignX;
    textAlignY_ = alignY;
}

namespace {

// The length s along the diagonal (s, s) mapped through the matrix (or its inverse),
// scaled back to one axis and keeping the sign of s.
double diagonalLength(const agg::trans_affine& m, bool inverse, double s)
{
    // Mapping both ends and subtracting cancels the translation.
    double x1 = 0.0, y1 = 0.0, x2 = s, y2 = s;
    if (inverse) {
        m.inverse_transform(&x1, &y1);
        m.inverse_transform(&x2, &y2);
    } else {
        m.transform(&x1, &y1);
        m.transform(&x2, &y2);
    }
    // The diagonal of (s, s) is s times the square root of 2, which the factor takes out again.
    // Under a scale of 2 by 1, s = 10 spans (20, 10) and gives about 15.8.
    const double length = std::hypot(x2 - x1, y2 - y1) * kHalfSqrt2;
    return s < 0.0 ? -length : length;
}

} // namespace

double VelmoCanvas::worldToScreenScalar(double s) const
{
    return diagonalLength(transform_, false, s);
}

// Undoes worldToScreenScalar() for rotation and even scaling, but not in general: under a scale of
// 2 by 1, 10 goes to about 15.8 and comes back as 12.5.
double VelmoCanvas::screenToWorldScalar(double s) const
{
    return diagonalLength(transform_, true, s);
}
