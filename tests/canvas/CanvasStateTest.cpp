/*
 * Checks the state a canvas reports through its getters and, where those are not enough, the
 * pixels it paints. The tests run from construction and attach through colours, clipping and
 * clearing to the image filter, mode limits and font settings. Order matters in several of them: a
 * colour takes the master alpha in force when it is set, and a later case may rely on what an
 * earlier one stored.
 */
#include "CanvasFixture.h"

#include <cmath>
#include <limits>

using namespace canvastest;

namespace {

void expectColor(const agg::rgba8& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

void expectBox(const agg::rect_i& box, int x1, int y1, int x2, int y2)
{
    EXPECT_EQ(box.x1, x1);
    EXPECT_EQ(box.y1, y1);
    EXPECT_EQ(box.x2, x2);
    EXPECT_EQ(box.y2, y2);
}

} // namespace

TEST(CanvasState, ConstructionLeavesAnEmptySurface)
{
    VelmoCanvas canvas;
    EXPECT_EQ(canvas.width(), 0u);
    EXPECT_EQ(canvas.blendMode(), BlendMode::kPlainAlpha);
    EXPECT_EQ(canvas.imageBlendMode(), BlendMode::kDst);
    expectColor(canvas.fillColor(), 255, 255, 255, 255);
    expectColor(canvas.lineColor(), 0, 0, 0, 255);
    // Box edges are inclusive, so a right edge below the left one means no pixel at all.
    expectBox(canvas.rendererClipBox(), 0, 0, -1, -1);
    expectBox(canvas.lcdClipBox(), 0, 0, -3, -1);
    EXPECT_EQ(canvas.textAlignY(), 1);
    EXPECT_EQ(canvas.fontCacheType(), 2);
    EXPECT_EQ(canvas.imageFilter(), 0);
    EXPECT_EQ(canvas.imageFilterLut().radius(), 1.0);
    EXPECT_EQ(canvas.fillGradientD2(), 100.0);
    // Nothing can be drawn before an attach.
    canvas.rectangle(0, 0, 10, 10);
    canvas.blur(0, 0, 10, 10, 3, 3);
}

TEST(CanvasState, AttachResetsColoursWithTheMasterAlphaInForce)
{
    CanvasOn target(8, 8);
    VelmoCanvas& canvas = target.canvas;
    expectColor(canvas.fillColor(), 255, 255, 255, 255);
    expectColor(canvas.lineColor(), 0, 0, 0, 255);
    EXPECT_EQ(canvas.imageFilter(), 1);

    canvas.masterAlpha(0.5);
    canvas.lineWidth(4.0);
    canvas.textAlignment(2, 2);
    canvas.blendMode(BlendMode::kPlus);
    ASSERT_TRUE(canvas.attach(target.pixels.memory(), 8, 8, target.pixels.stride()));
    // The colours are reset while 0.5 is still in force (255 * 0.5 = 127.5, cut to 127), and the
    // master alpha returns to 1.0 after that. A caller that wants opaque colours after a second
    // attach has to set them again or restore the master alpha first.
    EXPECT_EQ(canvas.fillColor().a, 127);
    EXPECT_EQ(canvas.lineColor().a, 127);
    EXPECT_EQ(canvas.masterAlpha(), 1.0);
    EXPECT_EQ(canvas.lineWidth(), 1.0);
    EXPECT_EQ(canvas.textAlignX(), 0);
    EXPECT_EQ(canvas.textAlignY(), 1);
    EXPECT_EQ(canvas.blendMode(), BlendMode::kPlainAlpha);
}

TEST(CanvasState, ColourAlphaIsTruncatedOnceWhenSet)
{
    CanvasOn target(4, 4);
    VelmoCanvas& canvas = target.canvas;
    canvas.masterAlpha(0.5);
    canvas.fillColor(10, 20, 30, 200);
    canvas.masterAlpha(0.25);
    // 200 * 0.5 gives 100 at the time of the call, and the later 0.25 leaves it alone; the line
    // colour set afterwards gets 255 * 0.25 = 63.75, cut to 63.
    expectColor(canvas.fillColor(), 10, 20, 30, 100);
    canvas.lineColor(agg::rgba8(1, 2, 3, 255));
    expectColor(canvas.lineColor(), 1, 2, 3, 63);
    agg::rgba8 out;
    canvas.getLineColor(out);
    expectColor(out, 1, 2, 3, 63);
}

TEST(CanvasState, MasterAlphaIsKeptBetweenZeroAndOne)
{
    struct Case {
        double given;
        double stored;
    };
    const Case cases[] = {{-3.0, 0.0}, {7.0, 1.0}, {0.4, 0.4},
                          {std::numeric_limits<double>::quiet_NaN(), 0.4}};
    VelmoCanvas canvas;
    // The cases share one canvas and run in order: NaN is ignored, so it must follow 0.4 to find
    // that value still stored.
    for (const Case& c : cases) {
        canvas.masterAlpha(c.given);
        EXPECT_EQ(canvas.masterAlpha(), c.stored) << c.given;
    }
    canvas.masterAlpha(7.0);
    canvas.fillColor(0, 0, 0, 255);
    EXPECT_EQ(canvas.fillColor().a, 255);
}

TEST(CanvasState, ClipBoxIsTruncatedOrderedAndClamped)
{
    struct Case {
        double x1, y1, x2, y2;
        agg::rect_i box;
        agg::rect_i lcd;
    };
    // The lcd box counts three subpixels per pixel: columns 10 to 20 become 10 * 3 = 30 to 20 * 3
    // + 2 = 62. A box wholly beside the target becomes 1, 1, 0, 0, whose edges are inverted and so
    // enclose nothing.
    const Case cases[] = {
        {-10, -10, 5000, 5000, {0, 0, 99, 49}, {0, 0, 299, 49}},
        {200, 0, 300, 10, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {10.9, 0, 20.9, 5, {10, 0, 20, 5}, {30, 0, 62, 5}},
        {20, 30, 10, 5, {10, 5, 20, 30}, {30, 5, 62, 30}},
    };
    CanvasOn target(100, 50);
    for (const Case& c : cases) {
        // A new clip box replaces the previous one, which is why the third case recovers from the
        // empty box of the second.
        target.canvas.clipBox(c.x1, c.y1, c.x2, c.y2);
        expectBox(target.canvas.rendererClipBox(), c.box.x1, c.box.y1, c.box.x2, c.box.y2);
        expectBox(target.canvas.lcdClipBox(), c.lcd.x1, c.lcd.y1, c.lcd.x2, c.lcd.y2);
    }
}

TEST(CanvasState, EmptyClipBoxDrawsNothing)
{
    CanvasOn target(100, 50);
    target.canvas.clipBox(200, 0, 300, 10);
    target.canvas.fillColor(255, 0, 0, 255);
    target.canvas.rectangle(-10, -10, 500, 500);
    for (unsigned x = 0; x < 100; ++x) {
        EXPECT_EQ(target.at(x, 0), kTransparent);
    }
}

TEST(CanvasState, RasteriserClipKeepsFractionalEdges)
{
    CanvasOn target(40, 5, kOpaqueWhite);
    target.canvas.clipBox(10.9, 0, 20.9, 5);
    target.canvas.noLine();
    target.canvas.fillColor(0, 0, 0, 255);
    target.canvas.rectangle(0, 0, 40, 5);
    EXPECT_EQ(target.at(9, 2), kOpaqueWhite);
    EXPECT_EQ(target.at(21, 2), kOpaqueWhite);
    EXPECT_EQ(target.at(15, 2), kOpaqueBlack);
    // Pixel 10 keeps 0.1 of its width (2790 / 256), pixel 20 takes 0.9 (5350 / 256).
    EXPECT_NEAR(target.at(10, 2)[0], 255 - 26, 2);
    // 5350 / 256 is 20.898, so black covers about 0.9 of pixel 20 and takes some 230 off the white
    // 255, leaving about 25.
    EXPECT_NEAR(target.at(20, 2)[0], 255 - 230, 2);
}

TEST(CanvasState, ClearAllIgnoresClipAndBlendMode)
{
    CanvasOn target(6, 4);
    target.canvas.clipBox(1, 1, 2, 2);
    // kDst would keep the stored pixels, so the red result shows that clearing bypasses blending
    // as well as the clip box.
    target.canvas.blendMode(BlendMode::kDst);
    target.canvas.clearAll(255, 0, 0, 255);
    for (unsigned y = 0; y < 4; ++y) {
        for (unsigned x = 0; x < 6; ++x) {
            EXPECT_EQ(target.at(x, y), (Bgra{0, 0, 255, 255}));
        }
    }
    target.canvas.masterAlpha(0.5);
    target.canvas.clearAll(1, 2, 3, 255);
    // Alpha is scaled to 127, but the colour bytes are stored as given, not premultiplied.
    EXPECT_EQ(target.at(5, 3), (Bgra{3, 2, 1, 127}));
}

TEST(CanvasState, AlignPointMovesToPixelCentres)
{
    struct Case {
        double x, y, ax, ay;
    };
    // -0.2 lies in the pixel from -1 to 0, whose centre is -0.5; cutting it to 0 and adding 0.5
    // would land in the neighbouring pixel.
    const Case cases[] = {{3.2, 7.9, 3.5, 7.5}, {-0.2, 0.0, -0.5, 0.5}, {4.5, 4.5, 4.5, 4.5}};
    VelmoCanvas canvas;
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        canvas.alignPoint(x, y);
        EXPECT_EQ(x, c.ax);
        EXPECT_EQ(y, c.ay);
    }
}

TEST(CanvasState, NegativeStrideMakesRowZeroTheLastRowInMemory)
{
    Pixels pixels(4, 3, kTransparent, true);
    VelmoCanvas canvas;
    ASSERT_TRUE(canvas.attach(pixels.memory(), 4, 3, pixels.stride()));
    // A row is 4 * 4 = 16 bytes, so row 0 starts 32 bytes after the lowest address, which is the
    // pointer the caller passes.
    EXPECT_EQ(canvas.attachedBuffer().row_ptr(0), pixels.memory() + 2 * 16);
    EXPECT_EQ(canvas.attachedBuffer().stride(), -16);
    canvas.noLine();
    canvas.fillColor(0, 0, 255, 255);
    canvas.rectangle(0, 0, 4, 1);
    EXPECT_EQ(pixels.bytes[2 * 16 + 0], 255);  // blue byte of row 0 lives in the last memory row
    EXPECT_EQ(pixels.bytes[0], 0);
}

TEST(CanvasState, AttachRefusesInconsistentTargets)
{
    Pixels pixels(4, 4);
    VelmoCanvas canvas;
    ASSERT_TRUE(canvas.attach(pixels.memory(), 4, 4, 16));
    EXPECT_FALSE(canvas.attach(nullptr, 4, 4, 16));
    // Four pixels need 16 bytes, so a stride of 8 is refused. A refused attach keeps the earlier
    // target, as the width of 4 shows, while a null pointer with zero size is accepted and empties
    // the surface.
    EXPECT_FALSE(canvas.attach(pixels.memory(), 4, 4, 8));
    EXPECT_FALSE(canvas.attach(pixels.memory(), VelmoCanvas::kMaxSide + 1, 1, 16));
    EXPECT_EQ(canvas.width(), 4u);
    EXPECT_TRUE(canvas.attach(nullptr, 0, 0, 0));
    EXPECT_EQ(canvas.width(), 0u);
}

TEST(CanvasState, ImageFilterBuildsItsTable)
{
    struct Case {
        int32_t kind;
        double radius;
    };
    const Case cases[] = {{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.5}, {5, 2.0},
                          {6, 2.0}, {7, 2.0}, {8, 3.0}, {9, 6.0}};
    VelmoCanvas canvas;
    for (const Case& c : cases) {
        canvas.imageFilter(c.kind);
        EXPECT_EQ(canvas.imageFilterLut().radius(), c.radius) << c.kind;
    }
    // Kind 0 leaves the table of the last kind built, 9, in place; kind 42 is stored but does not
    // touch the table either.
    canvas.imageFilter(0);
    EXPECT_EQ(canvas.imageFilterLut().radius(), 6.0);
    canvas.imageFilter(42);
    EXPECT_EQ(canvas.imageFilter(), 42);
    EXPECT_EQ(canvas.imageFilterLut().radius(), 6.0);
}

TEST(CanvasState, BlendModeOutsideItsRangeDrawsNothing)
{
    for (int32_t mode : {-1, 29, 1000}) {
        CanvasOn target(8, 8, kOpaqueWhite);
        target.canvas.blendMode(mode);
        EXPECT_EQ(target.canvas.blendMode(), mode);
        target.canvas.fillColor(0, 0, 0, 255);
        target.canvas.rectangle(0, 0, 8, 8);
        target.canvas.fillGradient(0, 0, 8, 0, agg::rgba8(0, 0, 0, 255), agg::rgba8(9, 9, 9, 255), 1.0);
        target.canvas.rectangle(0, 0, 8, 8);
        EXPECT_EQ(target.at(4, 4), kOpaqueWhite) << mode;
    }
}

TEST(CanvasState, FontSelectionIsStoredEvenWithoutAFace)
{
    VelmoCanvas canvas;
    // Height, cache type and angle are kept although no face data is given.
    canvas.font("no face", nullptr, 0, 13.5, 3, 0.25);
    EXPECT_EQ(canvas.fontHeight(), 13.5);
    EXPECT_EQ(canvas.fontCacheType(), 3);
    EXPECT_EQ(canvas.textAngle(), 0.25);
    canvas.textAlignment(7, -2);
    EXPECT_EQ(canvas.textAlignX(), 7);
    EXPECT_EQ(canvas.textAlignY(), -2);
}
