/*
 * Pins down what the blend modes do to stored bytes, with pixels written in B, G, R, A order and
 * colours premultiplied by alpha. composite() sends one source pixel through blendImage onto a
 * one-pixel canvas, and a table of cases compares the result channel by channel. Further tests
 * fill rectangles to check premultiplication, overlapping shapes and changes of mode on one
 * canvas.
 */
#include "CanvasFixture.h"

#include <cstdlib>

using namespace canvastest;

namespace {

// Composites one premultiplied source pixel onto one stored pixel through a blend mode.
Bgra composite(int32_t mode, Bgra source, Bgra stored)
{
    // A 1 x 1 image at opacity 255 covers the single target pixel fully, so neither edge coverage
    // nor opacity mixes into the result of the mode.
    Pixels image(1, 1, source);
    CanvasOn target(1, 1, stored);
    target.canvas.blendMode(mode);
    target.canvas.blendImage(image.buffer(), 0.0, 0.0, 255);
    return target.at(0, 0);
}

struct ModeCase {
    int32_t mode;
    const char* name;
    Bgra expected;
    int tolerance;
};

} // namespace

// Stored pixel: opaque r 200, g 100, b 0; source: opaque r 100, g 100, b 255.
TEST(BlendMode, NumbersSelectTheOperationsByName)
{
    const Bgra stored{0, 100, 200, 255};
    const Bgra source{255, 100, 100, 255};
    // Worked on the red channel, source 100 over stored 200: multiply gives 200 * 100 / 255 = 78,
    // screen 200 + 100 - 78 = 222, minus 200 - 100 = 100, and plus 300, which stops at 255.
    // invert_rgb scales the inverted 55 by 100 / 255 to about 22.
    const ModeCase cases[] = {
        {BlendMode::kClear, "clear", {0, 0, 0, 0}, 0},
        {BlendMode::kSrc, "src", source, 0},
        {BlendMode::kDst, "dst", stored, 0},
        {BlendMode::kSrcOver, "src_over", source, 0},
        {BlendMode::kDstOver, "dst_over", stored, 0},
        {BlendMode::kSrcIn, "src_in", source, 1},
        {BlendMode::kDstIn, "dst_in", stored, 1},
        {BlendMode::kSrcOut, "src_out", {0, 0, 0, 0}, 0},
        {BlendMode::kDstOut, "dst_out", {0, 0, 0, 0}, 0},
        {BlendMode::kSrcAtop, "src_atop", source, 1},
        {BlendMode::kDstAtop, "dst_atop", stored, 1},
        {BlendMode::kXor, "xor", {0, 0, 0, 0}, 0},
        {BlendMode::kPlus, "plus", {255, 200, 255, 255}, 0},
        {BlendMode::kMinus, "minus", {0, 0, 100, 255}, 0},
        {BlendMode::kMultiply, "multiply", {0, 39, 78, 255}, 1},
        {BlendMode::kScreen, "screen", {255, 161, 222, 255}, 1},
        {BlendMode::kDarken, "darken", {0, 100, 100, 255}, 0},
        {BlendMode::kLighten, "lighten", {255, 100, 200, 255}, 0},
        {BlendMode::kDifference, "difference", {255, 0, 100, 255}, 1},
        {BlendMode::kExclusion, "exclusion", {255, 122, 143, 255}, 1},
        {BlendMode::kContrast, "contrast", {0, 105, 184, 255}, 0},
        {BlendMode::kInvert, "invert", {255, 155, 55, 255}, 0},
        {BlendMode::kInvertRgb, "invert_rgb", {255, 61, 22, 255}, 0},
    };
    for (const ModeCase& c : cases) {
        const Bgra actual = composite(c.mode, source, stored);
        for (size_t i = 0; i < 4; ++i) {
            // The bytes become int before the subtraction, so a result below the expected value
            // gives abs a negative number instead of a wrapped one.
            EXPECT_LE(std::abs(actual[i] - c.expected[i]), c.tolerance)
                << c.name << " (" << c.mode << ") channel " << i;
        }
    }
}

TEST(BlendMode, OwnOperationsLeaveTheTargetAloneForAnEmptySource)
{
    const Bgra stored{40, 80, 120, 160};
    for (int32_t mode : {BlendMode::kMinus, BlendMode::kInvert, BlendMode::kInvertRgb}) {
        Pixels image(1, 1, kTransparent);
        CanvasOn target(1, 1, stored);
        target.canvas.blendMode(mode);
        target.canvas.blendImage(image.buffer(), 0.0, 0.0, 255);
        EXPECT_EQ(target.at(0, 0), stored) << mode;
    }
}

TEST(BlendMode, PlainColoursArePremultipliedRoundingUp)
{
    // (c * a + 255) / 256: 200 -> 79, 100 -> 40, 50 -> 20 at alpha 100.
    CanvasOn target(4, 4);
    // kSrc replaces the pixel outright, so the stored bytes are the premultiplied colour itself.
    target.canvas.blendMode(BlendMode::kSrc);
    target.canvas.noLine();
    target.canvas.fillColor(200, 100, 50, 100);
    target.canvas.rectangle(0, 0, 4, 4);
    EXPECT_EQ(target.at(1, 1), (Bgra{20, 40, 79, 100}));
}

TEST(BlendMode, PlusAddsOverlappingShapes)
{
    CanvasOn target(10, 4, kOpaqueBlack);
    target.canvas.blendMode(BlendMode::kPlus);
    target.canvas.noLine();
    target.canvas.fillColor(0, 0, 100, 255);
    target.canvas.rectangle(0, 0, 6, 4);
    target.canvas.rectangle(4, 0, 10, 4);
    EXPECT_EQ(target.at(2, 1), (Bgra{100, 0, 0, 255}));
    // Columns 4 and 5 lie in both rectangles and hold 100 + 100; alpha stays at its limit of 255.
    EXPECT_EQ(target.at(5, 1), (Bgra{200, 0, 0, 255}));
    EXPECT_EQ(target.at(8, 1), (Bgra{100, 0, 0, 255}));
}

TEST(BlendMode, TheLastValidModeStaysInTheCompositingFormats)
{
    // 28 selects plain blending; a later comp mode replaces the one stored before.
    CanvasOn target(2, 2, kOpaqueBlack);
    target.canvas.blendMode(BlendMode::kPlus);
    target.canvas.blendMode(BlendMode::kPlainAlpha);
    target.canvas.blendMode(99);
    target.canvas.blendMode(BlendMode::kMinus);
    target.canvas.noLine();
    target.canvas.fillColor(0, 0, 255, 255);
    target.canvas.rectangle(0, 0, 2, 2);
    // Minus takes blue 255 from 0 and stops at 0, so the pixel stays black; plus or plain blending
    // would have left it blue.
    EXPECT_EQ(target.at(0, 0), kOpaqueBlack);
}
