/*
 * Paints three scenes of 534 x 488 pixels and compares each with a stored reference image through
 * matches(). Helper functions draw one part each onto the scene's single canvas, so colours, line
 * width, blend mode, master alpha and clip box carry over from one part to the next. Parts that
 * change the last three put them back before they return, and colours are set again where a part
 * needs them. A new drawing order or a leftover setting can therefore alter the pixels and fail
 * the comparison.
 */
#include "CanvasFixture.h"

#include "tests/support/Golden.h"

#include <cmath>
#include <numbers>
#include <string>

using namespace canvastest;

namespace {

// The editor's size: the scenes show what a full redraw of it looks like.
constexpr unsigned kWidth = 534;
constexpr unsigned kHeight = 488;
constexpr double kPi = std::numbers::pi;

// Panels of a 3 x 3 grid, 166 x 150 pixels each.
struct Panel {
    // The top-left corner; the drawing functions add their offsets to it, so a panel can move
    // without edits to its content.
    double x;
    double y;
};
constexpr double kPanelWidth = 166;
constexpr double kPanelHeight = 150;

Panel panelAt(int column, int row)
{
    // The pitch is the panel size plus a gap: 166 + 8 = 174 across and 150 + 9 = 159 down. The
    // last panel starts at (358, 328) and ends at (524, 478), which leaves the same margin of 10
    // as at the top left.
    return {10.0 + column * 174.0, 10.0 + row * 159.0};
}

void drawPanel(VelmoCanvas& c, Panel p)
{
    c.fillColor(52, 56, 66, 255);
    c.lineColor(86, 92, 108, 255);
    c.lineWidth(1.0);
    // The inset of 0.5 puts the 1.0 wide outline on pixel centres, so its straight sides fill
    // whole pixels instead of spreading over two at half strength.
    c.roundedRect(p.x + 0.5, p.y + 0.5, p.x + kPanelWidth - 0.5, p.y + kPanelHeight - 0.5, 6);
}

::testing::AssertionResult matches(const char* name, CanvasOn& scene)
{
    return zxtest::matchesGolden(std::string("canvas/") + name, scene.pixels.memory(), kWidth, kHeight,
                                 scene.pixels.stride());
}

// A closed star (or any regular zigzag) as the current path.
void starPath(VelmoCanvas& c, double cx, double cy, double outer, double inner, int points)
{
    c.resetPath();
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // The vertices alternate between the two radii at steps of pi / points, starting straight
        // up because y grows downwards. Five points give ten vertices 36 degrees apart.
        const double angle = -kPi / 2 + i * kPi / points;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            c.moveTo(x, y);
        } else {
            c.lineTo(x, y);
        }
    }
    c.closePolygon();
}

void checkerboard(VelmoCanvas& c, double x1, double y1, double x2, double y2, double cell)
{
    // The line stays off and the fill keeps the last shade after the return, so a caller must set
    // its own colours before it draws on.
    c.noLine();
    int row = 0;
    for (double y = y1; y < y2; y += cell, ++row) {
        int column = 0;
        for (double x = x1; x < x2; x += cell, ++column) {
            const unsigned shade = (row + column) % 2 == 0 ? 200 : 150;
            c.fillColor(shade, shade, shade, 255);
            // The last cell is cut at the far edge when the size is no multiple of the cell: a
            // width of 146 with cells of 12 gives twelve full columns and one of 2.
            c.rectangle(x, y, std::fmin(x + cell, x2), std::fmin(y + cell, y2));
        }
    }
}

// --- Shapes scene ---------------------------------------------------------------------

void solidFillsAndStrokes(VelmoCanvas& c, Panel p)
{
    c.lineWidth(2.0);
    c.fillColor(200, 60, 40, 255);
    c.lineColor(250, 240, 220, 255);
    c.rectangle(p.x + 12, p.y + 12, p.x + 70, p.y + 62);
    c.lineWidth(4.0);
    c.fillColor(60, 160, 220, 255);
    c.lineColor(20, 40, 90, 255);
    c.ellipse(p.x + 118, p.y + 38, 34, 24);
    c.lineWidth(1.5);
    c.fillColor(250, 210, 40, 255);
    c.lineColor(120, 60, 0, 255);
    starPath(c, p.x + 46, p.y + 106, 34, 14, 5);
    c.drawPath(VelmoCanvas::kFillAndStroke);
    c.lineColor(190, 90, 230, 255);
    c.resetPath();
    c.moveTo(p.x + 100, p.y + 140);
    c.lineTo(p.x + 128, p.y + 78);
    c.lineTo(p.x + 156, p.y + 140);
    c.closePolygon();
    // The triangle is filled with the purple line colour; the yellow fill colour from the star is
    // still set but not used here.
    c.drawPath(VelmoCanvas::kFillWithLineColor);
}

void roundedRectangles(VelmoCanvas& c, Panel p)
{
    c.lineWidth(1.5);
    c.lineColor(255, 255, 255, 255);
    c.fillColor(30, 170, 160, 255);
    // Each corner has a radius of its own, and 0 keeps that corner square.
    c.roundedRectCorners(p.x + 10, p.y + 10, p.x + 78, p.y + 66, 0, 10, 24, 4);
    c.noLine();
    c.fillColor(240, 140, 30, 255);
    c.roundedRectCorners(p.x + 88, p.y + 10, p.x + 156, p.y + 66, 28, 0, 28, 0);
    c.lineWidth(3.0);
    c.lineColor(230, 220, 255, 255);
    c.fillColor(110, 60, 170, 255);
    c.roundedRect(p.x + 12, p.y + 80, p.x + 76, p.y + 138, 12);
    // Corners given in reverse order, radii far larger than the box.
    c.lineWidth(1.0);
    c.lineColor(20, 60, 10, 255);
    c.fillColor(140, 200, 90, 255);
    c.roundedRectCorners(p.x + 156, p.y + 140, p.x + 88, p.y + 78, 100, 4, 100, 4);
}

void arcs(VelmoCanvas& c, Panel p)
{
    // A knob's track and value.
    c.noFill();
    c.lineWidth(6.0);
    c.lineColor(90, 96, 110, 255);
    // The last two arguments are a start angle and a sweep, not an end. The track starts at the
    // lower left, runs over the top and ends at 2.25 pi on the lower right, leaving a quarter turn
    // open at the bottom.
    c.arc(p.x + 46, p.y + 46, 32, 32, 0.75 * kPi, 1.5 * kPi);
    c.lineColor(255, 150, 30, 255);
    // The sweep of 0.9 pi is 60 percent of the track's 1.5 pi. Drawn second with the same width,
    // it hides the track beneath it.
    c.arc(p.x + 46, p.y + 46, 32, 32, 0.75 * kPi, 0.9 * kPi);
    // A filled arc closes along its chord; its stroke follows the arc only.
    c.lineWidth(2.0);
    c.fillColor(60, 120, 230, 255);
    c.lineColor(255, 255, 255, 255);
    c.arc(p.x + 122, p.y + 46, 32, 26, 0.0, 1.25 * kPi);
    // Concentric elliptic arcs of growing width.
    c.noFill();
    for (int i = 0; i < 4; ++i) {
        c.lineWidth(1.0 + i);
        c.lineColor(120 + 40 * i, 230 - 30 * i, 120, 255);
        // Start and sweep of pi draw the upper half. The radii grow by 16 and 14 while the width
        // grows by 1, so the arcs stay apart; the largest has radii 72 and 54 and fits the panel.
        c.arc(p.x + 83, p.y + 140, 24.0 + 16 * i, 12.0 + 14 * i, kPi, kPi);
    }
}

void gradientProfiles(VelmoCanvas& c, Panel p)
{
    c.noLine();
    // The three bands share their colours and end points, so they differ just in the profile,
    // which sets how the change of colour is spread between the ends.
    const double profiles[] = {1.0, 0.7, 0.0};
    for (int i = 0; i < 3; ++i) {
        const double top = p.y + 10 + 46 * i;
        c.fillGradient(p.x + 10, top, p.x + 156, top, agg::rgba8(255, 220, 0, 255), agg::rgba8(0, 80, 255, 255),
                       profiles[i]);
        c.rectangle(p.x + 10, top, p.x + 156, top + 38);
    }
}

void threeColourGradients(VelmoCanvas& c, Panel p)
{
    c.noLine();
    // Equal x values at both ends make the gradient run straight down; the next one has a slanted
    // axis.
    c.fillGradient3(p.x, p.y + 10, p.x, p.y + 140, agg::rgba8(0, 0, 0, 255), agg::rgba8(255, 255, 255, 255),
                    agg::rgba8(0, 0, 0, 255));
    c.rectangle(p.x + 10, p.y + 10, p.x + 46, p.y + 140);
    c.fillGradient3(p.x + 56, p.y + 10, p.x + 156, p.y + 66, agg::rgba8(230, 30, 30, 255),
                    agg::rgba8(30, 200, 60, 255), agg::rgba8(40, 70, 240, 255));
    c.roundedRect(p.x + 56, p.y + 10, p.x + 156, p.y + 66, 10);
    c.lineWidth(2.0);
    // Setting a line colour ends the effect of noLine, so the ellipse is stroked while the shapes
    // before it were not.
    c.lineColor(250, 250, 250, 255);
    c.fillGradient3(p.x + 60, p.y, p.x + 156, p.y, agg::rgba8(255, 0, 200, 255), agg::rgba8(255, 240, 0, 255),
                    agg::rgba8(0, 220, 255, 255));
    c.ellipse(p.x + 108, p.y + 108, 46, 28);
}

void gradientsWithAlpha(VelmoCanvas& c, Panel p)
{
    checkerboard(c, p.x + 10, p.y + 10, p.x + 156, p.y + 140, 12);
    // Both ends are the same orange and differ in alpha alone, so the checkerboard comes through
    // more and more towards the right.
    c.fillGradient(p.x + 10, p.y, p.x + 156, p.y, agg::rgba8(255, 90, 0, 255), agg::rgba8(255, 90, 0, 0), 1.0);
    c.rectangle(p.x + 10, p.y + 14, p.x + 156, p.y + 54);
    c.lineWidth(2.0);
    // The checkerboard turned the line off; without this colour the star would have no outline.
    c.lineColor(30, 20, 60, 255);
    c.fillGradient(p.x, p.y + 64, p.x, p.y + 136, agg::rgba8(120, 255, 200, 255), agg::rgba8(20, 60, 200, 160),
                   0.7);
    starPath(c, p.x + 83, p.y + 100, 36, 18, 7);
    c.drawPath(VelmoCanvas::kFillAndStroke);
}

void lines(VelmoCanvas& c, Panel p)
{
    const double widths[] = {0.5, 1.0, 1.5, 2.0, 3.0, 5.0, 8.0};
    c.lineColor(240, 240, 240, 255);
    double y = p.y + 12;
    for (double width : widths) {
        c.lineWidth(width);
        c.line(p.x + 10, y + 0.5, p.x + 70, y + 0.5);  // on pixel centres
        c.line(p.x + 80, y, p.x + 140, y);              // between two rows
        // The step includes the stroke width, which keeps the gap between neighbours near 8. The
        // widest line ends up at p.y + 73, above the fan that begins at p.y + 92.
        y += width + 8;
    }
    c.lineWidth(1.0);
    for (int i = 0; i <= 8; ++i) {
        c.lineColor(255, 80 + 20 * i, 60, 255);
        // Nine lines leave one point and end 18 apart, from vertical to a shallow slope, so edge
        // smoothing is seen at many angles. Green climbs from 80 to 240 to tell them apart.
        c.line(p.x + 10, p.y + 140, p.x + 10 + 18.0 * i, p.y + 92);
    }
    // A 1.0 stroke centred on a whole x covers two columns by half each.
    c.line(p.x + 156, p.y + 92, p.x + 156, p.y + 140);
}

void polylines(VelmoCanvas& c, Panel p)
{
    const double baseline = p.y + 120;
    // A sine that fades to the right, with i as the offset in pixels from the left edge. Its swing
    // of at most 30 around baseline - 40 keeps the curve above the baseline. Both passes below use
    // it, so the line sits exactly on the edge of the area.
    auto wave = [&](int i) { return baseline - 40 - 30 * std::sin(i * 0.12) * std::exp(-i * 0.012); };
    // The area under the curve, then the curve itself on top.
    c.noLine();
    c.fillColor(80, 220, 120, 90);
    c.resetPath();
    c.moveTo(p.x + 10, baseline);
    for (int i = 0; i <= 146; i += 2) {
        c.lineTo(p.x + 10 + i, wave(i));
    }
    // The path goes back down to the baseline before it closes; closing from the last curve point
    // would cut a slanted edge through the area.
    c.lineTo(p.x + 156, baseline);
    c.closePolygon();
    c.drawPath(VelmoCanvas::kFill);
    c.lineWidth(2.0);
    c.lineColor(120, 255, 160, 255);
    // A fresh path without the baseline points: stroking the old one would also outline the sides
    // and bottom of the area.
    c.resetPath();
    c.moveTo(p.x + 10, wave(0));
    for (int i = 2; i <= 146; i += 2) {
        c.lineTo(p.x + 10 + i, wave(i));
    }
    c.drawPath(VelmoCanvas::kStroke);
    c.lineWidth(1.0);
    c.lineColor(160, 166, 180, 255);
    c.line(p.x + 10, baseline + 0.5, p.x + 156, baseline + 0.5);
}

void translucentFills(VelmoCanvas& c, Panel p)
{
    c.noLine();
    c.fillColor(255, 40, 40, 128);
    c.ellipse(p.x + 62, p.y + 56, 40, 40);
    c.fillColor(40, 255, 40, 128);
    c.ellipse(p.x + 104, p.y + 56, 40, 40);
    c.fillColor(40, 80, 255, 128);
    c.ellipse(p.x + 83, p.y + 92, 40, 40);
    // The master alpha halves everything set after it.
    c.masterAlpha(0.5);
    // Alpha 255 becomes 127 here, at the time the colour is set.
    c.fillColor(255, 255, 255, 255);
    c.lineColor(0, 0, 0, 255);
    c.lineWidth(3.0);
    c.rectangle(p.x + 20, p.y + 118, p.x + 146, p.y + 140);
    // The fill and line set above keep their alpha of 127; colours set from here on are opaque
    // again.
    c.masterAlpha(1.0);
}

// --- Compositing scene ----------------------------------------------------------------

void additiveOverlaps(VelmoCanvas& c)
{
    c.noLine();
    c.fillColor(0, 0, 0, 255);
    c.rectangle(10, 10, 262, 478);
    c.blendMode(BlendMode::kPlus);
    // Each circle adds 200 to one channel over black, so two together give yellow, magenta or cyan
    // at 200, and the middle, where the three meet, is a grey of 200.
    c.fillColor(200, 0, 0, 255);
    c.ellipse(98, 100, 62, 62);
    c.fillColor(0, 200, 0, 255);
    c.ellipse(174, 100, 62, 62);
    c.fillColor(0, 0, 200, 255);
    c.ellipse(136, 166, 62, 62);
    // Each strip adds the same grey again: a staircase of brightness that saturates.
    c.fillColor(44, 40, 36, 255);
    for (int i = 0; i < 7; ++i) {
        // The strips share their right edge and start 30 further right each time, so step i is
        // painted i + 1 times. Red passes 255 at the sixth layer (6 * 44 = 264), green at the
        // seventh (7 * 40 = 280), and blue ends at 7 * 36 = 252.
        c.rectangle(26 + 30.0 * i, 262, 246, 302);
    }
    // Soft-edged additive bars crossing each other.
    c.fillGradient(26, 0, 246, 0, agg::rgba8(255, 60, 0, 0), agg::rgba8(255, 60, 0, 255), 1.0);
    // Alpha rises to the right here and falls to the right in the next bar; the two overlap in
    // rows 340 to 351, where their light adds up.
    c.rectangle(26, 318, 246, 352);
    c.fillGradient(26, 0, 246, 0, agg::rgba8(0, 120, 255, 255), agg::rgba8(0, 120, 255, 0), 1.0);
    c.rectangle(26, 340, 246, 374);
    c.lineColor(120, 120, 120, 255);
    c.lineWidth(6.0);
    c.noFill();
    for (int i = 0; i < 5; ++i) {
        // Each line is a draw of its own, so a crossing of two adds up to 120 + 120 = 240. Put
        // into one path, the crossing would be painted once.
        c.line(26 + 40.0 * i, 466, 86 + 40.0 * i, 390);
        c.line(86 + 40.0 * i, 466, 26 + 40.0 * i, 390);
    }
    // The next parts are drawn on the same canvas and expect plain blending.
    c.blendMode(BlendMode::kPlainAlpha);
}

void clippedRegion(VelmoCanvas& c)
{
    constexpr double x1 = 310, y1 = 40, x2 = 490, y2 = 250;
    // The region's outline just outside it, then shapes that reach well beyond it.
    c.noFill();
    c.lineColor(255, 255, 0, 255);
    c.lineWidth(1.0);
    // Drawn before the clip box is set, which would otherwise hide it. The offset of 1.5 puts the
    // left line on column 308 and keeps column 309 free between it and the region.
    c.rectangle(x1 - 1.5, y1 - 1.5, x2 + 1.5, y2 + 1.5);
    c.clipBox(x1, y1, x2, y2);
    c.noLine();
    c.fillGradient(280, 0, 520, 0, agg::rgba8(255, 0, 120, 255), agg::rgba8(0, 200, 255, 255), 0.7);
    c.ellipse(400, 145, 130, 90);
    c.lineColor(255, 255, 255, 255);
    c.lineWidth(10.0);
    c.line(270, 20, 530, 280);
    c.lineWidth(4.0);
    c.lineColor(20, 20, 20, 255);
    c.fillColor(250, 200, 60, 255);
    c.roundedRect(450, 200, 520, 290, 18);
    // Affects the white line set next, not the colours above; its alpha becomes 127.
    c.masterAlpha(0.5);
    c.lineWidth(4.0);
    c.lineColor(255, 255, 255, 255);
    c.line(270, 280, 530, 20);
    c.masterAlpha(1.0);
    // The size is one past the last pixel, and clipBox clamps it to 533 and 487. Leaving the small
    // box in place would cut off the parts drawn later.
    c.clipBox(0, 0, kWidth, kHeight);
}

void compositingModes(VelmoCanvas& c)
{
    const int32_t modes[] = {BlendMode::kMultiply, BlendMode::kScreen,  BlendMode::kDifference,
                             BlendMode::kMinus,    BlendMode::kDarken,  BlendMode::kLighten};
    for (int i = 0; i < 6; ++i) {
        // Three tiles per row, 84 apart: the remainder picks the column and the integer division
        // the row. Tile 4 lands at x 362, y 382.
        const double x = 278 + 84.0 * (i % 3);
        const double y = 282 + 100.0 * (i / 3);
        c.noLine();
        c.fillGradient(x, y, x + 76, y, agg::rgba8(40, 40, 200, 255), agg::rgba8(240, 200, 40, 255), 1.0);
        c.rectangle(x, y, x + 76, y + 90);
        c.blendMode(modes[i]);
        c.fillColor(200, 80, 160, 255);
        // The ellipse is smaller than its 76 x 90 tile, so the untouched gradient remains visible
        // around it for comparison.
        c.ellipse(x + 38, y + 45, 30, 30);
        // The next tile's gradient has to be laid down plainly; in the mode just used it would mix
        // with the background.
        c.blendMode(BlendMode::kPlainAlpha);
    }
}

// --- Images scene ---------------------------------------------------------------------

constexpr unsigned kCardWidth = 64;
constexpr unsigned kCardHeight = 48;

// An opaque card that shows which way it faces, with a one-pixel checker frame (which
// filtering smears) and a corner whose alpha ramps from transparent to opaque.
Pixels testCard()
{
    CanvasOn card(kCardWidth, kCardHeight, {90, 40, 20, 255});
    VelmoCanvas& c = card.canvas;
    c.noLine();
    c.fillGradient(2, 0, 62, 0, agg::rgba8(230, 40, 40, 255), agg::rgba8(250, 220, 40, 255), 1.0);
    c.rectangle(2, 2, 62, 14);
    c.fillColor(250, 250, 250, 255);
    c.resetPath();  // an arrow pointing up and to the right
    c.moveTo(10, 42);
    c.lineTo(30, 22);
    c.lineTo(24, 18);
    c.lineTo(40, 16);
    c.lineTo(38, 32);
    c.lineTo(33, 26);
    c.lineTo(14, 45);
    c.closePolygon();
    c.drawPath(VelmoCanvas::kFill);
    c.fillColor(40, 200, 90, 255);
    c.ellipse(12, 24, 7, 7);
    // A copy that owns its bytes, so the card survives the local canvas. The frame and the corner
    // are then written as raw bytes over what was drawn.
    Pixels pixels = card.pixels;
    for (unsigned x = 0; x < kCardWidth; ++x) {
        const uint8_t v = x % 2 == 0 ? 255 : 0;
        pixels.set(x, 0, {v, v, v, 255});
        pixels.set(x, kCardHeight - 1, {v, v, v, 255});
    }
    for (unsigned y = 0; y < kCardHeight; ++y) {
        const uint8_t v = y % 2 == 0 ? 255 : 0;
        pixels.set(0, y, {v, v, v, 255});
        pixels.set(kCardWidth - 1, y, {v, v, v, 255});
    }
    for (unsigned y = 24; y < 46; ++y) {
        for (unsigned x = 42; x < 62; ++x) {
            // The ramp runs over 20 columns: x 42 gives 0, x 52 gives 10 * 255 / 19 = 134 and x 61
            // gives 255. At alpha 134 the blue byte is 134 * 220 / 255 = 115 and green 63, so
            // neither exceeds alpha, as premultiplied pixels require.
            const auto alpha = static_cast<uint8_t>((x - 42) * 255 / 19);
            pixels.set(x, y, {static_cast<uint8_t>(alpha * 220 / 255), static_cast<uint8_t>(alpha * 120 / 255),
                              0, alpha});  // premultiplied sky blue
        }
    }
    return pixels;
}

void transformedImages(VelmoCanvas& c, Pixels& card)
{
    // The buffer points into the card's bytes and copies nothing, so the card must outlive the
    // calls below.
    const agg::rendering_buffer image = card.buffer();
    const double w = kCardWidth;
    const double h = kCardHeight;
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 16, 16, 16 + w, 16 + h);  // natural size
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 96, 16, 96 + 2 * w, 16 + 2 * h);
    // Swapped destination corners mirror the image: with the larger x first, the left edge of the
    // card lands on the right.
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 240 + w, 16, 240, 16 + h);    // left to right
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 320, 16 + h, 320 + w, 16);    // upside down
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 400 + w, 16 + h, 400, 16);    // both
    // One quarter of the card, stretched to a fractional edge.
    c.transformImage(image, 32, 24, 64, 48, 240, 72.5, 517.5, 124);
}

void blendedAndCopiedImages(VelmoCanvas& c, Pixels& card)
{
    const agg::rendering_buffer image = card.buffer();
    // Stripes under the blends show what shines through.
    c.noLine();
    for (int i = 0; i < 6; ++i) {
        c.fillColor(i % 2 == 0 ? 230 : 30, 60 + 30 * i, 200 - 30 * i, 255);
        // Six stripes of 12 cover rows 140 to 211, more than the 48 rows of a card, so a blend has
        // stripes of changing colour behind its full height.
        c.rectangle(16, 140 + 12.0 * i, 518, 152 + 12.0 * i);
    }
    c.blendImage(image, 16, 140, 255);                    // whole, opaque
    c.blendImage(image, 96, 140, 127);                    // whole, half alpha
    c.masterAlpha(0.5);
    // 255 * 0.5 comes to about the same opacity as the 127 passed directly above, so the two cards
    // should look nearly alike.
    c.blendImage(image, 176, 140, 255);                   // half through the master alpha
    c.masterAlpha(1.0);
    c.blendImage(image, 20, 4, 50, 40, 256.9, 144.9, 255);  // a rectangle of it, point truncated
    // The right and bottom edges of the source rectangle are inclusive here, hence the - 1;
    // transformImage above takes the full width and height.
    c.copyImage(image, 0, 0, kCardWidth - 1, kCardHeight - 1, 336, 140);  // alpha copied too
    c.copyImage(image, 40, 20, 63, 47, 416, 152);
    c.blendMode(BlendMode::kPlus);
    c.blendImage(image, 454, 140, 255);
    c.blendMode(BlendMode::kPlainAlpha);
}

void blurredRegions(VelmoCanvas& c, Pixels& card)
{
    const agg::rendering_buffer image = card.buffer();
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 16, 232, 16 + 2 * kCardWidth, 232 + 2 * kCardHeight);
    // The doubled card spans columns 16 to 143 and rows 232 to 327, so its right half starts at
    // 80. The edges are inclusive.
    c.blur(80, 232, 143, 327, 4, 4);  // the right half only
    // A page-like panel blurred with the editor's radii.
    c.noLine();
    c.fillColor(250, 250, 250, 255);
    c.rectangle(176, 240, 206, 320);
    c.fillColor(255, 120, 0, 255);
    c.ellipse(250, 280, 30, 30);
    // The shapes keep at least 8 pixels from the edges of this rectangle, more than the radius of
    // 5, so their soft rims are not cut off.
    c.blur(160, 232, 300, 327, 5, 5);
    // Rows only, then columns only.
    for (int i = 0; i < 2; ++i) {
        const double x = 320 + 100.0 * i;
        c.fillColor(30, 30, 30, 255);
        c.rectangle(x, 232, x + 90, 328);
        c.lineColor(255, 255, 255, 255);
        c.lineWidth(2.0);
        for (int k = 0; k < 5; ++k) {
            c.line(x + 10, 244 + 18.0 * k, x + 80, 244 + 18.0 * k);
            c.line(x + 10 + 17.5 * k, 236, x + 10 + 17.5 * k, 324);
        }
        // Without this the second square would get the white outline left over from the grid
        // lines.
        c.noLine();
        // Inclusive edges make x + 89 the last of the 90 columns, so the blur covers exactly the
        // square and nothing flows in from outside. Blurring rows alone smears the upright lines
        // and leaves the level ones sharp along their length; the second square shows the reverse.
        c.blur(static_cast<int32_t>(x), 232, static_cast<int32_t>(x) + 89, 327, i == 0 ? 6 : 0, i == 0 ? 0 : 6);
    }
    // A scaled, blurred card as a soft shadow under a sharp one.
    c.fillColor(0, 0, 0, 255);
    c.rectangle(30, 362, 30 + 3 * kCardWidth, 362 + 2 * kCardHeight);
    // The black box has at least 20 pixels of room on each side, twice the radius, so the shadow
    // fades out inside the rectangle.
    c.blur(10, 342, 250, 478, 10, 10);
    // Drawn after the blur to stay sharp, and 10 pixels up and left of the box, so the shadow
    // shows at the right and bottom.
    c.transformImage(image, 0, 0, kCardWidth, kCardHeight, 20, 352, 20 + 3 * kCardWidth, 352 + 2 * kCardHeight);
    // The blur leaves a uniform area as it was and ignores the clip box.
    c.fillColor(90, 140, 200, 255);
    c.rectangle(300, 352, 518, 470);
    c.fillColor(255, 255, 255, 255);
    c.ellipse(360, 411, 30, 30);
    c.clipBox(0, 0, 10, 10);
    // Its rectangle lies wholly outside the clip box just set and matches the blue area exactly,
    // so the circle softens while the outer edge of the blue stays hard.
    c.blur(300, 352, 517, 469, 12, 12);
    c.clipBox(0, 0, kWidth, kHeight);
}

} // namespace

TEST(CanvasGolden, ShapesGradientsStrokesAndArcs)
{
    CanvasOn scene(kWidth, kHeight, {40, 32, 26, 255});
    VelmoCanvas& c = scene.canvas;
    // Indexed by row first and column second, while panelAt takes the column first.
    void (*const panels[3][3])(VelmoCanvas&, Panel) = {
        {solidFillsAndStrokes, roundedRectangles, arcs},
        {gradientProfiles, threeColourGradients, gradientsWithAlpha},
        {lines, polylines, translucentFills},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawPanel(c, panelAt(column, row));
            // The frame goes down first because it fills the whole panel, and it also gives the
            // content a known line colour and a width of 1.0 to start from.
            panels[row][column](c, panelAt(column, row));
        }
    }
    EXPECT_TRUE(matches("scene-shapes", scene));
}

TEST(CanvasGolden, AdditiveOverlapsClippedRegionAndCompositing)
{
    CanvasOn scene(kWidth, kHeight, {40, 32, 26, 255});
    VelmoCanvas& c = scene.canvas;
    // The order counts: each part leaves plain blending, full master alpha and the full clip box
    // for the one after it, but not its colours.
    additiveOverlaps(c);
    clippedRegion(c);
    compositingModes(c);
    EXPECT_TRUE(matches("scene-compositing", scene));
}

TEST(CanvasGolden, ImagesScaledMirroredBlendedCopiedAndBlurred)
{
    Pixels card = testCard();
    CanvasOn scene(kWidth, kHeight, {70, 66, 60, 255});
    VelmoCanvas& c = scene.canvas;
    // As the toolkit draws its bitmaps: bilinear, untinted.
    c.imageFilter(1);
    // kDst keeps the image's own pixels in the tinting step, so the black blend colour below has
    // no effect.
    c.imageBlendMode(BlendMode::kDst);
    c.imageBlendColor(agg::rgba8(0, 0, 0, 255));
    // The pattern fills just the top 128 rows, where the scaled cards go, so the transparent
    // corner of each card has something to show through.
    checkerboard(c, 0, 0, kWidth, 128, 8);
    transformedImages(c, card);
    blendedAndCopiedImages(c, card);
    blurredRegions(c, card);
    EXPECT_TRUE(matches("scene-images", scene));
}
