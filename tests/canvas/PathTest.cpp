/*
 * Draws shapes with VelmoCanvas onto a 40 x 40 white target and checks single pixels, counts of
 * changed pixels and the vertices left in the canvas's path. Each case builds a fresh
 * BlackOnWhite, so colours, line width and path start anew; fill and line are both switched on,
 * and a test turns off the one it does not want. Expected covers follow from geometry: integer
 * coordinates lie on pixel edges, half coordinates on pixel centres.
 */
#include "CanvasFixture.h"

#include <cmath>
#include <limits>
#include <numbers>

using namespace canvastest;

namespace {

// A white 40 x 40 target drawing in opaque black.
struct BlackOnWhite : CanvasOn {
    BlackOnWhite() : CanvasOn(40, 40, kOpaqueWhite)
    {
        canvas.fillColor(0, 0, 0, 255);
        canvas.lineColor(0, 0, 0, 255);
    }
    // Compares the whole pixel, so even a faint antialiased edge counts as touched.
    bool touched(unsigned x, unsigned y) { return at(x, y) != kOpaqueWhite; }
    int countTouched()
    {
        int n = 0;
        for (unsigned y = 0; y < 40; ++y) {
            for (unsigned x = 0; x < 40; ++x) {
                n += touched(x, y) ? 1 : 0;
            }
        }
        return n;
    }
};

} // namespace

TEST(CanvasPath, HorizontalLineCoverage)
{
    struct Case {
        double y;
        unsigned row;
        int value;     // blue byte in the middle of the line
        unsigned clear;  // a row left white
    };
    // The line is one pixel wide. At y = 10.5 it spans 10 to 11 and covers row 10 fully, giving 0;
    // at y = 10.0 it spans 9.5 to 10.5 and covers rows 9 and 10 by half, giving about 128.
    const Case cases[] = {{10.5, 10, 0, 9}, {10.5, 10, 0, 11}, {10.0, 9, 128, 11}, {10.0, 10, 128, 8}};
    for (const Case& c : cases) {
        BlackOnWhite t;
        t.canvas.line(5, c.y, 30, c.y);
        EXPECT_NEAR(t.at(15, c.row)[0], c.value, 1) << c.y;
        EXPECT_EQ(t.at(15, c.clear), kOpaqueWhite) << c.y;
    }
}

TEST(CanvasPath, StrokesNeedAWidthAndALineColour)
{
    for (double width : {0.0, -2.0}) {
        BlackOnWhite t;
        t.canvas.lineWidth(width);
        t.canvas.line(5, 10.5, 30, 10.5);
        EXPECT_EQ(t.countTouched(), 0) << width;
    }
    BlackOnWhite t;
    t.canvas.noLine();
    t.canvas.line(5, 10.5, 30, 10.5);
    EXPECT_EQ(t.countTouched(), 0);
}

TEST(CanvasPath, RectangleFillAndOutlineFollowTheColours)
{
    BlackOnWhite outline;
    outline.canvas.noFill();
    // The half coordinates centre the stroke on pixel column 10, while pixel (15, 15) lies well
    // inside the outline and must stay white.
    outline.canvas.rectangle(10.5, 10.5, 20.5, 20.5);
    EXPECT_TRUE(outline.touched(10, 15));
    EXPECT_FALSE(outline.touched(15, 15));

    BlackOnWhite area;
    area.canvas.noLine();
    area.canvas.rectangle(10, 10, 20, 20);
    EXPECT_EQ(area.at(15, 15), kOpaqueBlack);
    // Edges on whole coordinates leave no partly covered fringe, so exactly 10 x 10 pixels change.
    EXPECT_EQ(area.countTouched(), 100);
}

TEST(CanvasPath, RectangleCornersMayComeInAnyOrder)
{
    BlackOnWhite forward;
    forward.canvas.rectangle(10, 10, 20, 20);
    BlackOnWhite backward;
    backward.canvas.rectangle(20, 20, 10, 10);
    EXPECT_EQ(forward.pixels.bytes, backward.pixels.bytes);
}

TEST(CanvasPath, RoundedRectCornersTakeTheirOwnRadii)
{
    BlackOnWhite t;
    t.canvas.noLine();
    // The last four arguments are radii: the first two belong to the top corners, the last two to
    // the bottom ones. The bottom edge stays straight from x = 10 to 30, hence black at (20, 19).
    t.canvas.roundedRectCorners(0, 0, 40, 20, 0, 0, 10, 10);
    EXPECT_EQ(t.at(0, 0), kOpaqueBlack);
    EXPECT_EQ(t.at(39, 0), kOpaqueBlack);
    EXPECT_EQ(t.at(39, 19), kOpaqueWhite);
    EXPECT_EQ(t.at(0, 19), kOpaqueWhite);
    EXPECT_EQ(t.at(20, 19), kOpaqueBlack);
}

TEST(CanvasPath, RoundedRectRadiiShrinkUntilCornersMeet)
{
    // Radius 40 on a 30 x 30 square becomes 15: a disc.
    BlackOnWhite t;
    t.canvas.noLine();
    t.canvas.roundedRect(0, 0, 30, 30, 40);
    EXPECT_EQ(t.at(15, 15), kOpaqueBlack);
    EXPECT_LT(t.at(15, 0)[0], 32);  // the disc touches the top row
    // The centre of pixel (2, 2) is 12.5 away from (15, 15) on both axes, about 17.7 in all, which
    // is outside radius 15.
    EXPECT_EQ(t.at(2, 2), kOpaqueWhite);
    EXPECT_EQ(t.at(27, 27), kOpaqueWhite);
}

TEST(CanvasPath, ArcFillsAlongTheChordAndStrokesOnlyTheArc)
{
    BlackOnWhite filled;
    filled.canvas.noLine();
    // Since y grows downwards, the angles from 0 to pi sweep the lower half.
    filled.canvas.arc(20, 20, 10, 10, 0, std::numbers::pi);
    EXPECT_EQ(filled.at(20, 25), kOpaqueBlack);  // inside the lower half disc
    EXPECT_EQ(filled.at(20, 15), kOpaqueWhite);

    BlackOnWhite stroked;
    stroked.canvas.noFill();
    stroked.canvas.arc(20, 20, 10, 10, 0, std::numbers::pi);
    // The arc's lowest point is y = 30, so the stroke spans 29.5 to 30.5 and covers half of row
    // 29.
    EXPECT_TRUE(stroked.touched(20, 29));
    EXPECT_FALSE(stroked.touched(20, 20));  // no chord along y = 20
    EXPECT_FALSE(stroked.touched(20, 25));
}

TEST(CanvasPath, EllipseIsClosed)
{
    BlackOnWhite t;
    t.canvas.noFill();
    t.canvas.ellipse(20, 20, 10, 5);
    const agg::path_storage& path = t.canvas.path();
    // The path must end in a closing command, not merely return to its starting point.
    EXPECT_EQ(path.command(path.total_vertices() - 1), static_cast<unsigned>(agg::path_cmd_end_poly) | static_cast<unsigned>(agg::path_flags_close));
    EXPECT_TRUE(t.touched(30, 20));
    EXPECT_FALSE(t.touched(20, 20));
}

TEST(CanvasPath, FlagThreeFillsWithTheLineColour)
{
    BlackOnWhite t;
    t.canvas.noFill();
    t.canvas.lineColor(0, 0, 255, 255);
    t.canvas.resetPath();
    t.canvas.moveTo(10, 10);
    t.canvas.lineTo(20, 10);
    t.canvas.lineTo(20, 20);
    t.canvas.lineTo(10, 20);
    // Filling is off and the square is left open, yet the interior is painted in the line colour;
    // blue is the first byte of Bgra.
    t.canvas.drawPath(VelmoCanvas::kFillWithLineColor);
    EXPECT_EQ(t.at(15, 15), (Bgra{255, 0, 0, 255}));
    // Flags outside the known range draw nothing, since a stroke on the edges would spill past the
    // 100 pixels. The path is still there for these calls, because drawPath does not clear it.
    t.canvas.drawPath(7);
    t.canvas.drawPath(-1);
    EXPECT_EQ(t.countTouched(), 100);
}

TEST(CanvasPath, ClosePolygonTwiceAddsOneCommand)
{
    VelmoCanvas canvas;
    canvas.moveTo(0, 0);
    canvas.lineTo(5, 0);
    canvas.closePolygon();
    canvas.closePolygon();
    // One move, one line and one closing command; the second close finds the polygon already
    // closed.
    EXPECT_EQ(canvas.path().total_vertices(), 3u);
    canvas.resetPath();
    canvas.closePolygon();
    EXPECT_EQ(canvas.path().total_vertices(), 0u);
}

TEST(CanvasPath, PathSurvivesDrawingAndAttach)
{
    BlackOnWhite t;
    t.canvas.rectangle(1, 1, 5, 5);
    ASSERT_TRUE(t.canvas.attach(t.pixels.memory(), 40, 40, t.pixels.stride()));
    // Four corners and the closing command remain after the drawing and after the new attach.
    EXPECT_EQ(t.canvas.path().total_vertices(), 5u);
}

TEST(CanvasPath, NonFiniteAndFarCoordinatesStaySafe)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BlackOnWhite t;
    t.canvas.resetPath();
    t.canvas.moveTo(nan, 0);
    t.canvas.lineTo(inf, 5);
    // Vertices with a NaN or infinite coordinate are dropped before they are stored.
    EXPECT_EQ(t.canvas.path().total_vertices(), 0u);
    t.canvas.ellipse(nan, 1, 1, 1);
    t.canvas.arc(1, 1, inf, 1, 0, 1);
    t.canvas.roundedRect(0, 0, 10, 10, nan);
    EXPECT_EQ(t.countTouched(), 0);
    // A rectangle reaching far past the target still fills it.
    t.canvas.noLine();
    t.canvas.rectangle(-1e30, -1e30, 1e30, 1e30);
    // Huge but finite coordinates are still drawn, cut to the 40 x 40 = 1600 pixels of the target.
    EXPECT_EQ(t.countTouched(), 1600);
}
