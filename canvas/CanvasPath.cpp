/*
 * Keeps one current path in path_, built vertex by vertex or replaced by a shape method, and
 * paints it. drawPath feeds the fill or stroke outline into rasterizer_, then renderFill or
 * renderLine sweeps it into the target with the renderer that suits blendMode_. Drawing leaves the
 * path in place, so it can be drawn again until resetPath or the next shape discards it.
 */
#include "canvas/VelmoCanvas.h"

#include "canvas/CanvasLimits.h"

#include <agg_bezier_arc.h>
#include <agg_rounded_rect.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kRoundedRectScale = 1.4142136;

} // namespace

void VelmoCanvas::resetPath()
{
    path_.remove_all();
}

// Vertices that are not numbers are left out; far ones are pulled in so that the
// rasteriser's fixed-point coordinates cannot overflow.
void VelmoCanvas::moveTo(double x, double y)
{
    if (CanvasLimits::allFinite({x, y})) {
        path_.move_to(CanvasLimits::clampCoordinate(x), CanvasLimits::clampCoordinate(y));
    }
}

void VelmoCanvas::lineTo(double x, double y)
{
    if (CanvasLimits::allFinite({x, y})) {
        path_.line_to(CanvasLimits::clampCoordinate(x), CanvasLimits::clampCoordinate(y));
    }
}

void VelmoCanvas::closePolygon()
{
    // Adds the closing command only after a vertex, so a second call adds nothing.
    path_.close_polygon();
}

void VelmoCanvas::drawPath(int32_t flag)
{
    if (!BlendMode::isValid(blendMode_)) {
        return;
    }
    rasterizer_.reset();
    const bool hasFill = fillColor_.a != 0;
    const bool hasLine = lineColor_.a != 0;
    // Width matters only to the stroke passes; kFillWithLineColor tests hasLine alone and still
    // paints at width 0.
    const bool hasStroke = hasLine && lineWidth_ > 0.0;
    switch (flag) {
    case kFill:
        if (hasFill) {
            rasterizer_.add_path(pathTransform_);
            renderFill();
        }
        break;
    case kStroke:
        if (hasStroke) {
            rasterizer_.add_path(strokeTransform_);
            renderLine();
        }
        break;
    case kFillAndStroke:
        if (hasFill) {
            rasterizer_.add_path(pathTransform_);
            renderFill();
        }
        if (hasStroke) {
            // Rendering the fill has sorted the rasteriser's cells, and add_path on sorted cells
            // starts afresh, so the two outlines do not merge. The stroke goes second to lie over
            // the fill's edge.
            rasterizer_.add_path(strokeTransform_);
            renderLine();
        }
        break;
    case kFillWithLineColor:
        // Fills the interior in the line colour; renderLine does not consult the gradient flag.
        if (hasLine) {
            rasterizer_.add_path(pathTransform_);
            renderLine();
        }
        break;
    default:
        break;
    }
}

// Sweeps the outline the caller has already put in rasterizer_, for either the plain or the
// compositing renderer base.
template <class RendererBase>
void VelmoCanvas::renderGradient(RendererBase& base)
{
    GradientSpan span = gradientSpan();
    agg::render_scanlines_aa(rasterizer_, scanline_, base, allocator_, span);
}

void VelmoCanvas::renderFill()
{
    const bool plain = blendMode_ == BlendMode::kPlainAlpha;
    if (fillGradientFlag_ == 1) {
        if (plain) {
            renderGradient(renBase_);
        } else {
            renderGradient(renBaseComp_);
        }
    } else if (plain) {
        renSolid_.color(fillColor_);
        agg::render_scanlines(rasterizer_, solidScanline_, renSolid_);
    } else {
        renSolidComp_.color(fillColor_);
        agg::render_scanlines(rasterizer_, scanline_, renSolidComp_);
    }
}

void VelmoCanvas::renderLine()
{
    if (blendMode_ == BlendMode::kPlainAlpha) {
        renSolid_.color(lineColor_);
        agg::render_scanlines(rasterizer_, solidScanline_, renSolid_);
    } else {
        renSolidComp_.color(lineColor_);
        agg::render_scanlines(rasterizer_, scanline_, renSolidComp_);
    }
}

void VelmoCanvas::line(double x1, double y1, double x2, double y2)
{
    resetPath();
    moveTo(x1, y1);
    lineTo(x2, y2);
    drawPath(kStroke);
}

void VelmoCanvas::rectangle(double x1, double y1, double x2, double y2)
{
    resetPath();
    moveTo(x1, y1);
    lineTo(x2, y1);
    lineTo(x2, y2);
    lineTo(x1, y2);
    // Without the closing command the stroke would lack the side from (x1, y2) back to (x1, y1).
    closePolygon();
    drawPath(kFillAndStroke);
}

void VelmoCanvas::roundedRect(double x1, double y1, double x2, double y2, double r)
{
    roundedRectCorners(x1, y1, x2, y2, r, r, r, r);
}

// After the swaps, r1 to r4 belong to (x1, y1), (x2, y1), (x2, y2) and (x1, y2), so r1 sits at the
// smaller x and y.
void VelmoCanvas::roundedRectCorners(double x1, double y1, double x2, double y2, double r1, double r2,
                                     double r3, double r4)
{
    resetPath();
    if (!CanvasLimits::allFinite({x1, y1, x2, y2, r1, r2, r3, r4})) {
        return;
    }
    using CanvasLimits::clampCoordinate;
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    agg::rounded_rect shape(clampCoordinate(x1), clampCoordinate(y1), clampCoordinate(x2),
                            clampCoordinate(y2), 0.0);
    shape.radius(clampCoordinate(r1), clampCoordinate(r1), clampCoordinate(r2), clampCoordinate(r2),
                 clampCoordinate(r3), clampCoordinate(r3), clampCoordinate(r4), clampCoordinate(r4));
    // Radii that do not fit are all shrunk by one factor: in a 10 by 10 square, four radii of 8
    // become 5.
    shape.normalize_radius();
    // Subtracting the transformed origin from the transformed (1, 1) cancels translation and
    // leaves the scale. The identity gives a distance of about 1.414 and an approximation scale of
    // 2; a uniform zoom of 3 gives 6, so enlarged corners get finer segments.
    double ox = 0.0, oy = 0.0, ux = 1.0, uy = 1.0;
    transform_.transform(&ox, &oy);
    transform_.transform(&ux, &uy);
    shape.approximation_scale(std::hypot(ux - ox, uy - oy) * kRoundedRectScale);
    path_.concat_path(shape);
    drawPath(kFillAndStroke);
}

void VelmoCanvas::ellipse(double cx, double cy, double rx, double ry)
{
    resetPath();
    if (!CanvasLimits::allFinite({cx, cy, rx, ry})) {
        return;
    }
    using CanvasLimits::clampCoordinate;
    agg::bezier_arc shape(clampCoordinate(cx), clampCoordinate(cy), clampCoordinate(rx),
                          clampCoordinate(ry), 0.0, 2.0 * std::numbers::pi);
    path_.concat_path(shape);
    // The full-turn arc issues no closing command itself; without this the stroke would end in two
    // caps instead of a join.
    closePolygon();
    drawPath(kFillAndStroke);
}

// Angles are in radians and need no clamping: agg::bezier_arc reduces start to within one turn and
// limits sweep to a full turn either way.
void VelmoCanvas::arc(double cx, double cy, double rx, double ry, double start, double sweep)
{
    resetPath();
    if (!CanvasLimits::allFinite({cx, cy, rx, ry, start, sweep})) {
        return;
    }
    using CanvasLimits::clampCoordinate;
    agg::bezier_arc shape(clampCoordinate(cx), clampCoordinate(cy), clampCoordinate(rx),
                          clampCoordinate(ry), start, sweep);
    path_.concat_path(shape);
    // The path stays open, so the stroke follows only the curve, while the rasteriser closes the
    // fill with a straight chord.
    drawPath(kFillAndStroke);
}
