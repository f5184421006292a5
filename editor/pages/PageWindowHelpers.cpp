#include "editor/pages/PageWindowHelpers.h"

#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/display/Velmo_MiniDial.h"

#include "velmo/drawing/DrawContext.h"

#include "canvas/VelmoCanvas.h"
#include "orvek/ParameterDescriptor.h"
#include "orvek/ParameterProperty.h"

#include <cmath>

namespace Velmo {

namespace {

// A straight ramp between the two colours.
constexpr double kLinearProfile = 1.0;

agg::rgba8 toAgg(const CColor& c) noexcept
{
    return agg::rgba8(c.red, c.green, c.blue, c.alpha);
}

} // namespace

CRect alignedToPixelCentres(const CRect& r) noexcept
{
    // A span from 10.2 to 20.4 becomes 10.5 to 19.5, so a one-pixel line along it covers the whole
    // pixels 10 and 19.
    return CRect(std::round(r.left) + 0.5, std::round(r.top) + 0.5, std::round(r.right) - 0.5,
                 std::round(r.bottom) - 0.5);
}

void fillGradientPolygon(CDrawContext* context, const CPoint* points, int32_t count, double top, double bottom,
                         const CColor& topColor, const CColor& bottomColor)
{
    VelmoCanvas* canvas = context ? context->getCanvas() : nullptr;
    // Fewer than three points enclose nothing, and the canvas path is left untouched.
    if (!canvas || !points || count < 3)
        return;
    const CPoint& o = context->getOffset();
    canvas->resetPath();
    canvas->moveTo(points[0].x + o.x, points[0].y + o.y);
    for (int32_t i = 1; i < count; ++i)
        canvas->lineTo(points[i].x + o.x, points[i].y + o.y);
    canvas->closePolygon();
    canvas->fillGradient(0.0, top + o.y, 0.0, bottom + o.y, toAgg(topColor), toAgg(bottomColor), kLinearProfile);
    canvas->drawPath(VelmoCanvas::kFill);
    canvas->resetPath();
    // The context's own fill colour goes back on the canvas, gradient off.
    context->setFillColor(context->getFillColor());
}

void copyParameterShape(Orvek::ParameterProperty& shadow, Orvek::ParameterProperty& source)
{
    // The value is taken once, at this moment; later changes of the source do not reach the shadow
    // through here.
    const ParameterDescriptor shape{"",
                                    source.shortName(),
                                    source.longName(),
                                    source.minimum(),
                                    source.maximum(),
                                    source.value(),
                                    source.defaultValue(),
                                    false,
                                    source.curve(),
                                    source.unitKind(),
                                    -1};
    shadow.setup(shape);
}

Velmo_MiniDial* counterpartDial(const Velmo_AttachedWindow& original, const Velmo_AttachedWindow& copy,
                                const Velmo_MiniDial* dial) noexcept
{
    if (!dial)
        return nullptr;
    for (int i = 0; i < original.dialCount(); ++i) {
        if (original.dialAt(i) == dial)
            return copy.dialAt(i);
    }
    // A dial the original does not hold gives null, which rebindDial accepts.
    return nullptr;
}

void rebindDial(Velmo_MiniDial* dial, Orvek::ParameterProperty* parameter, bool active)
{
    if (!dial)
        return;
    // The release has to come before setParameter, while the dial still points at the parameter
    // being edited. A held dial that keeps its parameter and stays active is not interrupted.
    if (dial->isPressed() && (dial->getParameter() != parameter || !active))
        dial->mouseUp(CPoint(), 0);
    dial->setParameter(parameter);
    dial->setEnabled(active);
}

} // namespace Velmo
