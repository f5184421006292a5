#pragma once

#include "canvas/VelmoCanvas.h"

// Small drawing recipes shared by the images.
namespace shapes {

// A soft round shadow: rings of falling alpha around (cx, cy).
void softShadow(VelmoCanvas& c, double cx, double cy, double radius, double spread, unsigned alpha);
// A disc lit from the upper left, with a light rim above and a dark rim below.
void litDisc(VelmoCanvas& c, double cx, double cy, double radius, agg::rgba8 top, agg::rgba8 bottom);
// A recessed disc: dark, with its shadow inside at the top and a faint light edge below.
void recessedDisc(VelmoCanvas& c, double cx, double cy, double radius, agg::rgba8 fill);
// A recessed rounded box, as the screens and text fields sit in the panel.
void recessedBox(VelmoCanvas& c, double x1, double y1, double x2, double y2, double r, agg::rgba8 top,
                 agg::rgba8 bottom);
// Point on a circle; the angle is in radians from straight up, clockwise.
void polar(double cx, double cy, double radius, double angle, double& x, double& y);
// An arc stroke from angle a1 to a2 (radians from straight up, clockwise).
void arcStroke(VelmoCanvas& c, double cx, double cy, double radius, double a1, double a2, double width,
               agg::rgba8 colour);

} // namespace shapes
