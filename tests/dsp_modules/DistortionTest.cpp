/*
 * Checks the distortion's blend, its curve and its behaviour at extreme input. Most tests go
 * through shaped(), which runs one signal on both channels of a fresh instance and returns the
 * left. The harmonic test sends a sine through it and measures the tones that come out.
 */
#include "dsp/Distortion.h"
#include "tests/dsp_modules/ToneAmplitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using DSP::FX::CDistortion;
using dsp_modules_test::sineBlock;
using dsp_modules_test::toneAmplitude;

constexpr int kFrames = 2048;

std::vector<float> shaped(std::vector<float> left, float amount = 1.0f)
{
    CDistortion distortion;
    distortion.setAmount(amount);
    std::vector<float> right = left;
    distortion.process(left.data(), right.data(), static_cast<int>(left.size()));
    // Equal inputs must give equal outputs, so each caller also checks that the channels are
    // treated alike.
    EXPECT_EQ(left, right);
    return left;
}

TEST(Distortion, AmountSetsTheBlendAndCompensation)
{
    struct Case {
        float amount, wet, dry, compensation;
    };
    // Wet is the square of the amount and dry is the rest: 0.5 gives 0.25 and 0.75.
    for (const Case c : {Case{1.0f, 1.0f, 0.0f, 0.43f}, Case{0.0f, 0.0f, 1.0f, 1.0f},
                         Case{0.5f, 0.25f, 0.75f, 0.61f}}) {
        CDistortion distortion;
        distortion.setAmount(c.amount);
        EXPECT_NEAR(distortion.wet(), c.wet, 1e-6) << c.amount;
        EXPECT_NEAR(distortion.dry(), c.dry, 1e-6) << c.amount;
        EXPECT_NEAR(distortion.compensation(), c.compensation, 1e-6) << c.amount;
    }
}

TEST(Distortion, ShapesSingleSamplesAsTheCurve)
{
    struct Case {
        float input, output;
    };
    // For 0.1 the expected value is 0.43 * 1.01 / 1.91, about 0.227, so quiet samples are raised
    // while full scale drops to 0.43.
    for (const Case c : {Case{1.0f, 0.43f}, Case{-1.0f, -0.43f}, Case{0.1f, 0.43f * 0.1f * 10.1f / 1.91f}, Case{0.0f, 0.0f}}) {
        EXPECT_NEAR(shaped({c.input})[0], c.output, 1e-6) << c.input;
    }
}

TEST(Distortion, AmountZeroIsTheIdentity)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-4.0f, 4.0f);
    std::vector<float> input(512);
    for (float& x : input)
        x = sample(random);
    EXPECT_EQ(shaped(input, 0.0f), input);
}

TEST(Distortion, MakesOddHarmonicsOnlyWithTheCurvesDistortion)
{
    // Total harmonic distortion of the curve at k = 10, from its Fourier series.
    struct Case {
        double amplitude, thd;
    };
    for (const Case c : {Case{0.1, 0.10306}, Case{0.5, 0.24535}, Case{1.0, 0.30894}}) {
        const std::vector<float> output = shaped(sineBlock(kFrames, 1, c.amplitude));
        const double fundamental = toneAmplitude(output, 1);
        double harmonics = 0.0;
        for (int h = 2; h < 40; ++h) {
            const double a = toneAmplitude(output, h);
            // A curve symmetric about zero creates no even harmonics, so these may hold rounding
            // noise at most.
            if (h % 2 == 0) {
                EXPECT_LT(a, 1e-6 * fundamental) << "harmonic " << h << " at " << c.amplitude;
            }
            harmonics += a * a;
        }
        // Root of the summed squares over the fundamental. The tolerance leaves room for the
        // harmonics from 40 up, which are not summed.
        EXPECT_NEAR(std::sqrt(harmonics) / fundamental, c.thd, 0.002) << c.amplitude;
    }
}

TEST(Distortion, KeepsLargeFiniteInputFiniteAndIgnoresNaNAmounts)
{
    CDistortion distortion;
    distortion.setAmount(std::numeric_limits<float>::quiet_NaN());
    // The NaN is ignored and the initial full amount stays.
    EXPECT_EQ(distortion.wet(), 1.0f);
    const float big = std::numeric_limits<float>::max();
    // Squaring the largest float overflows to infinity, so the curve has to reach its limit of
    // 0.43 without dividing infinity by infinity.
    const std::vector<float> output = shaped({big, -big, 1e30f});
    for (float y : output) {
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_LE(std::fabs(y), 0.43f * 1.0001f);
    }
}

} // namespace
