/*
 * Checks the smoothed gain, the smoothed mix and the two block level scans against values that can
 * be worked out by hand. The smoothers run in place on short buffers, and the tests compare both
 * the samples and the state left behind, because that state carries a glide into the next call.
 * Both glides close 0.005 of the remaining gap per sample, so 0.995^n of it is left after n
 * samples.
 */
#include "dsp/BlockPeak.h"
#include "dsp/SmoothedGain.h"
#include "dsp/SmoothedMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using DSP::CSmoothedGain;

TEST(SmoothedGain, SettledGainMultipliesByTheTargetExactly)
{
    CSmoothedGain gain;
    gain.setTarget(1.00005f);
    // A gap of 0.00005 counts as settled: the samples are scaled by the target itself while
    // current stays at 1.
    gain.current = 1.0f;
    std::vector<float> left = {0.5f, -0.25f, 0.125f};
    std::vector<float> right = {-0.5f, 0.75f, 0.0f};
    gain.process(left.data(), right.data(), 3);
    EXPECT_EQ(left[0], 0.5f * 1.00005f);
    EXPECT_EQ(right[1], 0.75f * 1.00005f);
    EXPECT_EQ(gain.current, 1.0f);
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    gain.getPeaks(peakLeft, peakRight);
    EXPECT_EQ(peakLeft, left[0]);
    EXPECT_EQ(peakRight, right[1]);
}

TEST(SmoothedGain, GlidesTowardsANewTargetWithATimeConstantOf200Samples)
{
    CSmoothedGain gain;
    gain.setTarget(0.0f);
    std::vector<float> left(200, 1.0f);
    std::vector<float> right(200, 1.0f);
    gain.process(left.data(), right.data(), 200);
    EXPECT_NEAR(left[0], 0.995f, 1e-6);
    EXPECT_NEAR(gain.current, std::pow(0.995, 200.0), 1e-5);
    // The gain moves before it is applied, so the last of these ones equals the final state, about
    // 0.367.
    EXPECT_EQ(left.back(), gain.current);
}

TEST(SmoothedGain, PeaksAreSignedMaximaAndResetToZero)
{
    CSmoothedGain gain;
    std::vector<float> left(8, -0.5f);
    std::vector<float> right(8, -0.25f);
    gain.process(left.data(), right.data(), 8);
    // Starting from 1 shows that getPeaks really writes the 0 expected for all-negative input.
    float peakLeft = 1.0f;
    float peakRight = 1.0f;
    gain.getPeaks(peakLeft, peakRight);
    EXPECT_EQ(peakLeft, 0.0f);
    EXPECT_EQ(peakRight, 0.0f);

    gain.setTarget(0.5f);
    gain.snapToTarget();
    EXPECT_EQ(gain.current, 0.5f);
    gain.setTarget(std::numeric_limits<float>::infinity());
    EXPECT_EQ(gain.target, 0.5f);
}

TEST(SmoothedMix, CrossfadesTowardsTheTargetShareAndKeepsTheState)
{
    std::vector<float> destinationLeft(400, 0.0f);
    std::vector<float> destinationRight(400, 1.0f);
    const std::vector<float> sourceLeft(400, 1.0f);
    const std::vector<float> sourceRight(400, 0.0f);
    float share = 0.0f;
    DSP::smoothedMix(destinationLeft.data(), destinationRight.data(), sourceLeft.data(), sourceRight.data(),
                     &share, 1.0f, 400);
    // Mixing 1 into 0 reads out the share itself, about 0.865 after 400 samples; the right channel
    // reads the remainder.
    const double expected = 1.0 - std::pow(0.995, 400.0);
    EXPECT_NEAR(share, expected, 1e-5);
    EXPECT_NEAR(destinationLeft.back(), expected, 1e-5);
    EXPECT_NEAR(destinationRight.back(), 1.0 - expected, 1e-5);
    EXPECT_NEAR(destinationLeft[0], 0.005f, 1e-7);
}

TEST(BlockPeak, MaximumIsSignedAndPeakIsTheLargestMagnitude)
{
    struct Case {
        std::vector<float> block;
        float maximum, peak;
    };
    // The maximum of -0.5 and -0.2 is -0.2, so the scan cannot simply start from 0, yet an empty
    // block has to give 0.
    for (const Case& c : {Case{{0.5f, -0.75f, 0.25f}, 0.5f, 0.75f}, Case{{-0.5f, -0.2f}, -0.2f, 0.5f},
                          Case{{0.1f}, 0.1f, 0.1f}, Case{{}, 0.0f, 0.0f}}) {
        const int n = static_cast<int>(c.block.size());
        EXPECT_EQ(DSP::blockMaximum(c.block.data(), n), c.maximum);
        EXPECT_EQ(DSP::blockPeak(c.block.data(), n), c.peak);
    }
}

} // namespace
