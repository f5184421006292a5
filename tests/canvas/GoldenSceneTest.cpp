#include "CanvasFixture.h"

#include "tests/support/Golden.h"

#include <numbers>

using namespace canvastest;

namespace {

constexpr unsigned kWidth = 96;
constexpr unsigned kHeight = 64;

// A small opaque test card: four coloured quadrants with a light frame.
Pixels testCard()
{
    Pixels card(8, 8, kOpaqueWhite);
    for (unsigned y = 1; y < 7; ++y) {
        for (unsigned x = 1; x < 7; ++x) {
            const bool right = x >= 4;
            const bool lower = y >= 4;
            card.set(x, y, {static_cast<uint8_t>(right ? 220 : 30), static_cast<uint8_t>(lower ? 200 : 40),
                            static_cast<uint8_t>(right == lower ? 210 : 20), 255});
        }
    }
    card.set(3, 3, {0, 0, 0, 128});  // half transparent, premultiplied black
    return card;
}

::testing::AssertionResult matches(const char* name, CanvasOn& scene)
{
    return zxtest::matchesGolden(std::string("canvas/") + name, scene.pixels.memory(), kWidth, kHeight,
                                 scene.pixels.stride());
}

} // namespace

TEST(CanvasGolden, ShapesStrokesAndGradients)
{
    CanvasOn scene(kWidth, kHeight, {40, 32, 24, 255});
    VelmoCanvas& c = scene.canvas;
    c.lineWidth(2.0);
    c.fillColor(200, 60, 40, 255);
    c.lineColor(250, 240, 220, 255);
    c.rectangle(4.5, 4.5, 28.5, 24.5);
    c.fillColor(60, 160, 220, 200);
    c.roundedRectCorners(34, 4, 62, 26, 0, 4, 10, 2);
    c.lineWidth(1.0);
    c.fillGradient(66, 0, 92, 0, agg::rgba8(255, 220, 0, 255), agg::rgba8(0, 80, 255, 255), 0.7);
    c.ellipse(79, 15, 13, 10);
    c.fillGradient3(4, 30, 4, 60, agg::rgba8(0, 0, 0, 255), agg::rgba8(255, 255, 255, 255),
                    agg::rgba8(0, 0, 0, 255));
    c.noLine();
    c.rectangle(4, 30, 20, 60);
    c.noFill();
    c.lineColor(120, 255, 120, 255);
    c.lineWidth(3.0);
    c.arc(40, 46, 14, 12, 0.25 * std::numbers::pi, 1.25 * std::numbers::pi);
    c.lineWidth(1.0);
    c.line(24, 60.5, 92, 34.5);
    EXPECT_TRUE(matches("shapes", scene));
}

TEST(CanvasGolden, AdditiveOverlapsInAClippedRegion)
{
    CanvasOn scene(kWidth, kHeight, kOpaqueBlack);
    VelmoCanvas& c = scene.canvas;
    c.clipBox(10.5, 6, 86, 58.5);
    c.blendMode(BlendMode::kPlus);
    c.noLine();
    c.fillColor(180, 0, 0, 255);
    c.ellipse(36, 26, 22, 22);
    c.fillColor(0, 180, 0, 255);
    c.ellipse(60, 26, 22, 22);
    c.fillColor(0, 0, 180, 255);
    c.ellipse(48, 44, 22, 22);
    c.blendMode(BlendMode::kPlainAlpha);
    c.masterAlpha(0.5);
    c.lineColor(255, 255, 255, 255);
    c.lineWidth(4.0);
    c.line(0, 0, kWidth, kHeight);
    EXPECT_TRUE(matches("additive-clipped", scene));
}

TEST(CanvasGolden, ImagesScaledMirroredBlendedCopiedAndBlurred)
{
    Pixels card = testCard();
    CanvasOn scene(kWidth, kHeight, {90, 90, 90, 255});
    VelmoCanvas& c = scene.canvas;
    c.imageBlendMode(BlendMode::kDst);
    c.imageBlendColor(agg::rgba8(0, 0, 0, 255));
    c.transformImage(card.buffer(), 0, 0, 8, 8, 2, 2, 10, 10);      // natural size
    c.transformImage(card.buffer(), 0, 0, 8, 8, 14, 2, 30, 18);     // x2 bilinear
    c.transformImage(card.buffer(), 0, 0, 8, 8, 50, 2, 34, 18);     // mirrored
    c.transformImage(card.buffer(), 0, 0, 8, 8, 54, 2, 93.5, 30);   // stretched, fractional edge
    c.blendImage(card.buffer(), 2, 24, 127);                          // half alpha
    c.blendImage(card.buffer(), 2, 2, 5, 5, 14.0, 24.0, 255);         // a rectangle of it
    c.copyImage(card.buffer(), 0, 0, 7, 7, 22.0, 24.0);
    c.transformImage(card.buffer(), 0, 0, 8, 8, 2, 36, 34, 62);
    c.blur(18, 36, 33, 61, 3, 3);
    c.fillColor(255, 255, 255, 255);
    c.noLine();
    c.rectangle(40, 36, 56, 62);
    c.blur(36, 32, 60, 63, 5, 5);
    EXPECT_TRUE(matches("images", scene));
}
