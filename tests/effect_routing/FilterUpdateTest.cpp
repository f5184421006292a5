/*
 * Checks how the filter cut-offs are modulated by the LFO, glided from block to block and turned
 * into a resonance peak. The first tests call the effect's calculations directly through
 * CZentraRoutingProbe, with filters and smoothing state that they own. The later ones set
 * parameters on a whole effect, reset it, run blocks and read the same quantities back through the
 * probe.
 */
#include "tests/effect_routing/RoutingProbe.h"

#include <cmath>
#include <limits>

namespace routingtest {
namespace {

using namespace ZentraParameter;

// The product of LFO and depth sets the factor: each whole unit up multiplies by 3, each one down
// divides by 4, so -2 gives 1000 / 16 = 62.5. Between whole units the factor is linear: 0.25 gives
// 1 + 2 * 0.25 = 1.5, and 1.5 gives 3 * 2 = 6 rather than 3 to the power 1.5.
TEST(LfoMod, OneUnitOfDepthTriplesOrQuarters)
{
    const struct {
        float lfo;
        float depth;
        float expected;
    } cases[] = {
        {1.0f, 1.0f, 3000.0f},  {1.0f, -1.0f, 250.0f},  {-1.0f, 1.0f, 250.0f}, {-1.0f, -1.0f, 3000.0f},
        {0.5f, 0.5f, 1500.0f},  {0.0f, 3.0f, 1000.0f},  {1.0f, 2.0f, 9000.0f}, {1.0f, -2.0f, 62.5f},
        {1.0f, 1.5f, 6000.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CZentraRoutingProbe::lfoMod(1000.0f, c.lfo, c.depth), c.expected)
            << "lfo " << c.lfo << " depth " << c.depth;
}

TEST(LfoMod, OutsideDepthsStayBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite depth yields 27 times the frequency, which is three triplings, so it acts like a
    // depth of 3.
    EXPECT_FLOAT_EQ(CZentraRoutingProbe::lfoMod(1000.0f, 1.0f, inf), 27000.0f);
    EXPECT_TRUE(std::isfinite(CZentraRoutingProbe::lfoMod(1000.0f, 1.0f, nan)));
}

struct SmoothingCase {
    int32_t slopeDb;
    float inertia;
    float firstStepFactor;
};

class Smoothing : public ::testing::TestWithParam<SmoothingCase> {};

// With full inertia the 96 and 48 dB slopes move from 100 Hz to 104.05 Hz in one step; the gentler
// slopes, or no inertia, reach 805 Hz.
TEST_P(Smoothing, AJumpIsLimitedPerBlock)
{
    const SmoothingCase c = GetParam();
    FilterSection section;
    section.setSlope(c.slopeDb);
    StereoBiquad resonance;
    resonance.setSampleRate(44100);
    float s = 100.0f;
    CZentraRoutingProbe::smoothFrequency(section, resonance, s, 10000.0f, c.inertia);
    EXPECT_NEAR(s / 100.0f, c.firstStepFactor, 1e-5f);
    // The slope filter gets the frequency in whole hertz, 104 for 104.05, while the resonance gets
    // the unrounded value.
    EXPECT_DOUBLE_EQ(section.left().frequency(), std::floor(s));
    EXPECT_FLOAT_EQ(resonance.frequency(), s);
}

INSTANTIATE_TEST_SUITE_P(Slopes, Smoothing,
                         ::testing::Values(SmoothingCase{96, 1.0f, 1.0405f}, SmoothingCase{48, 1.0f, 1.0405f},
                                           SmoothingCase{24, 1.0f, 8.05f}, SmoothingCase{12, 1.0f, 8.05f},
                                           SmoothingCase{96, 0.0f, 8.05f}));

// A target 0.9 Hz away counts as reached, and a NaN target leaves the smoothed frequency alone
// instead of poisoning it for every later block.
TEST(SmoothingEdges, SettledTargetsAndNaNChangeNothing)
{
    FilterSection section;
    StereoBiquad resonance;
    float s = 500.0f;
    CZentraRoutingProbe::smoothFrequency(section, resonance, s, 500.9f, 1.0f);
    EXPECT_FLOAT_EQ(s, 500.0f);
    CZentraRoutingProbe::smoothFrequency(section, resonance, s, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_FLOAT_EQ(s, 500.0f);
}

// Both the start and the target lie above 18 kHz, so the centre is held at the limit whatever the
// size of the step.
TEST(SmoothingEdges, ResonanceCentreStopsAt18kHz)
{
    FilterSection section;
    section.setSlope(12);
    StereoBiquad resonance;
    resonance.setSampleRate(44100);
    float s = 20000.0f;
    CZentraRoutingProbe::smoothFrequency(section, resonance, s, 22000.0f, 1.0f);
    EXPECT_FLOAT_EQ(resonance.frequency(), 18000.0f);
}

// The peak shrinks towards both ends: 24 dB at 1 kHz, 10.8 dB at 50 Hz, 8.4 dB at 10 Hz. At 22050
// Hz it is 19 dB and Q drops to 0.4 * 1.2 = 0.48; 30 kHz gives the same.
TEST(Resonance, PeakFollowsTheCutOff)
{
    const struct {
        float frequency;
        float peakDb;
        float qScale;
    } cases[] = {
        {1000.0f, 24.0f, 1.0f}, {50.0f, 0.45f * 24.0f, 1.0f}, {22050.0f, 19.0f, 0.4f},
        {10.0f, 0.35f * 24.0f, 1.0f}, {30000.0f, 19.0f, 0.4f},
    };
    for (const auto& c : cases) {
        StereoBiquad filter;
        filter.setSampleRate(44100);
        // Starting at the requested amount takes smoothing out of the result, so the peak depends
        // on the frequency alone.
        float smoothed = 1.0f;
        float applied = -1.0f;
        CZentraRoutingProbe::updateResonance(filter, smoothed, 1.0f, 1.2f, applied, c.frequency);
        EXPECT_NEAR(filter.gainDb(), c.peakDb, 1e-4f) << c.frequency << " Hz";
        EXPECT_NEAR(filter.q(), c.qScale * 1.2f, 1e-6f) << c.frequency << " Hz";
        EXPECT_FLOAT_EQ(applied, 1.2f);
    }
}

TEST(Resonance, SmoothedAmountMovesPartOfTheWay)
{
    StereoBiquad filter;
    float smoothed = 0.0f;
    float applied = -1.0f;
    CZentraRoutingProbe::updateResonance(filter, smoothed, 1.0f, 1.0f, applied, 1000.0f);
    // One call covers 10.5 % of the distance from 0 to the requested amount of 1.
    EXPECT_FLOAT_EQ(smoothed, 0.105f);
    CZentraRoutingProbe::updateResonance(filter, smoothed, 1.0f, 1.0f, applied,
                                         std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isfinite(filter.gainDb()));
}

// Through the effect: the low-pass settles at 100 Hz, then the target jumps to 10 kHz.
class EffectSmoothing : public RoutingTest {
protected:
    // Returns the smoothed cut-off after each block, starting with the settled 100 Hz. It stops
    // just short of the target or after 200 blocks, so a glide that stalls ends the loop instead
    // of hanging the test.
    std::vector<float> glide(float slopeStep, float inertia)
    {
        set(kLowPassSlope, slopeStep);
        set(kFilterInertia, inertia);
        set(kLowPassFreq, 100.0f);
        // Starts the glide from 100 Hz rather than from wherever the previous setting had left the
        // smoothed value.
        effect->reset();
        runBlocks(1);
        std::vector<float> path{probe.smoothedLowPassFrequency()};
        set(kLowPassFreq, 10000.0f);
        for (int i = 0; i < 200 && path.back() < 9999.0f; ++i) {
            runBlocks(1);
            path.push_back(probe.smoothedLowPassFrequency());
        }
        return path;
    }
};

TEST_F(EffectSmoothing, SteepSlopeGlidesAtMostFourPercentPerBlock)
{
    const std::vector<float> path = glide(4.0f, 1.0f);
    ASSERT_FLOAT_EQ(path.front(), 100.0f);
    // Every step is checked, not just the first: a factor of 100 takes about 116 steps of 1.0405.
    for (std::size_t i = 1; i < path.size(); ++i)
        ASSERT_LE(path[i] / path[i - 1], 1.0405f + 1e-5f) << "block " << i;
    // 100 Hz to 10 kHz at 4.05 % per block takes well over 100 blocks.
    EXPECT_GT(path.size(), 100u);
    EXPECT_FLOAT_EQ(probe.modulatedLowPassFrequency(), 10000.0f);
}

TEST_F(EffectSmoothing, GentleSlopeFollowsWithinAFewBlocks)
{
    const std::vector<float> path = glide(2.0f, 1.0f);
    ASSERT_GE(path.size(), 2u);
    // The first block goes from 100 Hz to about 805 Hz, the same factor as in the direct smoothing
    // test.
    EXPECT_NEAR(path[1] / path[0], 8.05f, 1e-4f);
    EXPECT_LT(path.size(), 20u);
}

TEST_F(RoutingTest, ResonanceOfOneAt1kHzPeaksAt24dB)
{
    set(kLowPassFreq, 1000.0f);
    set(kLowPassQ, 1.0f);
    set(kLowPassSlope, 1.0f);
    effect->reset();
    runBlocks(1);
    EXPECT_NEAR(probe.lowPassResonance().gainDb(), 24.0f, 1e-3f);
    // Measures the response the coefficients really give, not just the stored gain: 24 dB is an
    // amplitude of about 15.85.
    EXPECT_NEAR(20.0 * std::log10(probe.lowPassResonance().magnitudeAt(1000.0)), 24.0, 0.05);
}

} // namespace
} // namespace routingtest
