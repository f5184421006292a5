#pragma once

#include "canvas/BlendMode.h"
#include "canvas/CompOps.h"
#include "canvas/LcdSubpixelFormat.h"
#include "canvas/PremultipliedBlender.h"

#include <agg_color_rgba.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_image_filters.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>

#include <array>
#include <cstdint>
#include <memory>

class FontEngine;
namespace agg {
template <class FontEngine>
class font_cache_manager;
}

// The drawing surface: binds to a caller-owned array of 32-bit B, G, R, A pixels and draws
// anti-aliased shapes, gradients, images and text into it. Coordinates are doubles in
// pixels; a pixel's centre lies at (x + 0.5, y + 0.5). Used on one thread at a time.
class VelmoCanvas {
public:
    using PixFormat = agg::pixfmt_bgra32;
    using PixFormatComp =
        agg::pixfmt_custom_blend_rgba<CompOps::PlainSourceAdaptor<agg::order_bgra>, agg::rendering_buffer>;
    using PixFormatPre = agg::pixfmt_alpha_blend_rgba<PremultipliedBlender<agg::order_bgra>, agg::rendering_buffer>;
    using PixFormatCompPre =
        agg::pixfmt_custom_blend_rgba<CompOps::PremultipliedSourceAdaptor<agg::order_bgra>, agg::rendering_buffer>;
    using RenBase = agg::renderer_base<PixFormat>;
    using RenBaseComp = agg::renderer_base<PixFormatComp>;
    using RenBasePre = agg::renderer_base<PixFormatPre>;
    using RenBaseCompPre = agg::renderer_base<PixFormatCompPre>;
    using RenBaseLcd = agg::renderer_base<LcdSubpixelFormat>;
    using RenSolid = agg::renderer_scanline_aa_solid<RenBase>;
    using RenSolidComp = agg::renderer_scanline_aa_solid<RenBaseComp>;
    using RenSolidLcd = agg::renderer_scanline_aa_solid<RenBaseLcd>;
    using SpanAllocator = agg::span_allocator<agg::rgba8>;
    using GradientColors = std::array<agg::rgba8, 256>;
    using GradientInterpolator = agg::span_interpolator_linear<>;
    using GradientSpan =
        agg::span_gradient<agg::rgba8, GradientInterpolator, agg::gradient_x, GradientColors>;
    using ConvCurve = agg::conv_curve<agg::path_storage>;
    using ConvStroke = agg::conv_stroke<ConvCurve>;
    using PathTransform = agg::conv_transform<ConvCurve>;
    using StrokeTransform = agg::conv_transform<ConvStroke>;
    using FontCacheManager = agg::font_cache_manager<FontEngine>;

    // Largest side the canvas attaches to; larger targets are refused.
    static constexpr unsigned kMaxSide = 1u << 15;
    static constexpr uint32_t kMaxFontFaces = 32;
    static constexpr uint32_t kMaxFonts = 32;

    VelmoCanvas();
    ~VelmoCanvas();
    VelmoCanvas(const VelmoCanvas&) = delete;
    VelmoCanvas& operator=(const VelmoCanvas&) = delete;

    // --- Target and drawing state -------------------------------------------------------

    // Binds the canvas to the pixels (a negative stride puts row 0 last in memory) and
    // resets the drawing state; the path and the font survive. A buffer whose rows cannot
    // hold its width, a missing pixel array for a non-empty size, or a side above kMaxSide
    // is refused: false, and the canvas stays as it was.
    bool attach(uint8_t* pixels, unsigned width, unsigned height, int stride);
    bool attach(const agg::rendering_buffer& buffer);
    agg::rendering_buffer attachedBuffer() const;
    unsigned width() const noexcept { return renderingBuffer_.width(); }
    unsigned height() const noexcept { return renderingBuffer_.height(); }

    void clipBox(double x1, double y1, double x2, double y2);
    const agg::rect_d& clipRect() const noexcept { return clipRect_; }
    // The inclusive pixel box every renderer clips to, and the same box in subpixels.
    const agg::rect_i& rendererClipBox() const noexcept { return renBase_.clip_box(); }
    const agg::rect_i& lcdClipBox() const noexcept { return renBaseLcd_.clip_box(); }

    // Fills every pixel, whatever the clip box and blend mode, with plain bytes.
    void clearAll(unsigned r, unsigned g, unsigned b, unsigned a);
    // Moves the point to the centre of its screen pixel.
    void alignPoint(double& x, double& y) const;

    // Any value is stored; drawing with a mode outside 0 .. 28 draws nothing.
    void blendMode(int32_t mode) noexcept;
    int32_t blendMode() const noexcept { return blendMode_; }
    // Any value is stored; image transforms with a mode outside 0 .. 27 draw nothing.
    void imageBlendMode(int32_t mode) noexcept { imageBlendMode_ = mode; }
    int32_t imageBlendMode() const noexcept { return imageBlendMode_; }
    void imageBlendColor(const agg::rgba8& color) noexcept { imageBlendColor_ = color; }
    const agg::rgba8& imageBlendColor() const noexcept { return imageBlendColor_; }

    // Factor applied to the alpha of colours set afterwards; kept to 0 .. 1, NaN ignored.
    void masterAlpha(double alpha) noexcept;
    double masterAlpha() const noexcept { return masterAlpha_; }

    void fillColor(const agg::rgba8& color) noexcept;
    void fillColor(unsigned r, unsigned g, unsigned b, unsigned a) noexcept;
    agg::rgba8 fillColor() const noexcept { return fillColor_; }
    void getFillColor(agg::rgba8& color) const noexcept { color = fillColor_; }
    void noFill() noexcept;
    void lineColor(const agg::rgba8& color) noexcept;
    void lineColor(unsigned r, unsigned g, unsigned b, unsigned a) noexcept;
    agg::rgba8 lineColor() const noexcept { return lineColor_; }
    void getLineColor(agg::rgba8& color) const noexcept { color = lineColor_; }
    void noLine() noexcept;

    void lineWidth(double width);
    double lineWidth() const noexcept { return lineWidth_; }

    // 0 none, 1 bilinear, 2 hanning, 3 hermite, 4 quadric, 5 bicubic, 6 catrom,
    // 7 spline16, 8 spline36, 9 blackman; other kinds keep the weight table.
    void imageFilter(int32_t kind);
    int32_t imageFilter() const noexcept { return imageFilter_; }
    const agg::image_filter_lut& imageFilterLut() const noexcept { return imageFilterLut_; }

    // --- Text ---------------------------------------------------------------------------

    // Selects a face from font bytes in memory (kept by the caller while cached); the name
    // keys the engine's face cache. cacheType: 0 mono, 1 gray 8-bit, 2 LCD, 3 outline.
    void font(const char* name, const uint8_t* fontData, int32_t fontDataSize, double height,
              int32_t cacheType, double angle);
    double fontHeight() const noexcept { return fontHeight_; }
    // alignX 0 left, 1 right, 2 centre; alignY 0 baseline, 1 top, 2 centre.
    void textAlignment(int32_t alignX, int32_t alignY) noexcept;
    int32_t textAlignX() const noexcept { return textAlignX_; }
    int32_t textAlignY() const noexcept { return textAlignY_; }
    int32_t fontCacheType() const noexcept { return fontCacheType_; }
    double textAngle() const noexcept { return textAngle_; }
    FontEngine& fontEngine() noexcept { return *fontEngine_; }

    double textWidth(const char* text);
    void text(double x, double y, const char* text, bool roundOff = false, double ddx = 0.0,
              double ddy = 0.0);

    // --- Fill gradients -----------------------------------------------------------------

    // A linear gradient from c1 at (x1, y1) to c2 at (x2, y2); the profile (kept to
    // -1 .. 1) sets how much of the vector the colour change takes.
    void fillGradient(double x1, double y1, double x2, double y2, agg::rgba8 c1, agg::rgba8 c2,
                      double profile);
    // c1 -> c2 -> c3, evenly spread along the vector.
    void fillGradient3(double x1, double y1, double x2, double y2, agg::rgba8 c1, agg::rgba8 c2,
                       agg::rgba8 c3);
    const GradientColors& fillGradientColors() const noexcept { return fillGradientColors_; }
    int32_t fillGradientFlag() const noexcept { return fillGradientFlag_; }
    double fillGradientD1() const noexcept { return fillGradientD1_; }
    double fillGradientD2() const noexcept { return fillGradientD2_; }
    const agg::trans_affine& fillGradientMatrix() const noexcept { return fillGradientMatrix_; }

    // --- Paths and shapes ---------------------------------------------------------------

    // drawPath flags.
    static constexpr int32_t kFill = 0;
    static constexpr int32_t kStroke = 1;
    static constexpr int32_t kFillAndStroke = 2;
    static constexpr int32_t kFillWithLineColor = 3;

    void resetPath();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void closePolygon();
    void drawPath(int32_t flag);
    const agg::path_storage& path() const noexcept { return path_; }

    void line(double x1, double y1, double x2, double y2);
    void rectangle(double x1, double y1, double x2, double y2);
    void roundedRect(double x1, double y1, double x2, double y2, double r);
    // r1 at (x1, y1), r2 at (x2, y1), r3 at (x2, y2), r4 at (x1, y2).
    void roundedRectCorners(double x1, double y1, double x2, double y2, double r1, double r2,
                            double r3, double r4);
    void roundedRect(double x1, double y1, double x2, double y2, double r1, double r2, double r3,
                     double r4)
    {
        roundedRectCorners(x1, y1, x2, y2, r1, r2, r3, r4);
    }
    void ellipse(double cx, double cy, double rx, double ry);
    // Angles in radians; the fill closes along the chord, the stroke follows the arc only.
    void arc(double cx, double cy, double rx, double ry, double start, double sweep);

    // --- Images (premultiplied B, G, R, A) ----------------------------------------------

    // Draws the source rectangle (far edges exclusive) scaled into the destination
    // rectangle with the image filter, tinted by the image blend mode and colour.
    void transformImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1,
                        int32_t imgX2, int32_t imgY2, double dstX1, double dstY1, double dstX2,
                        double dstY2);
    // Composites the source rectangle (corners inclusive) with its pixel (imgX1, imgY1) at
    // (dstX, dstY); alpha 0 .. 255 (larger values count as 255).
    void blendImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1, int32_t imgX2,
                    int32_t imgY2, double dstX, double dstY, unsigned alpha);
    void blendImage(const agg::rendering_buffer& image, double dstX, double dstY, unsigned alpha);
    // Composites the whole buffer with its top-left corner at (dstX, dstY), through the
    // transformation and the clip box; a position that falls between pixels is resampled
    // (bilinear), a whole-pixel one is copied through the blend exactly as blendImage.
    void blendBuffer(const agg::rendering_buffer& image, double dstX, double dstY, unsigned alpha);
    // Copies the source rectangle (corners inclusive) byte for byte.
    void copyImage(const agg::rendering_buffer& image, int32_t imgX1, int32_t imgY1, int32_t imgX2,
                   int32_t imgY2, double dstX, double dstY);

    // Stack-blurs the target rectangle (corners inclusive) in place; ignores the clip box.
    void blur(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx, double ry);

private:
    struct AttachParams {
        uint8_t* pixels = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        int32_t stride = 0;
    };

    agg::rgba8 withMasterAlpha(unsigned r, unsigned g, unsigned b, unsigned a) const noexcept;
    void setClipBoxes(int x1, int y1, int x2, int y2);
    void finishGradient(double x1, double y1, double x2, double y2);
    GradientSpan gradientSpan();
    void renderFill();
    void renderLine();
    template <class RendererBase>
    void renderGradient(RendererBase& base);
    // Screen and world lengths through `transform_`, as text and font sizes use them.
    double worldToScreenScalar(double s) const;
    double screenToWorldScalar(double s) const;

    agg::rendering_buffer renderingBuffer_;
    PixFormat pixFormat_;
    PixFormatComp pixFormatComp_;
    PixFormatPre pixFormatPre_;
    PixFormatCompPre pixFormatCompPre_;
    LcdSubpixelFormat pixFormatLcd_;
    RenBase renBase_;
    RenBaseComp renBaseComp_;
    RenBasePre renBasePre_;
    RenBaseCompPre renBaseCompPre_;
    RenBaseLcd renBaseLcd_;
    RenSolid renSolid_;
    RenSolidComp renSolidComp_;
    RenSolidLcd renSolidLcd_;
    SpanAllocator allocator_;
    agg::rect_d clipRect_{0.0, 0.0, 0.0, 0.0};
    int32_t blendMode_ = BlendMode::kPlainAlpha;
    int32_t imageBlendMode_ = BlendMode::kDst;
    agg::rgba8 imageBlendColor_{0, 0, 0, 0};
    agg::scanline_u8 scanline_;
    // Solid plain fills take runs of one cover whole: the same bytes, blended a run at a time.
    agg::scanline_p8 solidScanline_;
    agg::rasterizer_scanline_aa<> rasterizer_;
    double masterAlpha_ = 1.0;
    agg::rgba8 fillColor_{255, 255, 255, 255};
    agg::rgba8 lineColor_{0, 0, 0, 255};
    GradientColors fillGradientColors_{};
    int32_t fillGradientFlag_ = 0;
    agg::trans_affine fillGradientMatrix_;
    double fillGradientD1_ = 0.0;
    double fillGradientD2_ = 100.0;
    GradientInterpolator fillGradientInterpolator_{fillGradientMatrix_};
    agg::gradient_x linearGradientFunction_;
    double textAngle_ = 0.0;
    int32_t textAlignX_ = 0;
    int32_t textAlignY_ = 1;
    int32_t textHinting_ = 1;
    double fontHeight_ = 0.0;
    int32_t fontCacheType_ = 2;
    int32_t imageFilter_ = 0;
    agg::image_filter_lut imageFilterLut_;
    double lineWidth_ = 1.0;
    agg::path_storage path_;
    agg::trans_affine transform_;
    ConvCurve convCurve_{path_};
    ConvStroke convStroke_{convCurve_};
    PathTransform pathTransform_{convCurve_, transform_};
    StrokeTransform strokeTransform_{convStroke_, transform_};
    std::unique_ptr<FontEngine> fontEngine_;
    std::unique_ptr<FontCacheManager> fontCacheManager_;
    AttachParams attachParams_;
};
