/*
 * Builds shadows, discs, boxes and arcs by layering fills on the caller's canvas. Each drawing
 * function leaves the line off and changes the fill, so callers set their own colours afterwards.
 */
#include "tools/asset-generator/Shapes.h"

#include "tools/asset-generator/Palette.h"

#include <cmath>
#include <numbers>

namespace shapes {

void softShadow(VelmoCanvas& c, double cx, double cy, double radius, double spread, unsigned alpha)
{
    c.noLine();
    const int steps = 8;
    for (int i = steps; i >= 1; --i) {
        const double r = radius + spread * i / steps;
        // The discs overlap, so darkness builds towards the middle. The division is whole-number:
        // alpha 110 gives 13 per disc, about 87 where all eight overlap, and an alpha below 8
        // draws nothing.
        c.fillColor(0, 0, 0, alpha / steps);
        c.ellipse(cx, cy, r, r);
    }
}

void litDisc(VelmoCanvas& c, double cx, double cy, double radius, agg::rgba8 top, agg::rgba8 bottom)
{
    c.noLine();
    c.fillGradient(cx - radius, cy - radius, cx + radius, cy + radius, palette::kRimLight, palette::kRimDark,
                   1.0);
    c.ellipse(cx, cy, radius, radius);
    // The points at 0.7 of the radius on the diagonal lie almost on the circle, so the face runs
    // through nearly its full colour range.
    c.fillGradient(cx - radius * 0.7, cy - radius * 0.7, cx + radius * 0.7, cy + radius * 0.7, top, bottom, 1.0);
    c.ellipse(cx, cy, radius - 1.2, radius - 1.2);
}

void recessedDisc(VelmoCanvas& c, double cx, double cy, double radius, agg::rgba8 fill)
{
    c.noLine();
    c.fillGradient(cx, cy - radius, cx, cy + radius, agg::rgba8(4, 4, 6, 255), agg::rgba8(96, 100, 120, 255),
                   1.0);
    c.ellipse(cx, cy, radius, radius);
    c.fillGradient(cx, cy - radius, cx, cy + radius, agg::rgba8(fill.r / 2, fill.g / 2, fill.b / 2, 255), fill,
                   1.0);
    // Shrinking by 1 and shifting down 0.3 leaves a rim 1.3 thick at the top and 0.7 at the
    // bottom.
    c.ellipse(cx, cy + 0.3, radius - 1.0, radius - 1.0);
}

void recessedBox(VelmoCanvas& c, double x1, double y1, double x2, double y2, double r, agg::rgba8 top,
                 agg::rgba8 bottom)
{
    c.noLine();
    c.fillColor(255, 255, 255, 28);
    c.roundedRect(x1, y1, x2 + 1, y2 + 1, r);
    c.fillColor(0, 0, 0, 200);
    c.roundedRect(x1, y1, x2, y2, r);
    c.fillGradient(0, y1, 0, y2, top, bottom, 1.0);
    // The radius shrinks with the inset, but a radius of 1 or less is kept so it never reaches
    // zero or below through the subtraction.
    c.roundedRect(x1 + 1, y1 + 1.5, x2 - 1, y2 - 1, r > 1 ? r - 1 : r);
}

void polar(double cx, double cy, double radius, double angle, double& x, double& y)
{
    // Around (50, 50) with radius 10, angle 0 gives (50, 40) and a quarter turn gives (60, 50).
    x = cx + radius * std::sin(angle);
    y = cy - radius * std::cos(angle);
}

void arcStroke(VelmoCanvas& c, double cx, double cy, double radius, double a1, double a2, double width,
               agg::rgba8 colour)
{
    if (a2 <= a1) {
        return;
    }
    // The canvas measures from the x axis with y growing downwards.
    const double start = a1 - std::numbers::pi / 2;
    c.noFill();
    c.lineColor(colour);
    c.lineWidth(width);
    // The last argument is the sweep, not the end angle.
    c.arc(cx, cy, radius, radius, start, a2 - a1);
    c.noLine();
}

} // namespace shapes
