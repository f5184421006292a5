/*
 * Checks text measuring and drawing by selecting a face, drawing into a 120 x 60 buffer and
 * looking at the bounding box of the coloured pixels. Most tests pass through selectFont and then
 * drawn, which clears the buffer, sets the alignment, draws and returns the ink box. Font,
 * colours, clip box and alignment stay on the canvas between calls within one test, so direct
 * calls to canvas.text set the alignment first.
 */
#include "canvas/VelmoCanvas.h"
#include "canvas/font/FontEngine.h"

#include "tests/canvas_font/TestFonts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMono = 0, kGray = 1, kLcd = 2, kOutline = 3;

struct Ink {
    // The extremes are swapped so that the first pixel found replaces all four; if none is found,
    // left stays above right and empty() holds. All bounds are inclusive.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

// A small white-on-black canvas with the regular face selected.
class CanvasTextTest : public ::testing::Test {
protected:
    static constexpr unsigned kWidth = 120;
    static constexpr unsigned kHeight = 60;

    CanvasTextTest() : pixels(kWidth * kHeight * 4, 0)
    {
        canvas.attach(pixels.data(), kWidth, kHeight, static_cast<int>(kWidth * 4));
    }

    void selectFont(int32_t cacheType, double height = 12.0, double angle = 0.0)
    {
        const auto& font = testfonts::regular();
        canvas.font("arial.ttf", font.data(), testfonts::sizeOf(font), height, cacheType, angle);
    }

    void clear() { std::fill(pixels.begin(), pixels.end(), uint8_t{0}); }

    // Four bytes a pixel in the order blue, green, red, alpha: (3, 2) starts at (2 * 120 + 3) * 4
    // = 972.
    const uint8_t* pixel(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4]; }

    // Pixels where any colour byte changed.
    Ink ink() const
    {
        Ink box;
        for (int y = 0; y < static_cast<int>(kHeight); ++y)
            for (int x = 0; x < static_cast<int>(kWidth); ++x) {
                const uint8_t* p = pixel(x, y);
                // Alpha is left out, so opaque black would not count as ink.
                if (p[0] || p[1] || p[2]) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        return box;
    }

    Ink drawn(double x, double y, const char* text, int alignX = 0, int alignY = 0)
    {
        clear();
        canvas.textAlignment(alignX, alignY);
        canvas.text(x, y, text);
        return ink();
    }

    // Declared before the canvas, so the buffer outlives the canvas attached to it.
    std::vector<uint8_t> pixels;
    VelmoCanvas canvas;
};

TEST_F(CanvasTextTest, WidthIsTheSumOfTheAdvances)
{
    selectFont(kGray);
    const double h = canvas.textWidth("H");
    EXPECT_GT(h, 5.0);
    EXPECT_DOUBLE_EQ(canvas.textWidth("HHH"), 3.0 * h);
    // A space adds its own advance to the width although it leaves no ink.
    EXPECT_DOUBLE_EQ(canvas.textWidth("H H"), 2.0 * h + canvas.textWidth(" "));
    EXPECT_EQ(canvas.textWidth(""), 0.0);
    EXPECT_EQ(canvas.textWidth(nullptr), 0.0);
}

TEST_F(CanvasTextTest, LcdWidthDividesTheStretchedAdvancesBy15)
{
    selectFont(kLcd);
    FontEngine& engine = canvas.fontEngine();
    // The engine must prepare the glyph first, because advanceX reports on a prepared glyph.
    ASSERT_TRUE(engine.prepareGlyph('H'));
    const double stretched = engine.advanceX();
    // In this mode the advance is stretched horizontally, and textWidth brings it back to pixels:
    // a stretched 135 would count as 9.
    EXPECT_NEAR(canvas.textWidth("HH"), 2.0 * stretched / 15.0, 1e-5);
}

TEST_F(CanvasTextTest, OutlineWidthIsInGlyphUnits)
{
    selectFont(kOutline);
    // The H advances 1479 of 2048 units, about 8.67 at 12 px; the tolerance also admits an advance
    // rounded to 9.
    EXPECT_NEAR(canvas.textWidth("H"), 12.0 * 1479.0 / 2048.0, 0.6);
}

TEST_F(CanvasTextTest, NoFaceMeasuresZeroAndDrawsNothing)
{
    EXPECT_EQ(canvas.textWidth("Hello"), 0.0);
    EXPECT_TRUE(drawn(10, 30, "Hello").empty());

    const std::vector<uint8_t> junk(100, 7);
    selectFont(kGray);
    EXPECT_GT(canvas.textWidth("Hello"), 0.0);
    // A face that fails to open replaces the working one: the canvas does not fall back to the
    // earlier font.
    canvas.font("broken", junk.data(), 100, 12.0, kGray, 0.0);
    EXPECT_EQ(canvas.textWidth("Hello"), 0.0);
    EXPECT_TRUE(drawn(10, 30, "Hello").empty());
}

TEST_F(CanvasTextTest, EmptyTextDrawsNothing)
{
    selectFont(kGray);
    EXPECT_TRUE(drawn(10, 30, "").empty());
    EXPECT_TRUE(drawn(10, 30, "   ").empty());
}

TEST_F(CanvasTextTest, CharactersWithoutGlyphsAreSkipped)
{
    selectFont(kGray);
    // A lead byte cut short by the end yields nothing; the letters keep their places.
    EXPECT_DOUBLE_EQ(canvas.textWidth("H\xE2\x82"), canvas.textWidth("H"));
}

TEST_F(CanvasTextTest, CodePointsAboveFFFFKeepTheirOwnGlyphs)
{
    selectFont(kGray);
    FontEngine& engine = canvas.fontEngine();
    // U+10041 and U+10042 share their low 16 bits with A and B; this face lacks them.
    ASSERT_TRUE(engine.prepareGlyph(0x10041));
    const double missing = engine.advanceX();
    const double a = canvas.textWidth("A");
    // If A and the missing glyph were equally wide, the comparisons below could not tell them
    // apart.
    ASSERT_NE(a, missing);
    EXPECT_NEAR(canvas.textWidth("\xF0\x90\x81\x81"), missing, 1e-5);

    // Both orders are tried: A is measured before U+10041, but B only after U+10042. A glyph cache
    // keyed by the low 16 bits would hand out the wrong width in one or the other.
    EXPECT_NEAR(canvas.textWidth("\xF0\x90\x81\x82"), missing, 1e-5);
    EXPECT_NE(canvas.textWidth("B"), missing);
    EXPECT_NEAR(canvas.textWidth("A"), a, 1e-12);
}

TEST_F(CanvasTextTest, AstralGlyphsAreDrawn)
{
    selectFont(kGray);
    // The bytes encode U+1F600. Only the presence of ink is asserted, not which shape is drawn.
    EXPECT_FALSE(drawn(10, 30, "\xF0\x9F\x98\x80").empty());
}

struct Anchor {
    int alignX;
    int alignY;
};

class CanvasTextAnchorTest : public CanvasTextTest, public ::testing::WithParamInterface<int> {};

// In every mode the ink moves with the anchor by the rounded offsets: horizontally by the
// width (all or half), vertically by the cap height (all or half), the text hanging below
// a top anchor on the screen.
TEST_P(CanvasTextAnchorTest, InkFollowsTheNineAnchors)
{
    const int32_t mode = GetParam();
    selectFont(mode);
    const double x = 60.0, y = 30.0;
    const Ink reference = drawn(x, y, "H", 0, 0);
    ASSERT_FALSE(reference.empty());
    const double width = canvas.textWidth("H");
    const double capHeight = 9.0; // Liberation Sans at 12 px, hinted

    for (const Anchor a : std::vector<Anchor>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) {
        SCOPED_TRACE(::testing::Message() << "align " << a.alignX << "," << a.alignY);
        // Alignment 1 moves the text left by its whole width and 2 by half: a width of 9 gives -9
        // or -4.5.
        const double dx = a.alignX == 1 ? -width : a.alignX == 2 ? -width / 2.0 : 0.0;
        // Positive is downwards: 1 lowers the text by the cap height of 9, 2 by 4.5.
        const double dy = a.alignY == 1 ? capHeight : a.alignY == 2 ? capHeight / 2.0 : 0.0;
        const Ink box = drawn(x, y, "H", a.alignX, a.alignY);
        // The 0.5 added below allows for rounding an offset such as 4.5 either way. The modes
        // other than mono get one pixel more, as soft edges may add or lose a faint column or row.
        const double tolerance = mode == kMono ? 0.0 : 1.0;
        EXPECT_NEAR(box.left - reference.left, dx, 0.5 + tolerance);
        EXPECT_NEAR(box.top - reference.top, dy, 0.5 + tolerance);
        EXPECT_NEAR(box.right - box.left, reference.right - reference.left, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CanvasTextAnchorTest, ::testing::Values(kMono, kGray, kLcd, kOutline));

TEST_F(CanvasTextTest, TopAnchorPutsTheCapitalTopAtY)
{
    selectFont(kMono);
    const Ink box = drawn(20, 20, "H", 0, 1);
    // Rows 20 to 28 are the nine rows of the capital. With the baseline at y = 20 the last inked
    // row is 19, because the baseline is the upper edge of row 20.
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.bottom, 28);
    const Ink baseline = drawn(20, 20, "H", 0, 0);
    EXPECT_EQ(baseline.bottom, 19);
}

TEST_F(CanvasTextTest, RoundOffTruncatesTowardZeroBeforeTheExtraOffset)
{
    selectFont(kMono);
    canvas.textAlignment(0, 0);
    const Ink whole = drawn(20.0, 30.0, "H");
    clear();
    // 20.7 becomes 20 and then 23 with the offset; 30.9 becomes 30, where rounding to the nearest
    // would give 31 and move the top.
    canvas.text(20.7, 30.9, "H", true, 3.0, 0.0);
    const Ink rounded = ink();
    EXPECT_EQ(rounded.left, whole.left + 3);
    EXPECT_EQ(rounded.top, whole.top);
}

TEST_F(CanvasTextTest, NegativeStartTruncatesTowardZero)
{
    selectFont(kMono);
    canvas.textAlignment(0, 0);
    const Ink reference = drawn(10.0, 30.0, "HH");
    clear();
    // -2.7 becomes -2.0, then 12 is added: the same as a start at 10.
    canvas.text(-2.7, 30.0, "HH", true, 12.0, 0.0);
    // Flooring would give -3 + 12 = 9, and truncating after the addition 9.3, also 9; only
    // truncation toward zero before the addition gives 10.
    EXPECT_EQ(ink().left, reference.left);
}

TEST_F(CanvasTextTest, OutlineTextTurnsOnlyForPositiveAngles)
{
    selectFont(kOutline, 12.0, -0.5);
    const Ink flat = drawn(40, 30, "HHHH");
    selectFont(kOutline, 12.0, 0.5);
    const Ink turned = drawn(40, 30, "HHHH");
    selectFont(kOutline, 12.0, 0.0);
    EXPECT_EQ(flat.top, drawn(40, 30, "HHHH").top);
    // Four letters are about 35 pixels wide; turned by 0.5 radians they rise by about 35 * 0.48 =
    // 17 rows, well over the 8 asked for. The negative angle must match the unturned text.
    EXPECT_GT(turned.bottom - turned.top, flat.bottom - flat.top + 8);
}

TEST_F(CanvasTextTest, LcdTextBlendsEachSubpixelWithItsOwnChannel)
{
    selectFont(kLcd);
    canvas.fillColor(255, 0, 0, 255);
    drawn(20, 30, "H");
    // Red text on black: only red bytes may change, alpha bytes never do.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i + 0], 0) << i;
        EXPECT_EQ(pixels[i + 1], 0) << i;
        EXPECT_EQ(pixels[i + 3], 0) << i;
    }
    EXPECT_FALSE(ink().empty());
}

TEST_F(CanvasTextTest, LcdTextReachesTheLastColumnOfTheClipBox)
{
    selectFont(kLcd);
    canvas.clipBox(0, 0, 30, kHeight);
    const Ink box = drawn(24, 30, "HHH");
    // The text starts at 24 and runs well past 30, so the clip box cuts it; its right bound is
    // inclusive and column 30 must still receive ink.
    EXPECT_EQ(box.right, 30);
}

TEST_F(CanvasTextTest, TransparentFillDrawsNothing)
{
    for (const int32_t mode : {kMono, kGray, kLcd}) {
        selectFont(mode);
        canvas.fillColor(255, 255, 255, 0);
        EXPECT_TRUE(drawn(20, 30, "H").empty()) << mode;
    }
}

TEST_F(CanvasTextTest, CacheTypeOutsideTheFourDrawsMono)
{
    selectFont(9);
    const Ink odd = drawn(20, 30, "H");
    selectFont(kMono);
    const Ink mono = drawn(20, 30, "H");
    EXPECT_EQ(odd.left, mono.left);
    EXPECT_EQ(odd.top, mono.top);
    EXPECT_EQ(odd.right, mono.right);
}

TEST_F(CanvasTextTest, GradientGrayTextFollowsTheGradient)
{
    selectFont(kGray, 20.0);
    // The gradient runs across the full width of the canvas, and nine letters at 20 px reach from
    // near its left end past its right edge, so the ink shows both ends of it.
    canvas.fillGradient(0, 0, kWidth, 0, agg::rgba8(255, 0, 0, 255), agg::rgba8(0, 0, 255, 255), 1.0);
    drawn(4, 40, "HHHHHHHHH");
    const Ink box = ink();
    ASSERT_FALSE(box.empty());
    // Left ink is red-dominant, right ink blue-dominant.
    int leftRed = 0, rightBlue = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        // Byte 2 is red and byte 0 blue. Sampling two columns in avoids the faint edge, and
        // summing over the rows keeps single rows from deciding the result.
        leftRed += pixel(box.left + 2, y)[2] - pixel(box.left + 2, y)[0];
        rightBlue += pixel(box.right - 2, y)[0] - pixel(box.right - 2, y)[2];
    }
    EXPECT_GT(leftRed, 0);
    EXPECT_GT(rightBlue, 0);
}

} // namespace
