/*
 * Draws into a software canvas of 1000 × 1000 pixels and judges the result by reading pixels back,
 * or by comparing whole rows with a picture built from simpler calls. Drawing checks use a fresh
 * Surface, so clip, colours and blend mode don't leak from one test into the next. The standard
 * font and the tick source are shared by the whole program instead, so a test that changes them
 * has to put them back. Red is read at byte 2 of a pixel, green at byte 1.
 */
#include "DrawFixture.h"

#include "orvek/ParameterProperty.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/views/TickCount.h"

#include <array>

namespace {

using drawtest::Surface;
using Velmo::CColor;
using Velmo::CPoint;
using Velmo::CRect;

// With no frame given, the context makes its own canvas. Its size matters to the other tests too:
// Surface::rows copies 1000 pixels for each row.
TEST(DrawContext, WithoutFrameOwnsAThousandSquareSurface)
{
    Velmo::CDrawContext context(nullptr);
    ASSERT_NE(context.getCanvas(), nullptr);
    EXPECT_EQ(context.getCanvas()->width(), 1000u);
    EXPECT_EQ(context.getCanvas()->height(), 1000u);
    EXPECT_EQ(context.getClipRect(), CRect(0, 0, 1000, 1000));
    EXPECT_EQ(context.getFontSize(), 12.0);
}

TEST(DrawString, LeftAlignedTextStartsAtTheLeftEdgeCentredVertically)
{
    Surface s;
    s.context.drawString("Hxg", CRect(10, 10, 110, 30), true, Velmo::kLeftText);
    EXPECT_TRUE(s.inkIn(10, 10, 14, 29));
    EXPECT_FALSE(s.inkIn(0, 0, 10, 1000));
    EXPECT_FALSE(s.inkIn(0, 29, 1000, 1000)); // the box's bottom row is left out
    EXPECT_FALSE(s.inkIn(0, 0, 1000, 10));
    // Capitals of a 12 px face centred on y = 20 reach above 17 and below 23.
    EXPECT_TRUE(s.inkIn(10, 14, 20, 17));
    EXPECT_TRUE(s.inkIn(10, 23, 20, 27));
    EXPECT_EQ(s.context.getClipRect(), CRect(0, 0, 1000, 1000));
}

TEST(DrawString, ClipsToThePreviousClipAndRestoresItExactly)
{
    Surface s;
    // Fractions in the offset and in the clip edge matter here: a clip restored by way of local
    // coordinates could come back a rounding error off, and the exact comparison below would show
    // it.
    s.context.setOffset(CPoint(0.3, 0.7));
    s.context.setClipRect(CRect(0, 0, 30.1, 500));
    const CRect before = s.context.getSurfaceClip();
    s.context.drawString("WWWWWWWWWWWW", CRect(10, 10, 110, 30), true, Velmo::kLeftText);
    EXPECT_TRUE(s.inkIn(10, 10, 30, 30));
    EXPECT_FALSE(s.inkIn(32, 0, 1000, 1000));
    EXPECT_EQ(s.context.getSurfaceClip(), before);

    const CRect clipBefore = s.context.getSurfaceClip();
    // The box lies outside the clip, so there is nothing to draw, yet the clip has to come back on
    // this path too.
    s.context.drawString("x", CRect(700, 700, 720, 720)); // wholly clipped
    EXPECT_EQ(s.context.getSurfaceClip(), clipBefore);
    s.context.drawString(nullptr, CRect(10, 10, 110, 30));
}

TEST(DrawString, AlignmentsAnchorAtTheirEdges)
{
    struct Case {
        int32_t align;
        int inkFrom;
        int inkTo;
    };
    for (const Case& c : {Case{Velmo::kLeftText, 100, 140}, Case{Velmo::kCenterText, 130, 170},
                          Case{Velmo::kRightText, 160, 200}}) {
        Surface s;
        s.context.drawString("MMM", CRect(100, 100, 200, 120), true, c.align);
        EXPECT_TRUE(s.inkIn(c.inkFrom, 100, c.inkTo, 120)) << c.align;
        // For left text this range runs from 100 to 98 and is empty; for right text the next one,
        // 202 to 200, is. Centred text needs both: its ink must stay within 128 to 171.
        EXPECT_FALSE(s.inkIn(100, 100, c.inkFrom - 2, 120)) << c.align;
        EXPECT_FALSE(s.inkIn(c.inkTo + 2, 100, 200, 120)) << c.align;
    }
}

// Lines of the multi-line layout, drawn one by one into their boxes.
std::vector<uint8_t> linesAt(const std::vector<const char*>& lines, double top, const CRect& rect, double h)
{
    Surface s;
    s.context.setFont(Velmo::standardFont(), h);
    // A box is 2 px taller than the line step, so neighbours overlap: with top 20 and h 10 they
    // span 20 to 32 and 30 to 42.
    CRect box(rect.left, top, rect.right, top + h + 2);
    for (const char* line : lines) {
        // Only the copy is cut to rect, because box goes on as the running position.
        CRect clipped = box;
        clipped.bound(rect);
        s.context.drawString(line, clipped);
        box.offset(0, h);
    }
    return s.rows(120);
}

TEST(DrawMultiLineString, FittingLinesAreCentredAsABlock)
{
    const CRect rect(10, 10, 110, 50);
    Surface s;
    s.context.setFont(Velmo::standardFont(), 10.0);
    s.context.drawMultiLineString("Ab\nCd", rect);
    // Two lines of 10 px take 20 of the 40 px. Half of the rest goes above them, so the first
    // starts at 10 + 10 = 20.
    EXPECT_EQ(s.rows(120), linesAt({"Ab", "Cd"}, 20.0, rect, 10.0));
}

TEST(DrawMultiLineString, TooManyLinesStartAtTheTopAndStopAtTheBottom)
{
    const CRect rect(10, 10, 110, 40);
    Surface s;
    s.context.setFont(Velmo::standardFont(), 10.0);
    s.context.drawMultiLineString("A\nB\nC\nD\nE", rect);
    // Five lines need 50 px and the rectangle has 30, so they start at its top, at 10, 20 and 30.
    // The fourth would start at 40, the bottom edge, and is dropped.
    EXPECT_EQ(s.rows(120), linesAt({"A", "B", "C"}, 10.0, rect, 10.0));
}

TEST(DrawMultiLineString, ZeroFontHeightDrawsNothing)
{
    // Declared ahead of the Surface, so the font outlives the context that is told to use it.
    Velmo::CFontDesc flat(0.0);
    const void* data = nullptr;
    size_t length = 0;
    Velmo::standardFont()->getFontData(data, length);
    ASSERT_NE(data, nullptr);
    // The font gets real glyph data, so an empty result comes from the zero height and not from a
    // missing face.
    flat.setRegularFace(std::vector<uint8_t>(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length),
                        "flat.ttf");
    Surface s;
    s.context.setFont(&flat, 0.0);
    s.context.drawMultiLineString("A\nB", CRect(0, 0, 100, 100));
    EXPECT_FALSE(s.inkIn(0, 0, 100, 100));
}

TEST(Fonts, ASizeForOneCallNeverChangesTheSharedDescription)
{
    Surface s;
    s.context.setFont(Velmo::standardFont(), 8.0);
    EXPECT_EQ(s.context.getFontSize(), 8.0);
    EXPECT_EQ(Velmo::standardFont()->getSize(), 12.0);
    // Size 0 selects the description's own size, 12, and not the 8 of the call before.
    s.context.setFont(Velmo::standardFont(), 0.0);
    EXPECT_EQ(s.context.getFontSize(), 12.0);
    EXPECT_EQ(s.context.getCanvas()->fontHeight(), 12.0);
}

TEST(Fonts, StyleSelectsTheFace)
{
    Velmo::CFontDesc* font = Velmo::standardFont();
    const void* regular = nullptr;
    const void* bold = nullptr;
    size_t length = 0;
    for (int32_t style : {0, 2}) {
        font->setStyle(style);
        font->getFontData(regular, length);
        EXPECT_STREQ(font->getFontName(), "arial.ttf");
        EXPECT_GT(length, 1000u);
    }
    font->setStyle(1);
    font->getFontData(bold, length);
    EXPECT_STREQ(font->getFontName(), "arialbd.ttf");
    EXPECT_NE(bold, regular);
    // The font is shared, and other tests draw with it, so the regular style has to be put back.
    font->setStyle(0);

    Velmo::CFontDesc missingBold;
    missingBold.setRegularFace({1, 2, 3}, "r.ttf");
    missingBold.setBoldFace({}, "b.ttf");
    missingBold.setStyle(1);
    // Starts out non-null, so the null checked below must have been written by getFontData. An
    // empty bold face does not fall back to the regular one.
    const void* data = &length;
    missingBold.getFontData(data, length);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(Shapes, StyleColoursStayOnTheCanvas)
{
    Surface s;
    s.context.setFrameColor(Velmo::kColorWhite);
    s.context.drawRectangle(CRect(0, 0, 10, 10), Velmo::kDrawFilled);
    s.context.drawLine(CPoint(20, 20.5), CPoint(80, 20.5));
    // The filled rectangle changed the colour the canvas draws lines with, so the white set before
    // it no longer applies. The frame colour has to be set again after a filled shape.
    EXPECT_FALSE(s.inkIn(20, 15, 80, 25));
    s.context.setFrameColor(Velmo::kColorWhite);
    s.context.drawLine(CPoint(20, 20.5), CPoint(80, 20.5));
    EXPECT_TRUE(s.inkIn(20, 15, 80, 25));
}

TEST(Shapes, ArcFromHalfwayRoundIsTheUpperHalf)
{
    Surface s;
    s.context.drawArc(CRect(100, 100, 200, 200), 180.0f, 180.0f, Velmo::kDrawStroked);
    EXPECT_TRUE(s.inkIn(140, 98, 160, 102));
    EXPECT_FALSE(s.inkIn(90, 152, 210, 210));
}

TEST(Shapes, BlendModeFourAdds)
{
    // Alpha 128 is about one half. Normal blending over black gives a red of about 100, then 150;
    // adding gives 100, then 200. The limits 160 and 195 separate the two.
    const CColor half{200, 0, 0, 128};
    std::array<int, 2> red{};
    for (int additive = 0; additive < 2; ++additive) {
        Surface s;
        s.context.setBlendMode(additive ? Velmo::kBlendAdditive : Velmo::kBlendNormal);
        s.context.setFillColor(half);
        s.context.drawRectangle(CRect(0, 0, 10, 10), Velmo::kDrawFilled);
        s.context.drawRectangle(CRect(0, 0, 10, 10), Velmo::kDrawFilled);
        red[additive] = s.pixel(5, 5)[2];
    }
    EXPECT_GE(red[1], 195);
    EXPECT_LT(red[0], 160);
}

// The needle's midpoint for values 0, 0.5 and 1 on a 20 px dial at (0, 0).
struct DialCase {
    float value;
    int x;
    int y;
};
// The spots mirror about x = 10: pixel 6 covers 6 to 7, whose mirror image is 13 to 14, hence 13
// and not 14.
constexpr std::array<DialCase, 3> kDialCases{{{0.0f, 6, 13}, {0.5f, 10, 5}, {1.0f, 13, 13}}};

TEST(MiniDial, NeedlePointsDownLeftUpAndDownRight)
{
    Orvek::ParameterProperty parameter;
    for (const DialCase& c : kDialCases) {
        parameter.setNormalizedValue(c.value);
        Surface s;
        Velmo::drawMiniDial(CRect(0, 0, 20, 20), &s.context, &parameter, true);
        for (const DialCase& other : kDialCases) {
            // Every spot is tested for every value, so the needle must show at its own place and
            // be gone from the other two.
            const bool lit = s.ink(other.x, other.y) > 60;
            EXPECT_EQ(lit, other.value == c.value) << c.value << " at " << other.x << "," << other.y;
        }
        EXPECT_EQ(s.context.getLineWidth(), 1.0);
    }
    Surface none;
    Velmo::drawMiniDial(CRect(0, 0, 20, 20), &none.context, nullptr, false);
    EXPECT_FALSE(none.inkIn(0, 0, 22, 22));
}

TEST(MiniDial, OnOffParameterIsASwitchBox)
{
    Orvek::ParameterProperty parameter;
    parameter.setUnitKind(8);
    for (float value : {0.0f, 1.0f}) {
        parameter.setNormalizedValue(value);
        Surface s;
        Velmo::drawMiniDial(CRect(0, 0, 20, 20), &s.context, &parameter, false);
        // The middle is filled from 0.5 up, while the outline at the left edge must show in both
        // positions.
        EXPECT_EQ(s.ink(10, 10) > 0, value >= 0.5f) << value;
        EXPECT_TRUE(s.inkIn(0, 9, 1, 11)) << value;
    }
}

uint32_t manualNow = 0;
uint32_t manualTicks() noexcept
{
    return manualNow;
}

TEST(ColorRoutines, MixFlattenAndElapsedTime)
{
    CColor out;
    const CColor from{0, 100, 200, 255};
    const CColor to{255, 0, 100, 55};
    EXPECT_EQ(Velmo::mixColors(out, from, to, 2.0f), to);
    EXPECT_EQ(Velmo::mixColors(out, from, to, -1.0f), from);
    // Halfway from 0 to 255 is 127.5, cut to 127. Alpha is mixed as well: 255 to 55 gives 155.
    EXPECT_EQ(Velmo::mixColors(out, from, to, 0.5f), (CColor{127, 50, 150, 155}));
    // Alpha 51 is 51 / 255 = 0.2, so 200 becomes 40, and the result is opaque.
    EXPECT_EQ(Velmo::flattenColor(out, CColor{200, 100, 50, 51}), (CColor{40, 20, 10, 255}));

    Velmo::setTickSource(&manualTicks);
    manualNow = 0xFFFFFFF0u;
    uint32_t last = manualNow;
    manualNow += 0x20; // wraps
    // The counter went from 0xFFFFFFF0 to 0x10; unsigned subtraction still gives 32 ticks.
    EXPECT_FLOAT_EQ(Velmo::elapsedFrames(&last), 32.0f / 60.0f);
    manualNow += 1000;
    EXPECT_FLOAT_EQ(Velmo::elapsedFraction(&last, 2.0f), 1.0f);
    EXPECT_EQ(last, manualNow);
    Velmo::setTickSource(nullptr);

    CRect current(0, 0, 10, 10);
    // The left edge goes halfway from 0 to 10, to 5. The top has only 0.5 to go and lands on its
    // target at once instead of at 0.25.
    Velmo::approachRect(&current, CRect(10, 0.5, 20, 10), 0.5f);
    EXPECT_EQ(current, CRect(5, 0.5, 15, 10));
}

} // namespace

namespace {

// What copyPixels took for a rectangle goes back there, inside the clip only; a rectangle
// off the surface takes nothing.
TEST(DrawContextPixels, CopiedPixelsPasteBackInsideTheClip)
{
    Surface s;
    s.context.setFillColor(CColor{200, 10, 10, 255});
    // The bar is off centre in the copied rectangle, so a copy pasted upside down would put it at
    // rows 40 to 60, where a check below expects black.
    s.context.drawRectangle(CRect(20, 20, 60, 40), Velmo::kDrawFilled); // upper half only
    const std::vector<uint8_t> drawn = s.rows(80);

    Velmo::CMemoryBitmap saved;
    ASSERT_TRUE(s.context.copyPixels(CRect(10, 10, 70, 70), saved));
    EXPECT_EQ(saved.width(), 60);
    EXPECT_EQ(saved.height(), 60);
    // A failed copy must leave saved as it was, since it is pasted next.
    EXPECT_FALSE(s.context.copyPixels(CRect(2000, 2000, 2100, 2100), saved));

    // Over-painted, then put back whole.
    s.context.setFillColor(CColor{10, 200, 10, 255});
    s.context.drawRectangle(CRect(0, 0, 80, 80), Velmo::kDrawFilled);
    s.context.pastePixels(saved, CRect(10, 10, 70, 70));
    EXPECT_FALSE(s.inkIn(10, 10, 20, 20)) << "the black around the bar came back";
    EXPECT_FALSE(s.inkIn(20, 42, 60, 70)) << "rows in their order";
    EXPECT_TRUE(std::equal(s.pixel(40, 30), s.pixel(40, 30) + 4, &drawn[(30 * 1000 + 40) * 4]));
    EXPECT_GT(s.ink(40, 30), 100);
    EXPECT_EQ(s.pixel(5, 5)[1], 200) << "outside the rectangle nothing changed";

    // Put back inside a narrower clip: what lies outside it keeps the new paint.
    s.context.setFillColor(CColor{10, 200, 10, 255});
    s.context.drawRectangle(CRect(0, 0, 80, 80), Velmo::kDrawFilled);
    s.context.setClipRect(CRect(10, 10, 40, 70));
    s.context.pastePixels(saved, CRect(10, 10, 70, 70));
    s.context.resetClipRect();
    EXPECT_FALSE(s.inkIn(10, 10, 20, 20));
    EXPECT_EQ(s.pixel(50, 15)[1], 200) << "beyond the clip";
    // A bitmap of another size is not pasted.
    Velmo::CMemoryBitmap other;
    ASSERT_TRUE(other.create(5, 5));
    // The clip is open again by now, so only the size mismatch keeps this pixel green.
    s.context.pastePixels(other, CRect(10, 10, 70, 70));
    EXPECT_EQ(s.pixel(50, 15)[1], 200);
}

} // namespace
