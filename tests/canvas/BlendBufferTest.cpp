/*
 * Composites a small opaque red square with blendBuffer and inspects single pixels of the target.
 * Whole-pixel positions are held against blendImage, while half-pixel positions are checked
 * through the partial coverage at the square's edges. The clipping and opacity tests loop over
 * both kinds of position, so the two must keep the same rules. Each target starts transparent, so
 * a non-zero byte means something was drawn.
 */
#include "CanvasFixture.h"

#include <cmath>

namespace canvastest {
namespace {

// A 4 × 4 opaque red buffer to composite.
struct RedSquare {
    RedSquare() : pixels(4, 4, Bgra{0, 0, 255, 255}) {}
    Pixels pixels;
};

TEST(BlendBuffer, WholePixelPositionMatchesBlendImage)
{
    RedSquare square;
    CanvasOn viaBuffer(10, 10);
    CanvasOn viaImage(10, 10);
    viaBuffer.canvas.blendBuffer(square.pixels.buffer(), 3.0, 2.0, 255);
    viaImage.canvas.blendImage(square.pixels.buffer(), 3.0, 2.0, 255);
    EXPECT_EQ(viaBuffer.pixels.bytes, viaImage.pixels.bytes);
    EXPECT_EQ(viaBuffer.at(3, 2), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(viaBuffer.at(7, 2), kTransparent);
}

TEST(BlendBuffer, StaysInsideTheClipBox)
{
    RedSquare square;
    for (double x : {2.0, 2.5}) {
        CanvasOn target(10, 10);
        // At x 2.5 the square reaches into column 6, so columns 4 and 5 would be painted without
        // the clip box, whose right edge is 3.0.
        target.canvas.clipBox(0.0, 0.0, 3.0, 9.0);
        target.canvas.blendBuffer(square.pixels.buffer(), x, 0.0, 255);
        EXPECT_NE(target.at(2, 1), kTransparent) << x;
        EXPECT_EQ(target.at(4, 1), kTransparent) << x;
        EXPECT_EQ(target.at(5, 1), kTransparent) << x;
    }
}

TEST(BlendBuffer, HalfPixelPositionIsResampled)
{
    RedSquare square;
    CanvasOn target(10, 10);
    target.canvas.blendBuffer(square.pixels.buffer(), 2.5, 2.0, 255);
    // The first column is half covered, the inner ones fully, one more column half.
    const Bgra edge = target.at(2, 3);
    EXPECT_GT(edge[3], 100);
    EXPECT_LT(edge[3], 160);
    EXPECT_EQ(target.at(4, 3), (Bgra{0, 0, 255, 255}));
    EXPECT_GT(target.at(6, 3)[3], 100);
    EXPECT_EQ(target.at(7, 3), kTransparent);
}

TEST(BlendBuffer, OpacityAndMasterAlphaScaleBothPaths)
{
    RedSquare square;
    for (double x : {2.0, 2.5}) {
        CanvasOn target(10, 10);
        target.canvas.masterAlpha(0.5);
        target.canvas.blendBuffer(square.pixels.buffer(), x, 2.0, 128);
        const Bgra inner = target.at(4, 3);
        // Opacity 128 times master alpha 0.5 gives 64; red is premultiplied and so comes out the
        // same.
        EXPECT_NEAR(inner[3], 64, 2) << x;
        EXPECT_NEAR(inner[2], 64, 2) << x;
    }
}

TEST(BlendBuffer, RefusedInputsDrawNothing)
{
    RedSquare square;
    CanvasOn target(10, 10);
    target.canvas.blendBuffer(agg::rendering_buffer(), 0.0, 0.0, 255);
    target.canvas.blendBuffer(square.pixels.buffer(), std::nan(""), 0.0, 255);
    target.canvas.blendBuffer(square.pixels.buffer(), 1e300, 0.5, 255);
    // Mode 99 stays set for the last call, whose buffer and position would otherwise draw.
    target.canvas.blendMode(99);
    target.canvas.blendBuffer(square.pixels.buffer(), 1.0, 1.0, 255);
    for (uint8_t byte : target.pixels.bytes)
        ASSERT_EQ(byte, 0);
}

} // namespace
} // namespace canvastest
