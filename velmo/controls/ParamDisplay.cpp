/*
 * Draws a value as text in a box. The value passes through a formatter into a fixed buffer, and
 * drawTextBox then paints background, edges and text in that order, each step governed by bits of
 * style_. Appearance setters that go through changeAndMark request a repaint just when the field
 * really changes. Drawing clears the dirty flag even when the style suppresses all output.
 */
#include "velmo/controls/ParamDisplay.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"

#include <cmath>
#include <cstdio>

namespace Velmo {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, 0, background), style_(style), font_(standardFont())
{
    // With this style drawTextBox paints nothing, so the display starts out clean.
    if (style & kNoDrawStyle)
        storeDirty(false);
}

// The formatter's user data is copied as a bare pointer, so a clone and its source hand the same
// object to their formatters.
CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other), formatter_(other.formatter_), formatterWithData_(other.formatterWithData_),
      formatterData_(other.formatterData_), spareFormatter_(other.spareFormatter_), align_(other.align_),
      style_(other.style_), font_(other.font_), fontStyle_(other.fontStyle_), textColor_(other.textColor_),
      backgroundColor_(other.backgroundColor_), borderColor_(other.borderColor_), shadowColor_(other.shadowColor_),
      surfaceShadow_(other.surfaceShadow_), spareFlag_(other.spareFlag_), fontSize_(other.fontSize_),
      backgroundOffset_(other.backgroundOffset_)
{
}

CParamDisplay::~CParamDisplay() = default;

bool CParamDisplay::isKindOf(const char* name) const
{
    return classNameIs(name, "CParamDisplay") || CControl::isKindOf(name);
}

CView* CParamDisplay::clone() const
{
    return new CParamDisplay(*this);
}

const char* CParamDisplay::className() const
{
    return "CParamDisplay";
}

void CParamDisplay::setTextFont(CFontDesc* font, int32_t size)
{
    // Marks the display dirty even when font and size stay the same, unlike the setters built on
    // changeAndMark.
    setDirty(true);
    font_ = font;
    fontSize_ = size;
}

namespace {

template <class T>
void changeAndMark(CParamDisplay& display, T& field, const T& value)
{
    if (field != value) {
        field = value;
        display.setDirty(true);
    }
}

} // namespace

void CParamDisplay::setTextColor(const CColor& color) { changeAndMark(*this, textColor_, color); }
void CParamDisplay::setBackgroundColor(const CColor& color) { changeAndMark(*this, backgroundColor_, color); }
void CParamDisplay::setBorderColor(const CColor& color) { changeAndMark(*this, borderColor_, color); }
void CParamDisplay::setTextShadowColor(const CColor& color) { changeAndMark(*this, shadowColor_, color); }
void CParamDisplay::setSpareDisplayFlag(bool flag) { spareFlag_ = flag; }
void CParamDisplay::setTextAlignment(int32_t align) { changeAndMark(*this, align_, align); }
void CParamDisplay::setDisplayStyle(int32_t style) { changeAndMark(*this, style_, style); }
void CParamDisplay::setTextStyle(int32_t style) { changeAndMark(*this, fontStyle_, style); }
void CParamDisplay::setSurfaceShadow(bool surfaceShadow) { surfaceShadow_ = surfaceShadow; }
// Does not mark the display dirty, so the new formatter shows its effect at the next draw.
void CParamDisplay::setTextFormatter(CParamTextFormatter formatter) { formatter_ = formatter; }
void CParamDisplay::setSpareFormatter(CParamTextFormatter formatter) { spareFormatter_ = formatter; }

// Takes precedence over the plain formatter while it is set. The user data must stay valid as long
// as the formatter may be called.
void CParamDisplay::setTextFormatterWithData(CParamTextFormatterWithData formatter, void* userData)
{
    formatterWithData_ = formatter;
    formatterData_ = userData;
}

void CParamDisplay::formatValueText(char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    // A formatter that writes nothing leaves an empty string, for which drawTextBox skips the
    // text. With no formatter, 0.5 becomes "0.50".
    buffer[0] = '\0';
    const float value = static_cast<float>(value_);
    if (formatterWithData_)
        formatterWithData_(value, buffer, capacity, formatterData_);
    else if (formatter_)
        formatter_(value, buffer, capacity);
    else
        std::snprintf(buffer, capacity, "%2.2f", value_);
    // A formatter that forgets the terminator still leaves a string.
    buffer[capacity - 1] = '\0';
}

void CParamDisplay::draw(CDrawContext* context)
{
    setDirty(false);
    char text[kTextCapacity] = {};
    formatValueText(text, sizeof text);
    // Clears the flag again in case the formatter called a setter that marked the display dirty.
    setDirty(false);
    drawTextBox(context, text, nullptr);
}

void CParamDisplay::drawTextBox(CDrawContext* context, const char* text, CBitmap* bitmap)
{
    setDirty(false);
    if (!context || (style_ & kNoDrawStyle))
        return;
    // A bitmap passed by the caller wins over the control's own background.
    drawBackground(context, bitmap ? bitmap : getBackground());
    drawEdges(context);
    if (!(style_ & kNoTextStyle) && text && *text)
        drawText(context, text);
}

void CParamDisplay::drawBackground(CDrawContext* context, CBitmap* bitmap)
{
    // A bitmap replaces both the fill and the plain border. Without one, a transparent display
    // paints neither, though drawEdges still runs afterwards.
    if (bitmap) {
        if (isTransparent())
            bitmap->drawTransparent(context, size_, backgroundOffset_);
        else
            bitmap->draw(context, size_, backgroundOffset_);
        return;
    }
    if (isTransparent())
        return;
    context->setFillColor(backgroundColor_);
    context->drawRectangle(size_, kDrawFilled);
    // The 3D styles leave the border to drawEdges.
    if (!(style_ & (kNoFrame | k3DIn | k3DOut))) {
        context->setLineWidth(1.0);
        context->setFrameColor(borderColor_);
        context->drawRectangle(size_, kDrawStroked);
    }
}

void CParamDisplay::drawEdges(CDrawContext* context)
{
    if (!(style_ & (k3DIn | k3DOut)))
        return;
    // The first colour goes to the left and top edges, the second to the right and bottom; k3DIn
    // wins when both bits are set. For a box from (0, 0) to (100, 20) the first path runs (0, 20),
    // (0, 1), (99, 1) and the second (99, 1), (99, 20), (0, 20).
    const CColor first = (style_ & k3DIn) ? backgroundColor_ : borderColor_;
    const CColor second = (style_ & k3DIn) ? borderColor_ : backgroundColor_;
    const double l = size_.left;
    const double t = size_.top;
    const double r = size_.right;
    const double b = size_.bottom;
    context->setLineWidth(1.0);
    context->setFrameColor(first);
    context->moveTo(CPoint(l, b));
    context->lineTo(CPoint(l, t + 1.0));
    context->lineTo(CPoint(r - 1.0, t + 1.0));
    context->setFrameColor(second);
    context->moveTo(CPoint(r - 1.0, t + 1.0));
    context->lineTo(CPoint(r - 1.0, b));
    context->lineTo(CPoint(l, b));
}

void CParamDisplay::drawText(CDrawContext* context, const char* text)
{
    // Saved before the clip is narrowed to the view and put back at the end, or later drawing on
    // this context would stay confined to this box.
    const CRect saved = context->getSurfaceClip();
    CRect clip = context->getClipRect();
    clip.bound(size_);
    context->setClipRect(clip);
    context->setFont(font_, static_cast<double>(fontSize_), fontStyle_);
    if (style_ & kShadowText) {
        context->setFontColor(shadowColor_);
        // Drawn before the text, one pixel right and down, so the text covers it. The clip is not
        // shifted along with it.
        CRect shadow = size_;
        shadow.offset(1.0, 1.0);
        context->drawString(text, shadow, !surfaceShadow_, align_);
    }
    context->setFontColor(textColor_);
    context->drawString(text, size_, true, align_);
    context->restoreSurfaceClip(saved);
}

} // namespace Velmo
