/*
 * Prepares a linear gradient for later fills: the colours go into a ramp with the master alpha
 * applied, and finishGradient sets up the matrix from screen pixels to positions along the line.
 * gradientSpan then combines the two.
 */
#include "canvas/VelmoCanvas.h"

#include "canvas/CanvasLimits.h"
#include "canvas/GradientRamp.h"

#include <cmath>

void VelmoCanvas::fillGradient(double x1, double y1, double x2, double y2, agg::rgba8 c1, agg::rgba8 c2,
                               double profile)
{
    // Refused before the ramp is touched, so non-finite points leave the previous gradient intact.
    if (!CanvasLimits::allFinite({x1, y1, x2, y2})) {
        return;
    }
    GradientRamp::fillTwoColours(fillGradientColors_, withMasterAlpha(c1.r, c1.g, c1.b, c1.a),
                                 withMasterAlpha(c2.r, c2.g, c2.b, c2.a), profile);
    finishGradient(x1, y1, x2, y2);
}

void VelmoCanvas::fillGradient3(double x1, double y1, double x2, double y2, agg::rgba8 c1, agg::rgba8 c2,
                                agg::rgba8 c3)
{
    if (!CanvasLimits::allFinite({x1, y1, x2, y2})) {
        return;
    }
    GradientRamp::fillThreeColours(fillGradientColors_, withMasterAlpha(c1.r, c1.g, c1.b, c1.a),
                                   withMasterAlpha(c2.r, c2.g, c2.b, c2.a),
                                   withMasterAlpha(c3.r, c3.g, c3.b, c3.a));
    finishGradient(x1, y1, x2, y2);
}

void VelmoCanvas::finishGradient(double x1, double y1, double x2, double y2)
{
    constexpr double limit = CanvasLimits::kMaxGradientCoordinate;
    x1 = CanvasLimits::clampCoordinate(x1, limit);
    y1 = CanvasLimits::clampCoordinate(y1, limit);
    x2 = CanvasLimits::clampCoordinate(x2, limit);
    y2 = CanvasLimits::clampCoordinate(y2, limit);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Built forwards, from the gradient's x axis to the screen, then inverted. For a line from
    // (10, 20) to (10, 120) and no canvas transformation, the rotation is 90 degrees and the
    // screen point (10, 70) maps back to x = 50, the middle of the 0 to 100 range.
    fillGradientMatrix_.reset();
    fillGradientMatrix_ *= agg::trans_affine_rotation(std::atan2(dy, dx));
    fillGradientMatrix_ *= agg::trans_affine_translation(x1, y1);
    fillGradientMatrix_ *= transform_;
    fillGradientMatrix_.invert();
    fillGradientD1_ = 0.0;
    // Measured before the canvas transformation, which the inverted matrix has undone by the time
    // distances are compared.
    fillGradientD2_ = std::sqrt(dx * dx + dy * dy);
    fillGradientFlag_ = 1;
    fillColor_ = agg::rgba8(0, 0, 0, 255);
}

VelmoCanvas::GradientSpan VelmoCanvas::gradientSpan()
{
    return GradientSpan(fillGradientInterpolator_, linearGradientFunction_, fillGradientColors_,
                        fillGradientD1_, fillGradientD2_);
}
