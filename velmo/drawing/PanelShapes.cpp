/*
 * Draws a small value indicator and page tabs with the draw context's rectangles, ellipses, lines
 * and arcs. drawMiniDial sets the colours first and then picks a switch or a dial by the
 * parameter's unit kind; the switch reads its fill from the frame colour, so that order matters.
 */
#include "velmo/drawing/PanelShapes.h"

#include "orvek/ParameterProperty.h"
#include "velmo/drawing/DrawContext.h"

#include <cmath>

namespace Velmo {

namespace {

// The unit kind of a two-state parameter, drawn as a switch.
constexpr int kOnOffKind = 8;

void drawSwitch(const CRect& rect, CDrawContext* context, float value)
{
    context->setFillColor(context->getFrameColor());
    if (value >= 0.5f)
        context->drawRectangle(CRect(rect.left + 1.0, rect.top + 1.0, rect.right - 1.0, rect.bottom - 1.0),
                               kDrawFilled);
    context->setLineWidth(1.0);
    context->drawRectangle(rect, kDrawStroked);
}

void drawDial(const CRect& rect, CDrawContext* context, float value)
{
    // The ring and the needle each set their own width, so the caller's is kept here and put back
    // at the end.
    const double savedWidth = context->getLineWidth();
    context->setLineWidth(0.8);
    context->drawEllipse(rect, kDrawStroked);
    context->setLineWidth(2.5);
    context->moveTo(CPoint(rect.left + (rect.right - rect.left) * 0.5, rect.top + (rect.bottom - rect.top) * 0.5));
    // 5π/4 − v × 3π/2: 225° at 0, 90° at 0.5, −45° at 1.
    const double angle = (value - 0.8333333) / -0.21220659;
    const double rr = static_cast<float>((rect.right - rect.left) * 0.5);
    // y grows downwards, so the sine is subtracted. For a 20-pixel box at (0, 0) and value 0.5 the
    // angle is about 90° and rr is 10: the needle runs from (10, 10) to about (10.5, 0.5).
    context->lineTo(CPoint(rect.left + 0.5 + rr + rr * std::cos(angle), rect.top + 0.5 + rr - rr * std::sin(angle)));
    context->setLineWidth(savedWidth);
}

} // namespace

void drawMiniDial(CRect rect, CDrawContext* context, Orvek::ParameterProperty* parameter, bool highlighted)
{
    if (!parameter || !context)
        return;
    context->setFontColor(highlighted ? kColorPanel200 : kColorPanel120);
    context->setFrameColor(highlighted ? kColorPanel200 : kColorPanel60);
    const float value = parameter->normalizedValue();
    if (parameter->unitKind() == kOnOffKind)
        drawSwitch(rect, context, value);
    else
        drawDial(rect, context, value);
}

void drawTab(CDrawContext* context, const CRect& rect, const CColor& color)
{
    if (!context)
        return;
    context->setFrameColor(color);
    context->setFillColor(color);
    // For a rectangle (0, 0, 40, 20) cy is 10: the filled box runs from (0.5, 10.5) to (39.5,
    // 19.5) and the arch's box from (1.5, 0.5) to (38.5, 19.5). Flooring before the half is added
    // or taken off puts the edges at half-pixel positions whatever fraction the rectangle has.
    const double cy = rect.top + static_cast<float>((rect.bottom - rect.top) * 0.5);
    context->drawRectangle(CRect(std::floor(rect.left) + 0.5, std::floor(cy) + 0.5, std::floor(rect.right) - 0.5,
                                 std::floor(rect.bottom) - 0.5),
                           kDrawFilledAndStroked);
    context->setLineWidth(1.5);
    context->drawArc(CRect(std::floor(rect.left + 1.0) + 0.5, std::floor(rect.top) + 0.5,
                           std::floor(rect.right - 1.0) - 0.5, std::floor(rect.bottom) - 0.5),
                     180.0f, 180.0f, kDrawStroked);
}

} // namespace Velmo
