/*
 * Checks the sine oscillator against std::sin and the ring modulator against the spectrum its gain
 * formula predicts. The modulator scales its input by 1 - depth * (sin + 1) / 2, so a tone loses
 * some of its own level and gains two sidebands at the sum and difference frequencies. The
 * spectrum tests use tones that fit the block in whole periods, so each can be read from a single
 * bin. Modulators are run for a while before measuring, so that gliding settings have arrived.
 */
#include "dsp/FXRingMod.h"
#include "dsp/SineOSC.h"
#include "tests/dsp_modules/ToneAmplitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using DSP::FX::CFXRingMod;
using DSP::Generators::CSineOSC;
using dsp_modules_test::sineBlock;
using dsp_modules_test::toneAmplitude;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double stepOf(double hz, double sampleRate)
{
    // Errors in the step grow with the tick count. Rounding 0.712 rad, the step for 5000 Hz, to a
    // float can shift it by 3e-8, which adds up to 6e-5 rad after 2000 ticks, much of the 1e-4
    // tolerance.
    return static_cast<float>(kTwoPi * hz / sampleRate);
}

TEST(SineOSC, TicksSinOfNwFromARestart)
{
    for (const double hz : {100.0, 1000.0, 5000.0}) {
        CSineOSC oscillator;
        oscillator.setFrequency(hz);
        const double w = stepOf(hz, 44100.0);
        // Counting starts at 1 because the first tick after a restart already returns sin(w), not
        // 0.
        for (int n = 1; n <= 2000; ++n)
            ASSERT_NEAR(oscillator.tick(), std::sin(n * w), 1e-4) << hz << " Hz, tick " << n;
        oscillator.reset();
        EXPECT_NEAR(oscillator.tick(), std::sin(w), 1e-6);
        // tick has already advanced once, yet tickDouble must also return sin(w) and not sin(2w).
        EXPECT_NEAR(oscillator.tickDouble(), std::sin(w), 1e-6);
    }
}

TEST(SineOSC, AmplitudeStaysUnitForAnHourAt2kHz)
{
    CSineOSC oscillator;
    oscillator.setFrequency(2000.0);
    std::vector<float> block(4410);
    float largest = 0.0f;
    // Each pass is a tenth of a second, 4410 samples, so 36000 passes make an hour. Peaks are
    // scanned once per simulated minute to keep the test quick, while the phasor radius at the end
    // shows any accumulated drift.
    for (int second = 0; second < 3600 * 10; ++second) {
        oscillator.fill(block.data(), static_cast<int>(block.size()));
        if (second % 600 == 0) {
            for (float x : block)
                largest = std::fmax(largest, std::fabs(x));
        }
    }
    const double radius = std::hypot(oscillator.phasorX(), oscillator.phasorY());
    EXPECT_NEAR(radius, 1.0, 1e-4);
    EXPECT_NEAR(largest, 1.0, 1e-4);
}

TEST(SineOSC, SetPhaseOnARunningSineRotatesAndKeepsAmplitudeOne)
{
    for (const double phase : {0.25, 0.5, -0.125, 0.7}) {
        CSineOSC oscillator;
        oscillator.setFrequency(440.0);
        const double w = stepOf(440.0, 44100.0);
        for (int n = 0; n < 1234; ++n)
            oscillator.tick();
        oscillator.setPhase(phase);
        for (int n = 1235; n < 1300; ++n)
            ASSERT_NEAR(oscillator.tick(), std::sin(n * w + kTwoPi * phase), 1e-4) << phase;
        EXPECT_NEAR(std::hypot(oscillator.phasorX(), oscillator.phasorY()), 1.0, 1e-6) << phase;
    }
}

TEST(SineOSC, NeverRunsAboveTenHertzBelowNyquist)
{
    CSineOSC oscillator;
    oscillator.setFrequency(30000.0);
    // Half of 44100 is 22050, less 10 gives 22040. At 8000 Hz the sine itself is held to 3990,
    // while the stored frequency still reads 22040 below.
    EXPECT_EQ(oscillator.getFrequency(), 22040.0);
    oscillator.setSampleRate(8000.0);
    oscillator.reset();
    EXPECT_NEAR(oscillator.tick(), std::sin(stepOf(3990.0, 8000.0)), 1e-6);
    oscillator.setFrequency(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(oscillator.getFrequency(), 22040.0);
}

// Input sine at 500 Hz through the modulator at 2 kHz, 10 Hz bins over 4410 samples.
struct Spectrum {
    double carrier, lower, upper;
};

Spectrum ringModulate(float depth)
{
    CFXRingMod ringMod;
    ringMod.setParameter(CFXRingMod::kFrequency, 2000.0f);
    ringMod.setParameter(CFXRingMod::kDepth, depth);
    std::vector<float> settle(4000, 0.0f);
    std::vector<float> settleRight(4000, 0.0f);
    float* settlePair[2] = {settle.data(), settleRight.data()};
    // Silence lets the smoothed settings reach their targets, so the measured block has a steady
    // depth.
    ringMod.processBlockStereoInPlace(settlePair, 4000);

    std::vector<float> left = sineBlock(4410, 50, 1.0);
    std::vector<float> right = left;
    float* pair[2] = {left.data(), right.data()};
    ringMod.processBlockStereoInPlace(pair, 4410);
    EXPECT_EQ(left, right);
    // With 10 Hz bins, 50 is the 500 Hz input, 150 is 2000 - 500 and 250 is 2000 + 500.
    return {toneAmplitude(left, 50), toneAmplitude(left, 150), toneAmplitude(left, 250)};
}

TEST(RingMod, CarrierAndSidebandsFollowTheDepth)
{
    for (const float m : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const Spectrum spectrum = ringModulate(m);
        // The gain averages 1 - m/2 and swings by m/2, and multiplying two sines splits that swing
        // into two sidebands of m/4. For m = 0.5 this gives 0.75 and twice 0.125.
        EXPECT_NEAR(spectrum.carrier, 1.0 - m / 2.0, 2e-3) << m;
        EXPECT_NEAR(spectrum.lower, m / 4.0, 2e-3) << m;
        EXPECT_NEAR(spectrum.upper, m / 4.0, 2e-3) << m;
    }
}

TEST(RingMod, NegativeDepthLeavesTheSignalUnchanged)
{
    // A negative depth has to act like 0; used as it stands it would raise the level to 1.5.
    const Spectrum spectrum = ringModulate(-1.0f);
    EXPECT_NEAR(spectrum.carrier, 1.0, 1e-6);
    EXPECT_NEAR(spectrum.upper, 0.0, 1e-6);
}

TEST(RingMod, FrequencyIsClampedAndFadesOutAtTheBottom)
{
    struct Case {
        float set, stored, fadeTarget;
    };
    for (const Case c : {Case{20000.0f, 16000.0f, 1.0f}, Case{0.0f, 0.01f, 0.0f}, Case{0.0101f, 0.0101f, 0.0f},
                         Case{1.0f, 1.0f, 1.0f}}) {
        CFXRingMod ringMod;
        ringMod.setParameter(CFXRingMod::kFrequency, c.set);
        EXPECT_FLOAT_EQ(ringMod.frequency(), c.stored) << c.set;
        // The reset puts the fade straight on its target, so no audio has to run before it is
        // read. Just above the lowest frequency, at 0.0101 Hz, the target is still 0.
        ringMod.reset();
        EXPECT_EQ(ringMod.fade(), c.fadeTarget) << c.set;
    }
}

TEST(RingMod, FullDepthSilencesAtTheOscillatorsTopAndAfterResetStartsRising)
{
    CFXRingMod ringMod;
    ringMod.setSampleRate(48000.0f);
    ringMod.setParameter(CFXRingMod::kFrequency, 1000.0f);
    ringMod.setParameter(CFXRingMod::kDepth, 1.0f);
    std::vector<float> warm(5000, 1.0f);
    std::vector<float> warmRight(5000, 1.0f);
    float* warmPair[2] = {warm.data(), warmRight.data()};
    ringMod.processBlockStereoInPlace(warmPair, 5000);

    ringMod.reset();
    // 48 samples per cycle: the gain starts below 1/2, is 0 at a quarter cycle, 1 at three.
    std::vector<float> left(48, 1.0f);
    std::vector<float> right(48, 1.0f);
    float* pair[2] = {left.data(), right.data()};
    ringMod.processBlockStereoInPlace(pair, 48);
    EXPECT_NEAR(left[0], 1.0 - (std::sin(stepOf(1000.0, 48000.0)) + 1.0) / 2.0, 1e-3);
    // Index 11 is the twelfth tick, where the sine is 1 and the gain 0; index 35 is the
    // thirty-sixth, where the sine is -1 and the gain 1.
    EXPECT_NEAR(left[11], 0.0f, 1e-3);
    EXPECT_NEAR(left[35], 1.0f, 1e-3);
}

TEST(RingMod, IgnoresNonFiniteSettings)
{
    CFXRingMod ringMod;
    ringMod.setParameter(CFXRingMod::kFrequency, std::numeric_limits<float>::quiet_NaN());
    ringMod.setParameter(CFXRingMod::kDepth, std::numeric_limits<float>::infinity());
    ringMod.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ringMod.frequency(), 2000.0f);
    EXPECT_EQ(ringMod.getSampleRate(), 44100.0f);
    float left = 0.5f;
    float right = 0.5f;
    ringMod.processSampleStereoInPlace(&left, &right);
    // The depth is not read back here; a finite output shows that the infinite value did not reach
    // the gain.
    EXPECT_TRUE(std::isfinite(left));
}

} // namespace
