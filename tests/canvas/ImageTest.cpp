/*
 * Covers the three ways the canvas draws a bitmap: transformImage scales and tints, blendImage
 * blends at whole-pixel positions, and copyImage moves raw bytes. Tests build small Pixels images,
 * draw them on a CanvasOn target and compare exact bytes or count the changed pixels, which also
 * catches stray drawing. The calls differ in their rectangles: transformImage takes edges, so 0 to
 * 4 is four pixels, while the other two take inclusive corners, so 0 to 9 is ten. Master alpha
 * affects blendImage only.
 */
#include "CanvasFixture.h"

#include <cstdlib>

using namespace canvastest;

namespace {

constexpr Bgra kRed{0, 0, 255, 255};
constexpr Bgra kBlue{255, 0, 0, 255};

// An opaque image whose every pixel differs.
Pixels patterned(unsigned w, unsigned h)
{
    Pixels image(w, h);
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            // The casts wrap modulo 256, so blue repeats every 32 columns and green every 128
            // rows; images within that size keep their pixels distinct.
            image.set(x, y, {static_cast<uint8_t>(40 * x + 7), static_cast<uint8_t>(50 * y + 3),
                             static_cast<uint8_t>(11 * (x + y)), 255});
        }
    }
    return image;
}

// As the toolkit's bitmaps draw: bilinear, untinted (mode dst with an opaque colour).
struct ImageTarget : CanvasOn {
    ImageTarget(unsigned w, unsigned h, Bgra fill = kTransparent) : CanvasOn(w, h, fill)
    {
        canvas.imageBlendMode(BlendMode::kDst);
        canvas.imageBlendColor(agg::rgba8(0, 0, 0, 255));
    }
};

int countChanged(CanvasOn& target, Bgra background)
{
    int n = 0;
    for (unsigned y = 0; y < target.pixels.height; ++y) {
        for (unsigned x = 0; x < target.pixels.width; ++x) {
            // Compares values, so a pixel drawn in the background colour goes uncounted. Tests
            // need an image that differs from the background.
            n += target.at(x, y) != background ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(TransformImage, NaturalSizeAtWholePixelsIsExact)
{
    Pixels image = patterned(4, 4);
    ImageTarget target(10, 10, kOpaqueWhite);
    target.canvas.transformImage(image.buffer(), 0, 0, 4, 4, 2, 3, 6, 7);
    for (unsigned y = 0; y < 4; ++y) {
        for (unsigned x = 0; x < 4; ++x) {
            EXPECT_EQ(target.at(x + 2, y + 3), image.at(x, y)) << x << "," << y;
        }
    }
    // No pattern pixel is white, as blue reaches only 40 * 3 + 7 = 127, so 16 means that nothing
    // spilled past the 4 x 4 square.
    EXPECT_EQ(countChanged(target, kOpaqueWhite), 16);
}

TEST(TransformImage, EnlargedEdgesFadeToTransparentNotBlack)
{
    Pixels image(2, 2, kOpaqueWhite);
    ImageTarget target(4, 4);
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 4, 4);
    // Pixel centre 0.5 samples the image at 0.25: three quarters image, one quarter outside.
    const Bgra corner = target.at(0, 0);
    const Bgra edge = target.at(0, 1);
    // Three quarters in both directions: 0.75 * 0.75 * 255 = 143.4. The edge pixel fades in x
    // only: 0.75 * 255 = 191.3.
    EXPECT_NEAR(corner[3], 143, 2);
    EXPECT_NEAR(edge[3], 191, 2);
    // Premultiplied white, no black mixed in (the blend over transparent rounds alpha up).
    EXPECT_NEAR(corner[0], corner[3], 1);
    EXPECT_NEAR(edge[0], edge[3], 1);
    EXPECT_EQ(target.at(1, 1), kOpaqueWhite);
}

TEST(TransformImage, FramesOfAStripBorrowTheirNeighbours)
{
    Pixels strip(4, 2, kRed);
    strip.set(2, 0, kBlue);
    strip.set(2, 1, kBlue);
    ImageTarget target(8, 8);
    target.canvas.transformImage(strip.buffer(), 0, 0, 2, 2, 0, 0, 8, 8);
    // Centre 7.5 maps to 1.875 in the strip, between the pixel centres 1.5 and 2.5, so about 0.375
    // of the colour comes from blue column 2. Column 3 maps to 0.875 and mixes only red pixels.
    EXPECT_GT(target.at(7, 4)[0], 0);  // blue from the next frame
    EXPECT_EQ(target.at(3, 4), kRed);
}

TEST(TransformImage, ReversedDestinationMirrors)
{
    Pixels image(2, 1, kRed);
    image.set(1, 0, kBlue);
    ImageTarget target(2, 1);
    target.canvas.imageFilter(0);
    // The destination runs from x = 2 back to 0, so source column 0 lands in target column 1.
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 1, 2, 0, 0, 1);
    EXPECT_EQ(target.at(0, 0), kBlue);
    EXPECT_EQ(target.at(1, 0), kRed);
}

TEST(TransformImage, LeavesTheDestinationAsThePath)
{
    Pixels image(2, 2, kRed);
    ImageTarget target(8, 8);
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 2, 2, 6, 6);
    EXPECT_EQ(target.canvas.path().total_vertices(), 5u);
    CanvasOn other(8, 8);
    // rectangle() would also stroke an outline, whereas drawPath(kFill) on the other canvas only
    // fills.
    other.canvas.noLine();
    other.canvas.fillColor(0, 0, 255, 255);
    other.canvas.rectangle(2, 2, 6, 6);
    target.canvas.fillColor(0, 0, 255, 255);
    // Wipes the image but must leave the path, which drawPath then fills. It also restores the
    // transparent background that the second canvas starts with.
    target.canvas.clearAll(0, 0, 0, 0);
    target.canvas.drawPath(VelmoCanvas::kFill);
    EXPECT_EQ(target.pixels.bytes, other.pixels.bytes);
}

TEST(TransformImage, MasterAlphaDoesNotApply)
{
    Pixels image(2, 2, kRed);
    ImageTarget target(2, 2);
    target.canvas.masterAlpha(0.5);
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(target.at(1, 1), kRed);
}

TEST(TransformImage, PlusModeAddsPixels)
{
    Pixels image(2, 2, {10, 20, 30, 40});
    ImageTarget target(2, 2, {1, 2, 3, 4});
    target.canvas.blendMode(BlendMode::kPlus);
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(target.at(0, 0), (Bgra{11, 22, 33, 44}));
}

TEST(TransformImage, TintAlphaScalesEveryChannel)
{
    Pixels image(2, 2, {200, 100, 50, 255});
    ImageTarget target(2, 2);
    // kSrc replaces the target, so the scaled bytes can be read without any blending over them.
    target.canvas.blendMode(BlendMode::kSrc);
    target.canvas.imageBlendColor(agg::rgba8(0, 0, 0, 128));
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 2, 2);
    // Fits v * 128 / 256 rounded down: 200 gives 100, and 255 gives 127 rather than 128.
    EXPECT_EQ(target.at(0, 0), (Bgra{100, 50, 25, 127}));
}

TEST(TransformImage, TintModeCombinesWithTheColourInsideThePixelsAlpha)
{
    Pixels image(2, 2, {0, 0, 128, 128});
    ImageTarget target(2, 2);
    target.canvas.blendMode(BlendMode::kSrc);
    target.canvas.imageBlendMode(BlendMode::kSrc);
    target.canvas.imageBlendColor(agg::rgba8(0, 255, 0, 255));
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 2, 2);
    // The tint replaces the red, but the pixel's alpha of 128 still limits it: full green becomes
    // 128 in premultiplied form.
    EXPECT_EQ(target.at(0, 0), (Bgra{0, 128, 0, 128}));
}

TEST(TransformImage, RefusedInputsDrawNothing)
{
    Pixels image(2, 2, kRed);
    Pixels empty(0, 0);
    struct Case {
        const char* what;
        agg::rendering_buffer source;
        int32_t imageBlendMode;
        int32_t x2;
    };
    const Case cases[] = {
        {"zero-size image", empty.buffer(), BlendMode::kDst, 2},
        {"zero-width source rectangle", image.buffer(), BlendMode::kDst, 0},
        {"image blend mode past the table", image.buffer(), BlendMode::kCompOpCount, 2},
        {"negative image blend mode", image.buffer(), -4, 2},
    };
    for (const Case& c : cases) {
        ImageTarget target(4, 4);
        target.canvas.imageBlendMode(c.imageBlendMode);
        target.canvas.transformImage(c.source, 0, 0, c.x2, 2, 0, 0, 4, 4);
        EXPECT_EQ(countChanged(target, kTransparent), 0) << c.what;
        // The destination rectangle still becomes the path, even when no image is drawn.
        EXPECT_EQ(target.canvas.path().total_vertices(), 5u) << c.what;
    }
}

TEST(TransformImage, ExtremeScalesDrawNothingRatherThanOverflow)
{
    Pixels image(2, 2, kRed);
    ImageTarget target(4, 4);
    // The width itself fits an int32, but it means 500,000,000 source pixels per target pixel.
    // With AGG's 8 fractional bits that is 1.28e11, far beyond 32 bits. The next call reaches a
    // similar scale through a tiny destination.
    target.canvas.transformImage(image.buffer(), 0, 0, 2000000000, 2, 0, 0, 4, 4);
    target.canvas.transformImage(image.buffer(), 0, 0, 2, 2, 0, 0, 1e-9, 4);
    EXPECT_EQ(countChanged(target, kTransparent), 0);
}

TEST(BlendImage, RectangleCornersAreInclusive)
{
    Pixels image(16, 16, kRed);
    CanvasOn blended(20, 20);
    blended.canvas.blendImage(image.buffer(), 0, 0, 9, 9, 0.0, 0.0, 255);
    EXPECT_EQ(countChanged(blended, kTransparent), 100);
    CanvasOn copied(20, 20);
    copied.canvas.copyImage(image.buffer(), 0, 0, 9, 9, 0.0, 0.0);
    EXPECT_EQ(countChanged(copied, kTransparent), 100);
}

TEST(BlendImage, ReversedRectangleDrawsNothing)
{
    Pixels image(16, 16, kRed);
    CanvasOn target(20, 20);
    // With inclusive corners, 5 to 4 is a width of 4 - 5 + 1 = 0. Swapping the corners instead
    // would draw two columns.
    target.canvas.blendImage(image.buffer(), 5, 0, 4, 9, 0.0, 0.0, 255);
    target.canvas.copyImage(image.buffer(), 0, 5, 9, 4, 0.0, 0.0);
    EXPECT_EQ(countChanged(target, kTransparent), 0);
}

TEST(BlendImage, DestinationIsTruncatedTowardZero)
{
    struct Case {
        double x;
        unsigned column;
    };
    // 10.9 rules out rounding to 11, and -0.5 rules out flooring to -1, which would put the single
    // pixel off the target.
    const Case cases[] = {{10.9, 10}, {-0.5, 0}, {3.0, 3}};
    Pixels image(1, 1, kRed);
    for (const Case& c : cases) {
        CanvasOn target(16, 1);
        target.canvas.blendImage(image.buffer(), c.x, 0.0, 255);
        EXPECT_EQ(target.at(c.column, 0), kRed) << c.x;
        EXPECT_EQ(countChanged(target, kTransparent), 1) << c.x;
    }
}

TEST(BlendImage, CoverIsAlphaTimesMasterAlpha)
{
    // White over opaque black: the blue byte shows the cover.
    struct Case {
        double masterAlpha;
        unsigned alpha;
        int cover;
    };
    // 255 * 0.5 is cut to 127, and an alpha of 1000 is held to 255.
    const Case cases[] = {{0.5, 255, 127}, {1.0, 60, 60}, {1.0, 255, 255}, {1.0, 1000, 255}, {0.0, 255, 0}};
    Pixels image(1, 1, kOpaqueWhite);
    for (const Case& c : cases) {
        CanvasOn target(1, 1, kOpaqueBlack);
        target.canvas.masterAlpha(c.masterAlpha);
        target.canvas.blendImage(image.buffer(), 0.0, 0.0, c.alpha);
        EXPECT_EQ(target.at(0, 0), (Bgra{static_cast<uint8_t>(c.cover), static_cast<uint8_t>(c.cover),
                                         static_cast<uint8_t>(c.cover), 255}))
            << c.masterAlpha << " " << c.alpha;
    }
}

TEST(BlendImage, PremultipliedPixelsOverTheTarget)
{
    struct Case {
        const char* what;
        Bgra source;
        Bgra stored;
        Bgra expected;
    };
    // The 129 fits 255 - ((127 * 255) >> 8), where the shift loses a fraction. The same kind of
    // shift would turn a stored 40 into (40 * 255) >> 8 = 39 under a transparent source, so such
    // pixels have to be skipped to stay unchanged.
    const Case cases[] = {
        {"transparent source", kTransparent, {40, 80, 120, 160}, {40, 80, 120, 160}},
        {"opaque source", {1, 2, 3, 255}, {40, 80, 120, 160}, {1, 2, 3, 255}},
        {"half alpha over transparent", {10, 20, 30, 128}, kTransparent, {10, 20, 30, 129}},
    };
    for (const Case& c : cases) {
        Pixels image(1, 1, c.source);
        CanvasOn target(1, 1, c.stored);
        target.canvas.blendImage(image.buffer(), 0.0, 0.0, 255);
        EXPECT_EQ(target.at(0, 0), c.expected) << c.what;
    }
}

TEST(BlendImage, SourceRectangleIsCutToTheImage)
{
    Pixels image = patterned(4, 4);
    CanvasOn target(10, 10);
    // The offset comes from the uncut corner, 3 - (-2) = 5. Taking it after the cut to 0 .. 3
    // would place the image at 3.
    target.canvas.blendImage(image.buffer(), -2, -2, 9, 9, 3.0, 3.0, 255);
    // dx = dy = 5: source pixel (x, y) lands on (x + 5, y + 5).
    EXPECT_EQ(target.at(5, 5), image.at(0, 0));
    EXPECT_EQ(target.at(8, 8), image.at(3, 3));
    EXPECT_EQ(countChanged(target, kTransparent), 16);
}

TEST(BlendImage, FarDestinationsDrawNothing)
{
    Pixels image(4, 4, kRed);
    CanvasOn target(4, 4);
    // Converting a double outside int's range is undefined in C++, so the position has to be
    // checked before the cast. In the next call even the rectangle's width, INT32_MAX - INT32_MIN,
    // overflows 32 bits.
    target.canvas.blendImage(image.buffer(), 1e300, 0.0, 255);
    target.canvas.blendImage(image.buffer(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, -1e300, 0.0, 255);
    target.canvas.copyImage(image.buffer(), 0, 0, 3, 3, 0.0, -1e12);
    Pixels empty(0, 0);
    target.canvas.blendImage(empty.buffer(), 0.0, 0.0, 255);
    target.canvas.copyImage(empty.buffer(), 0, 0, 3, 3, 0.0, 0.0);
    EXPECT_EQ(countChanged(target, kTransparent), 0);
}

TEST(CopyImage, MovesAllFourBytes)
{
    struct Case {
        Bgra source;
    };
    const Case cases[] = {{{1, 2, 3, 4}}, {kTransparent}, {{200, 100, 50, 25}}};
    for (const Case& c : cases) {
        Pixels image(1, 1, c.source);
        CanvasOn target(2, 1, {9, 9, 9, 9});
        // Neither the blend mode nor the master alpha may influence a copy; both are set so that
        // using them would change the bytes.
        target.canvas.blendMode(BlendMode::kPlus);
        target.canvas.masterAlpha(0.1);
        // Inclusive corners make 0, 0, 0, 0 a single pixel.
        target.canvas.copyImage(image.buffer(), 0, 0, 0, 0, 1.0, 0.0);
        EXPECT_EQ(target.at(1, 0), c.source);
        EXPECT_EQ(target.at(0, 0), (Bgra{9, 9, 9, 9}));
    }
}

TEST(CopyImage, HonoursTheClipBox)
{
    Pixels image(8, 8, kRed);
    CanvasOn target(8, 8);
    target.canvas.clipBox(2, 2, 4, 4);
    target.canvas.copyImage(image.buffer(), 0, 0, 7, 7, 0.0, 0.0);
    // The clip box is inclusive too: 2 .. 4 is three columns by three rows.
    EXPECT_EQ(countChanged(target, kTransparent), 9);
}
