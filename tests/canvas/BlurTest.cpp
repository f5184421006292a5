/*
 * Blurs known pixels in place and compares the target bytes before and after, or between two
 * canvases given equivalent calls. Several tests start from a white square on a transparent 24 x
 * 24 target, so spreading shows up as non-zero bytes beside the square. Rectangle corners are
 * inclusive pixel positions, and the horizontal and vertical radii drive separate passes.
 */
#include "CanvasFixture.h"

using namespace canvastest;

namespace {

// A 24 x 24 transparent target with an opaque white square at (8 .. 15, 8 .. 15).
struct SquareTarget : CanvasOn {
    SquareTarget() : CanvasOn(24, 24)
    {
        for (unsigned y = 8; y < 16; ++y) {
            for (unsigned x = 8; x < 16; ++x) {
                pixels.set(x, y, kOpaqueWhite);
            }
        }
    }
};

} // namespace

TEST(Blur, UniformRectangleStaysExactlyTheSame)
{
    const Bgra colour{30, 60, 90, 200};
    // The blurred area is 28 pixels wide, so radii 40 and 254 reach far beyond it; weights that
    // were not fully normalised near the edges would change the bytes.
    for (double radius : {1.0, 5.0, 40.0, 254.0}) {
        CanvasOn target(32, 32, colour);
        const auto before = target.pixels.bytes;
        target.canvas.blur(2, 2, 29, 29, radius, radius);
        EXPECT_EQ(target.pixels.bytes, before) << radius;
    }
}

TEST(Blur, RadiusZeroSkipsItsPass)
{
    SquareTarget rows;
    rows.canvas.blur(0, 0, 23, 23, 5, 0);
    EXPECT_NE(rows.at(6, 10), kTransparent);  // spread sideways
    EXPECT_EQ(rows.at(10, 6), kTransparent);  // not up

    SquareTarget columns;
    columns.canvas.blur(0, 0, 23, 23, 0, 5);
    EXPECT_EQ(columns.at(6, 10), kTransparent);
    EXPECT_NE(columns.at(10, 6), kTransparent);
}

TEST(Blur, RadiiRoundHalfUpAndStopAt254)
{
    struct Case {
        double a;
        double b;
    };
    const Case cases[] = {{300.0, 254.0}, {2.5, 3.0}, {2.49, 2.0}};
    for (const Case& c : cases) {
        SquareTarget first;
        first.canvas.blur(0, 0, 23, 23, c.a, c.a);
        SquareTarget second;
        second.canvas.blur(0, 0, 23, 23, c.b, c.b);
        EXPECT_EQ(first.pixels.bytes, second.pixels.bytes) << c.a;
    }
}

TEST(Blur, RectangleIsClampedToTheTargetAndNothingBleedsIn)
{
    SquareTarget target;
    target.pixels.set(0, 0, kOpaqueWhite);
    const auto before = target.pixels.bytes;
    // Clamping leaves (0, 0) to (9, 9), which still holds a 2 x 2 corner of the white square at 8
    // and 9.
    target.canvas.blur(-10, -10, 9, 9, 3, 3);
    EXPECT_NE(target.at(1, 1), kTransparent);  // the corner pixel spread
    EXPECT_EQ(target.at(10, 10), kOpaqueWhite);  // outside the rectangle
    for (unsigned y = 10; y < 24; ++y) {
        for (unsigned x = 0; x < 24; ++x) {
            EXPECT_EQ(target.at(x, y), (Bgra{before[(y * 24 + x) * 4], before[(y * 24 + x) * 4 + 1],
                                             before[(y * 24 + x) * 4 + 2], before[(y * 24 + x) * 4 + 3]}));
        }
    }
}

TEST(Blur, TooNarrowOrEmptyRectanglesAreLeftAlone)
{
    struct Case {
        int32_t x1, y1, x2, y2;
        double rx, ry;
    };
    // Column 10 and row 12 cut through the square, so a pass along them would change pixels. The
    // height of the last case exceeds INT32_MAX, so subtracting its corners as int32_t before
    // clamping would overflow.
    const Case cases[] = {
        {10, 0, 10, 23, 0, 5},       // one column
        {0, 12, 23, 12, 5, 0},       // one row
        {30, 30, 40, 40, 5, 5},      // outside
        {0, 0, 23, 23, 0, 0},        // no radius
        {0, 0, 23, 23, -4, -1e300},  // negative radii count as none
        {INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX, 5, 5},
    };
    for (const Case& c : cases) {
        SquareTarget target;
        const auto before = target.pixels.bytes;
        target.canvas.blur(c.x1, c.y1, c.x2, c.y2, c.rx, c.ry);
        EXPECT_EQ(target.pixels.bytes, before) << c.x1 << "," << c.y1 << " " << c.rx;
    }
}

TEST(Blur, SinglePixelSpreadsPremultiplied)
{
    CanvasOn target(11, 11);
    target.pixels.set(5, 5, kOpaqueWhite);
    target.canvas.blur(0, 0, 10, 10, 3, 3);
    const Bgra centre = target.at(5, 5);
    const Bgra side = target.at(7, 5);
    EXPECT_LT(centre[3], 255);
    EXPECT_GT(side[3], 0);
    EXPECT_LT(side[3], centre[3]);
    for (const Bgra& p : {centre, side}) {
        // White has the same value in its colour and alpha bytes, so they stay equal when both are
        // averaged with the same weights.
        EXPECT_EQ(p[0], p[3]);
        EXPECT_EQ(p[2], p[3]);
    }
}

TEST(Blur, IgnoresTheClipBox)
{
    SquareTarget clipped;
    // The clip box stops short of the square, so a blur that obeyed it would leave the square
    // sharp.
    clipped.canvas.clipBox(0, 0, 1, 1);
    clipped.canvas.blur(0, 0, 23, 23, 4, 4);
    SquareTarget open;
    open.canvas.blur(0, 0, 23, 23, 4, 4);
    EXPECT_EQ(clipped.pixels.bytes, open.pixels.bytes);
}
