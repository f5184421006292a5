/*
 * Turns shape, pixel and text calls in view coordinates into calls on one VelmoCanvas, adding
 * offset_ on the way. Construction borrows a surface or builds one, then pushes the stored
 * colours, line width, font, blend mode and clip to the canvas; later setters change the stored
 * value and the canvas together. clipRect_ and penPosition_ are held in surface coordinates, with
 * the offset already added, so a later change of offset does not move them. Pixel copies bypass
 * the canvas and work on the buffer in pixels_, whose rows run from bottom to top.
 */
#include "velmo/drawing/DrawContext.h"

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/views/FrameSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Velmo {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
const CRect kDefaultSize(0.0, 0.0, 1000.0, 1000.0);

agg::rgba8 toAgg(const CColor& c) noexcept
{
    return agg::rgba8(c.red, c.green, c.blue, c.alpha);
}

} // namespace

CDrawContext::CDrawContext(CFrame* frame, IOSBitmap* target, void* window)
    : CDrawContext(frameDrawSurface(frame), frame, target, window)
{
}

CDrawContext::CDrawContext(const CDrawSurface& surface, CFrame* frame, IOSBitmap* target, void* window)
    : platformOrigin_(surface.platformOrigin), target_(target), window_(window), frame_(frame),
      font_(standardFont())
{
    // A borrowed canvas keeps the given size even when that is empty; the default applies only
    // when there is neither a canvas nor a size.
    sizeRect_ = (surface.canvas || !surface.size.isEmpty()) ? surface.size : kDefaultSize;
    clipRect_ = sizeRect_;
    if (surface.canvas) {
        canvas_ = surface.canvas;
        pixels_ = surface.pixels;
    } else {
        makeOwnSurface(static_cast<int32_t>(sizeRect_.right - sizeRect_.left),
                       static_cast<int32_t>(sizeRect_.bottom - sizeRect_.top));
    }
    // Must come last, since it needs canvas_ and clipRect_ to be set.
    pushStateToCanvas();
}

CDrawContext::~CDrawContext()
{
    // Frees the canvas and buffer only if this context made them; borrowed ones are just
    // forgotten.
    setCanvas(nullptr);
}

void CDrawContext::makeOwnSurface(int32_t width, int32_t height)
{
    auto pixels = std::make_unique<CMemoryBitmap>();
    auto canvas = std::make_unique<VelmoCanvas>();
    // If the buffer can't be created, the canvas is still kept, but with nothing attached to it.
    if (pixels->create(width, height)) {
        // Stored bottom row first: row 0 of the canvas is the image's top.
        canvas->attach(pixels->bytes(), static_cast<unsigned>(pixels->width()),
                       static_cast<unsigned>(pixels->height()), -pixels->stride());
    }
    // Ownership moves from the smart pointers to the raw members here; ownsSurface_ is what later
    // tells setCanvas to delete them.
    pixels_ = pixels.release();
    canvas_ = canvas.release();
    ownsSurface_ = true;
}

void CDrawContext::pushStateToCanvas()
{
    if (!canvas_)
        return;
    canvas_->lineColor(toAgg(frameColor_));
    canvas_->lineWidth(lineWidth_);
    canvas_->fillColor(toAgg(fillColor_));
    if (font_) {
        // The style is written into the description, which may be the shared standard font, and
        // has to precede getFontData because it decides which face's bytes come back.
        font_->setStyle(CFontDesc::kRegular);
        fontSize_ = font_->getSize();
        const void* data = nullptr;
        size_t length = 0;
        font_->getFontData(data, length);
        if (data)
            canvas_->font(font_->getFontName(), static_cast<const uint8_t*>(data), static_cast<int32_t>(length),
                          fontSize_, font_->getRenderingMode(), 0.0);
    }
    setBlendMode(kBlendNormal);
    setCanvasClip(clipRect_);
}

void CDrawContext::setFrameColor(const CColor& color)
{
    frameColor_ = color;
    if (canvas_)
        canvas_->lineColor(toAgg(color));
}

void CDrawContext::setFillColor(const CColor& color)
{
    fillColor_ = color;
    if (canvas_)
        canvas_->fillColor(toAgg(color));
}

void CDrawContext::setLineWidth(double width)
{
    lineWidth_ = width;
    if (canvas_)
        canvas_->lineWidth(width);
}

void CDrawContext::setBlendMode(int32_t mode)
{
    // The mode is remembered as given, so getBlendMode can answer a value that the canvas merely
    // treats as normal blending.
    blendMode_ = mode;
    if (canvas_)
        canvas_->blendMode(mode == kBlendAdditive ? BlendMode::kPlus : BlendMode::kPlainAlpha);
}

void CDrawContext::setFont(CFontDesc* font, double size, int32_t style)
{
    // Without a canvas the call is dropped entirely: font_ and the description's style stay as
    // they were.
    if (!canvas_ || !font)
        return;
    font_ = font;
    font->setStyle(style);
    if (size == 0.0)
        size = font->getSize();
    fontSize_ = size;
    const void* data = nullptr;
    size_t length = 0;
    font->getFontData(data, length);
    // A face without bytes leaves the canvas on its former font, although font_ and fontSize_
    // already describe the new one.
    if (data)
        canvas_->font(font->getFontName(), static_cast<const uint8_t*>(data), static_cast<int32_t>(length),
                      fontSize_, font->getRenderingMode(), 0.0);
}

CRect CDrawContext::withOffset(const CRect& rect) const noexcept
{
    return CRect(rect).offset(offset_);
}

void CDrawContext::setCanvasClip(const CRect& surfaceClip)
{
    clipRect_ = surfaceClip;
    if (canvas_)
        canvas_->clipBox(surfaceClip.left, surfaceClip.top, surfaceClip.right, surfaceClip.bottom);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    // With offset (10, 20) a clip of (0, 0, 50, 50) is stored and sent to the canvas as (10, 20,
    // 60, 70).
    setCanvasClip(withOffset(clip));
}

void CDrawContext::resetClipRect()
{
    setCanvasClip(withOffset(sizeRect_));
}

void CDrawContext::getClipRect(CRect& clip) const noexcept
{
    clip = clipRect_;
    // Subtracts the offset in force now, not the one used when the clip was set, so the answer
    // changes if the offset has moved in between.
    clip.offset(-offset_.x, -offset_.y);
}

CRect CDrawContext::getClipRect() const noexcept
{
    CRect clip;
    getClipRect(clip);
    return clip;
}

void CDrawContext::setCanvas(VelmoCanvas* canvas)
{
    // The owned canvas goes before the buffer whose bytes it is attached to. The canvas passed in
    // must not be the owned one, because that is deleted before the new pointer is stored.
    if (ownsSurface_) {
        delete canvas_;
        if (pixels_)
            pixels_->freePixels();
        delete pixels_;
        ownsSurface_ = false;
    }
    // Cleared for borrowed surfaces too: after this call blitTo, copyPixels and pastePixels have
    // no buffer and do nothing, even when a new canvas is set.
    pixels_ = nullptr;
    canvas_ = canvas;
}

void CDrawContext::clear()
{
    if (canvas_)
        canvas_->clearAll(0, 0, 0, 0);
}

void CDrawContext::blitTo(IOSBitmap* target)
{
    if (!target)
        target = target_;
    if (pixels_ && target)
        pixels_->draw(target, nullptr, nullptr);
}

void CDrawContext::moveTo(const CPoint& point) noexcept
{
    // The pen is kept with the offset added, so a lineTo after a change of offset still starts at
    // the point where the pen was put.
    penPosition_ = CPoint(point.x + offset_.x, point.y + offset_.y);
}

void CDrawContext::lineTo(const CPoint& point)
{
    const CPoint to(point.x + offset_.x, point.y + offset_.y);
    if (canvas_)
        canvas_->line(penPosition_.x, penPosition_.y, to.x, to.y);
    // The pen advances even when there is no canvas to draw on.
    penPosition_ = to;
}

void CDrawContext::drawLine(const CPoint& a, const CPoint& b)
{
    if (canvas_)
        canvas_->line(a.x + offset_.x, a.y + offset_.y, b.x + offset_.x, b.y + offset_.y);
}

// Switches the unwanted part off on the canvas only; frameColor_ and fillColor_ keep their values,
// which is how a later style can bring a colour back. A filled shape after a stroked one works
// because kDrawFilled sets the fill colour again. An unknown style changes nothing, and the shape
// is then drawn with the colours the canvas already has.
void CDrawContext::applyShapeStyle(int32_t style)
{
    if (!canvas_)
        return;
    switch (style) {
    case kDrawStroked:
        canvas_->noFill();
        canvas_->lineColor(toAgg(frameColor_));
        break;
    case kDrawFilled:
        canvas_->noLine();
        canvas_->fillColor(toAgg(fillColor_));
        break;
    case kDrawFilledAndStroked:
        canvas_->fillColor(toAgg(fillColor_));
        canvas_->lineColor(toAgg(frameColor_));
        break;
    default:
        break;
    }
}

void CDrawContext::drawRectangle(const CRect& rect, int32_t style)
{
    if (!canvas_)
        return;
    applyShapeStyle(style);
    const CRect r = withOffset(rect);
    canvas_->rectangle(r.left, r.top, r.right, r.bottom);
}

void CDrawContext::drawRoundRect(const CRect& rect, float radius, int32_t style)
{
    if (!canvas_)
        return;
    applyShapeStyle(style);
    const CRect r = withOffset(rect);
    canvas_->roundedRect(r.left, r.top, r.right, r.bottom, static_cast<double>(radius));
}

void CDrawContext::drawRoundRectCorners(const CRect& rect, float r1, float r2, float r3, float r4, int32_t style)
{
    if (!canvas_)
        return;
    applyShapeStyle(style);
    CRect r = withOffset(rect);
    // Aligned after the offset is added, so it is the final surface position that gets adjusted; r
    // is a copy, and the caller's rectangle stays as it is.
    canvas_->alignPoint(r.left, r.top);
    canvas_->alignPoint(r.right, r.bottom);
    canvas_->roundedRectCorners(r.left, r.top, r.right, r.bottom, r1, r2, r3, r4);
}

void CDrawContext::drawEllipse(const CRect& rect, int32_t style)
{
    if (!canvas_)
        return;
    applyShapeStyle(style);
    // The canvas wants a centre and radii: (10, 20, 50, 40) with no offset gives radii 20 and 10
    // around (30, 30).
    const double rx = (rect.right - rect.left) * 0.5;
    const double ry = (rect.bottom - rect.top) * 0.5;
    canvas_->ellipse(rect.left + offset_.x + rx, rect.top + offset_.y + ry, rx, ry);
}

void CDrawContext::drawArc(const CRect& rect, float startDegrees, float sweepDegrees, int32_t style)
{
    if (!canvas_)
        return;
    applyShapeStyle(style);
    const double rx = (rect.right - rect.left) * 0.5;
    const double ry = (rect.bottom - rect.top) * 0.5;
    canvas_->arc(rect.left + offset_.x + rx, rect.top + offset_.y + ry, rx, ry, startDegrees * kDegreesToRadians,
                 sweepDegrees * kDegreesToRadians);
}

// Unlike the other shapes this one does not go through applyShapeStyle: the style only selects how
// the path is painted, with the line and fill colours the canvas holds at that moment. An unknown
// style builds the path and discards it.
void CDrawContext::drawPolygon(const CPoint* points, int32_t count, int32_t style, bool close, bool align)
{
    if (!canvas_ || !points || count <= 0)
        return;
    auto place = [&](const CPoint& p) {
        double x = p.x;
        double y = p.y;
        if (align)
            canvas_->alignPoint(x, y);
        return CPoint(x + offset_.x, y + offset_.y);
    };
    canvas_->resetPath();
    const CPoint first = place(points[0]);
    canvas_->moveTo(first.x, first.y);
    // Starts at 0, so the first point is both the moveTo and the first lineTo; a single point
    // therefore still yields a path with one segment of no length.
    for (int32_t i = 0; i < count; ++i) {
        const CPoint p = place(points[i]);
        canvas_->lineTo(p.x, p.y);
    }
    if (close)
        canvas_->closePolygon();
    switch (style) {
    case kDrawStroked:
        canvas_->drawPath(VelmoCanvas::kStroke);
        break;
    case kDrawFilled:
        canvas_->drawPath(VelmoCanvas::kFill);
        break;
    case kDrawFilledAndStroked:
        canvas_->drawPath(VelmoCanvas::kFillAndStroke);
        break;
    default:
        break;
    }
    // Leaves no path behind for the next operation on the canvas.
    canvas_->resetPath();
}

void CDrawContext::blurRect(const CRect& rect, int32_t radiusX, int32_t radiusY)
{
    if (!canvas_)
        return;
    CRect r = withOffset(rect);
    canvas_->alignPoint(r.left, r.top);
    canvas_->alignPoint(r.right, r.bottom);
    canvas_->blur(static_cast<int32_t>(r.left), static_cast<int32_t>(r.top), static_cast<int32_t>(r.right),
                  static_cast<int32_t>(r.bottom), radiusX, radiusY);
}

// Rounds outwards, so a partly covered pixel counts: edges 10.2 and 12.5 give the span 10 to 13,
// three pixels. Clamping happens on the double, before the cast, so that a coordinate far outside
// cannot overflow int32_t. A rectangle wholly off the surface collapses to an empty span, as does
// a missing buffer.
CDrawContext::PixelSpan CDrawContext::spanOf(const CRect& surfaceRect) const noexcept
{
    PixelSpan span;
    if (!pixels_ || !pixels_->getPixels())
        return span;
    auto clampTo = [](double v, int32_t limit) {
        return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    span.left = clampTo(std::floor(surfaceRect.left), pixels_->width());
    span.top = clampTo(std::floor(surfaceRect.top), pixels_->height());
    span.right = clampTo(std::ceil(surfaceRect.right), pixels_->width());
    span.bottom = clampTo(std::ceil(surfaceRect.bottom), pixels_->height());
    return span;
}

bool CDrawContext::copyPixels(const CRect& rect, CMemoryBitmap& into) const
{
    const PixelSpan span = spanOf(withOffset(rect));
    if (span.empty() || !into.create(span.right - span.left, span.bottom - span.top))
        return false;
    // The surface keeps its bottom row first.
    const auto* surface = static_cast<const uint8_t*>(pixels_->getPixels());
    // Four bytes per pixel; only the covered part of a row is copied, since the strides of the two
    // bitmaps may differ.
    const auto bytes = static_cast<std::size_t>(span.right - span.left) * 4;
    for (int32_t y = span.top; y < span.bottom; ++y) {
        // Flips the row: on a surface 100 high, y 0 is stored row 99. The copy itself runs from
        // the top down, and pastePixels relies on that. The clip plays no part in copying.
        const uint8_t* row = surface + static_cast<std::ptrdiff_t>(pixels_->height() - 1 - y) * pixels_->stride();
        std::memcpy(into.bytes() + static_cast<std::ptrdiff_t>(y - span.top) * into.stride(), row + span.left * 4,
                    bytes);
    }
    return true;
}

void CDrawContext::pastePixels(const CMemoryBitmap& from, const CRect& rect)
{
    const PixelSpan span = spanOf(withOffset(rect));
    // The saved bitmap must have exactly the size of the span, or its rows would not line up; a
    // rectangle whose offset or fractions now round to another size is ignored.
    if (span.empty() || !from.bytes() || from.width() != span.right - span.left ||
        from.height() != span.bottom - span.top)
        return;
    // clipRect_ already includes the offset, so it goes in without withOffset. It is rounded
    // outwards too, so a pixel the clip only partly covers is still restored.
    PixelSpan clip = spanOf(clipRect_);
    clip.left = std::max(clip.left, span.left);
    clip.top = std::max(clip.top, span.top);
    clip.right = std::min(clip.right, span.right);
    clip.bottom = std::min(clip.bottom, span.bottom);
    if (clip.empty())
        return;
    auto* surface = static_cast<uint8_t*>(pixels_->getPixels());
    const auto bytes = static_cast<std::size_t>(clip.right - clip.left) * 4;
    for (int32_t y = clip.top; y < clip.bottom; ++y) {
        uint8_t* row = surface + static_cast<std::ptrdiff_t>(pixels_->height() - 1 - y) * pixels_->stride();
        // The source is indexed from the span's corner, not the clip's: with the span starting at
        // 10 and the clip at 12, two pixels or 8 bytes of each saved row are skipped.
        const uint8_t* saved = from.bytes() + static_cast<std::ptrdiff_t>(y - span.top) * from.stride() +
                               static_cast<std::ptrdiff_t>(clip.left - span.left) * 4;
        std::memcpy(row + clip.left * 4, saved, bytes);
    }
}

float CDrawContext::getStringWidth(const char* text)
{
    if (!canvas_ || !text)
        return 0.0f;
    return static_cast<float>(canvas_->textWidth(text));
}

// Expects a canvas and a non-null text; both callers check this first.
void CDrawContext::drawStringLine(const char* text, const CRect& rect, bool useFontColor, int32_t align)
{
    // The clip goes back exactly as it was, not recomputed through the offset.
    const CRect saved = clipRect_;
    CRect box = rect;
    box.bound(getClipRect());
    const CRect textBox(box.left, box.top, box.right, box.bottom - 1.0);
    setCanvasClip(withOffset(textBox));
    if (!textBox.isEmpty()) {
        // The position comes from the full rectangle, not the clipped box, so text that is partly
        // clipped stays in place instead of shifting into the visible part.
        double x = rect.left + (rect.right - rect.left) * 0.5;
        int32_t canvasAlign = align;
        if (align == kLeftText) {
            x = rect.left;
            canvasAlign = 0;
        } else if (align == kCenterText) {
            // The canvas numbers alignments differently from CHoriTxtAlign: centre is 2 and right
            // is 1 there. A value outside the enum is passed on unchanged, with x in the middle.
            canvasAlign = 2;
        } else if (align == kRightText) {
            x = rect.right;
            canvasAlign = 1;
        }
        const double y = rect.top + (rect.bottom - rect.top) * 0.5;
        canvas_->textAlignment(canvasAlign, 2);
        agg::rgba8 fill;
        agg::rgba8 line;
        if (useFontColor) {
            // Read from the canvas rather than from fillColor_ and frameColor_, because a shape
            // style may have switched one of them off there.
            canvas_->getFillColor(fill);
            canvas_->getLineColor(line);
            canvas_->fillColor(toAgg(fontColor_));
            canvas_->lineColor(toAgg(fontColor_));
        }
        canvas_->text(x + offset_.x, y + offset_.y, text, false, 0.0, 0.0);
        if (useFontColor) {
            // Stored colours already carry the master alpha; put them back as they were.
            const double master = canvas_->masterAlpha();
            canvas_->masterAlpha(1.0);
            canvas_->fillColor(fill);
            canvas_->lineColor(line);
            canvas_->masterAlpha(master);
        }
    }
    setCanvasClip(saved);
}

void CDrawContext::drawString(const char* text, const CRect& rect, bool useFontColor, int32_t align)
{
    if (!text || !canvas_)
        return;
    drawStringLine(text, rect, useFontColor, align);
}

void CDrawContext::drawMultiLineString(const char* text, const CRect& rect, bool useFontColor, int32_t align)
{
    if (!text || !canvas_)
        return;
    const int32_t h = static_cast<int32_t>(canvas_->fontHeight());
    // A zero height would divide by zero and stack every line on the first.
    if (h <= 0)
        return;
    int32_t lines = 1;
    for (const char* c = text; *c; ++c)
        lines += *c == '\n' ? 1 : 0;
    // Only whole lines count: a height of 50 with a font height of 12 holds 4.
    const int32_t maxLines = static_cast<int32_t>((rect.bottom - rect.top) / h);
    CRect lineBox(rect.left, rect.top, rect.right, rect.top + h + 2);
    if (lines <= maxLines) {
        // Half the unused height goes above the block: 3 lines of 12 in a height of 50 leave 14,
        // so the first starts 7 down. When the lines don't all fit, the block starts at the top
        // instead.
        const float d = static_cast<float>(((rect.bottom - static_cast<double>(h) * lines) - rect.top) * 0.5);
        lineBox.offset(0.0, d);
    }
    // Also ends the loop before it starts when the rectangle is too low for one line.
    lines = std::min(lines, maxLines);
    const char* start = text;
    std::string line;
    for (int32_t i = 0; i < lines; ++i) {
        const char* end = std::strchr(start, '\n');
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        line.assign(start, length);
        CRect box = lineBox;
        // Line boxes are 2 higher than the line step, so the last one can pass the bottom: the
        // fourth of 4 lines above runs from 37 to 51 and is cut at 50.
        box.bound(rect);
        drawStringLine(line.c_str(), box, useFontColor, align);
        // Steps over the newline; after the last line it stops on the terminator, and the line
        // count keeps the loop from going on.
        start = end ? end + 1 : start + length;
        lineBox.offset(0.0, h);
    }
}

} // namespace Velmo
