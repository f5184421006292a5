/*
 * Checks gradient fills at two levels: the 256-entry colour table that GradientRamp builds, and
 * the pixels VelmoCanvas draws from such a gradient. The table tests fill a ramp directly and look
 * for the entries where its colour changes, so a rounding difference shows as a shifted index. The
 * canvas tests set a gradient, draw a rectangle and read single pixels back. Colours go in as
 * agg::rgba8 and come out as Bgra bytes, so kRed reads back as {0, 0, 255, 255}.
 */
#include "CanvasFixture.h"

#include "canvas/GradientRamp.h"

#include <limits>

using namespace canvastest;

namespace {

const agg::rgba8 kRed(255, 0, 0, 255);
const agg::rgba8 kBlue(0, 0, 255, 255);
const agg::rgba8 kBlack(0, 0, 0, 255);
const agg::rgba8 kWhite(255, 255, 255, 255);

bool same(const agg::rgba8& a, const agg::rgba8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Index of the first entry that differs from entry 0, and of the first equal to the last.
struct Extent {
    // Stays -1 when the whole ramp is one colour.
    int firstChange;
    int firstEnd;
};

// firstEnd is found for every ramp, since entry 255 equals itself. It is the first match, not the
// start of the last run: a black, white, black ramp would give 0.
Extent extentOf(const GradientRamp::Colors& ramp)
{
    Extent e{-1, -1};
    for (int i = 0; i < 256; ++i) {
        if (e.firstChange < 0 && !same(ramp[i], ramp[0])) {
            e.firstChange = i;
        }
        if (e.firstEnd < 0 && same(ramp[i], ramp[255])) {
            e.firstEnd = i;
        }
    }
    return e;
}

} // namespace

TEST(GradientRamp, InterpolationFloorsNegativeSteps)
{
    const agg::rgba8 a(200, 0, 10, 255);
    const agg::rgba8 b(0, 255, 11, 0);
    const agg::rgba8 mid = GradientRamp::interpolate(a, b, 1);
    EXPECT_EQ(mid.r, 199);  // 200 + floor(-200 / 256)
    // 0 + floor(255 / 256): a rising channel waits for a whole unit, while a falling one drops at
    // the first step.
    EXPECT_EQ(mid.g, 0);
    EXPECT_EQ(mid.b, 10);
    EXPECT_TRUE(same(GradientRamp::interpolate(a, b, 0), a));
    EXPECT_TRUE(same(GradientRamp::interpolate(a, b, 256), b));
}

// Black to white: an entry changes once ik reaches 2 (255 * ik / 256 >= 1).
TEST(GradientRamp, ProfileSetsWhereTheBlendStartsAndEnds)
{
    struct Case {
        double profile;
        int firstChange;  // first entry that is no longer c1
        int firstEnd;     // first entry equal to c2
    };
    // The starts and ends noted here fit 128 minus and plus trunc(127 * profile): 0.7 gives 88, so
    // 40 and 216. ik then grows by 256 / 176 = 1.45 per entry; entry 41 rounds to 1 and stays
    // black, entry 42 rounds to 3 and changes.
    const Case cases[] = {
        {1.0, 3, 255},    // start 1, end 255
        {0.7, 42, 216},   // start 40, end 216
        {0.0, 129, 129},  // hard edge: 0 .. 128 c1, 129 .. 255 c2
        {5.0, 3, 255},    // kept to 1.0
    };
    for (const Case& c : cases) {
        GradientRamp::Colors ramp;
        GradientRamp::fillTwoColours(ramp, kBlack, kWhite, c.profile);
        const Extent e = extentOf(ramp);
        EXPECT_EQ(e.firstChange, c.firstChange) << c.profile;
        EXPECT_EQ(e.firstEnd, c.firstEnd) << c.profile;
        EXPECT_TRUE(same(ramp[0], kBlack));
        EXPECT_TRUE(same(ramp[255], kWhite));
    }
}

TEST(GradientRamp, ProfileBelowMinusOneStaysInsideTheTable)
{
    for (double profile : {-1.0, -5.0}) {
        GradientRamp::Colors ramp;
        GradientRamp::fillTwoColours(ramp, kBlack, kWhite, profile);
        for (const auto& entry : ramp) {
            // Entry 255 is checked too, so the second colour must not appear even at the very end.
            EXPECT_TRUE(same(entry, kBlack)) << profile;
        }
    }
}

TEST(GradientRamp, ThreeColoursMeetInTheMiddle)
{
    GradientRamp::Colors ramp;
    GradientRamp::fillThreeColours(ramp, kBlack, kWhite, kBlack);
    EXPECT_TRUE(same(ramp[0], kBlack));
    EXPECT_TRUE(same(ramp[127], kWhite));
    EXPECT_TRUE(same(ramp[128], kWhite));
    EXPECT_TRUE(same(ramp[255], kBlack));
    EXPECT_EQ(ramp[64].r, 128);  // ik = trunc(64 / 127 * 256 + 0.5) = 129, 255 * 129 / 256
}

TEST(CanvasGradient, MasterAlphaScalesEveryRampEntryOnce)
{
    CanvasOn target(4, 4);
    target.canvas.masterAlpha(0.5);
    target.canvas.fillGradient3(0, 0, 4, 0, kRed, kWhite, kBlue);
    for (const auto& entry : target.canvas.fillGradientColors()) {
        // 255 * 0.5 = 127.5, cut to 127. Applying the master alpha twice would give 63.
        EXPECT_EQ(entry.a, 127);
    }
    EXPECT_EQ(target.canvas.fillColor().a, 255);
    EXPECT_EQ(target.canvas.fillGradientFlag(), 1);
    // The length of the vector from (0, 0) to (4, 0).
    EXPECT_EQ(target.canvas.fillGradientD2(), 4.0);
}

TEST(CanvasGradient, FillsAreConstantOutsideTheVector)
{
    CanvasOn target(160, 4);
    target.canvas.clipBox(0, 0, 160, 4);
    target.canvas.fillGradient(10, 0, 110, 0, kRed, kBlue, 1.0);
    target.canvas.noLine();
    target.canvas.rectangle(-40, 0, 200, 4);
    EXPECT_EQ(target.at(0, 1), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(target.at(9, 1), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(target.at(111, 1), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(target.at(159, 1), (Bgra{255, 0, 0, 255}));
    int previousBlue = -1;
    for (unsigned x = 10; x <= 110; ++x) {
        const Bgra p = target.at(x, 1);
        EXPECT_GE(p[0], previousBlue) << x;
        // Halfway, at k = 128, red is 255 + floor(-127.5) = 127 and blue is floor(127.5) = 127,
        // which makes 254.
        EXPECT_GE(p[0] + p[2], 254) << x;  // both channels floor their share
        previousBlue = p[0];
    }
}

TEST(CanvasGradient, VerticalVectorGivesHorizontalBands)
{
    CanvasOn target(8, 32);
    target.canvas.fillGradient(4, 0, 4, 32, kBlack, kWhite, 1.0);
    target.canvas.noLine();
    target.canvas.rectangle(0, 0, 8, 32);
    for (unsigned y = 0; y < 32; ++y) {
        for (unsigned x = 1; x < 8; ++x) {
            EXPECT_EQ(target.at(x, y), target.at(0, y));
        }
    }
    // Equal rows alone would also pass for a flat or upside-down fill; this fixes the direction.
    EXPECT_LT(target.at(0, 2)[0], target.at(0, 29)[0]);
}

TEST(CanvasGradient, ZeroLengthVectorIsAHardEdge)
{
    CanvasOn target(20, 2);
    target.canvas.fillGradient(10, 0, 10, 0, kRed, kBlue, 1.0);
    target.canvas.noLine();
    target.canvas.rectangle(0, 0, 20, 2);
    EXPECT_EQ(target.at(5, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(target.at(15, 0), (Bgra{255, 0, 0, 255}));
}

TEST(CanvasGradient, SolidFillColourEndsTheGradient)
{
    CanvasOn target(8, 2);
    target.canvas.noFill();
    // Both ends are red, so the pixel check below does not depend on where in the ramp it falls.
    target.canvas.fillGradient(0, 0, 8, 0, kRed, kRed, 1.0);
    target.canvas.noLine();
    target.canvas.rectangle(0, 0, 4, 2);  // drawn although noFill came first
    target.canvas.fillColor(0, 255, 0, 255);
    EXPECT_EQ(target.canvas.fillGradientFlag(), 0);
    target.canvas.rectangle(4, 0, 8, 2);
    EXPECT_EQ(target.at(1, 1), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(target.at(6, 1), (Bgra{0, 255, 0, 255}));
}

TEST(CanvasGradient, NonFiniteVectorIsRefused)
{
    VelmoCanvas canvas;
    canvas.fillGradient(0, 0, std::numeric_limits<double>::infinity(), 0, kRed, kBlue, 1.0);
    EXPECT_EQ(canvas.fillGradientFlag(), 0);
    // The infinite length must not be stored either, so a refused call leaves no half-set gradient
    // behind.
    EXPECT_EQ(canvas.fillGradientD2(), 100.0);
}
