/*
 * Checks the look-ahead limiter and the sliding window maximum, first the window against a
 * brute-force search and then the limiter as a whole. Input goes through the limiter in place and
 * comes out delayed, so expected samples are taken from an earlier index or from a copy made
 * before the run. The envelope, the last gain and the release coefficient are read back to test
 * attack and release without inferring them from the audio. A limiter keeps its state between
 * calls, so the tests build a fresh one for each independent case.
 */
#include "dsp/FXLimiter.h"
#include "dsp/SlidingMaximum.h"
#include "dsp/Warp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// 5 ms at 44100 Hz is 220.5 frames; with one more frame and the fraction dropped this gives 221.
constexpr int kLatency = 221;

struct Stereo {
    std::vector<float> left, right;
};

Stereo constantBlock(int frames, float value)
{
    // The right channel is the negated left one, so both have the same magnitude and the level
    // detection has to cope with either sign.
    return {std::vector<float>(static_cast<std::size_t>(frames), value),
            std::vector<float>(static_cast<std::size_t>(frames), -value)};
}

void run(CFXLimiter& limiter, Stereo& block)
{
    limiter.process(block.left.data(), block.right.data(), static_cast<int>(block.left.size()));
}

double releaseMsOf(const CFXLimiter& limiter, double sampleRate = 44100.0)
{
    // Inverts a coefficient that halves the envelope once per release time. At 50 ms and 44100 Hz
    // that is 2205 frames, so log2 of the coefficient is -1/2205 and the result is 1 / (44.1 /
    // 2205) = 50.
    return -1.0 / (std::log2(limiter.releaseCoefficient()) * 0.001 * sampleRate);
}

TEST(SlidingMaximum, MatchesABruteForceWindowMaximum)
{
    for (const int length : {1, 2, 5, 221}) {
        DSP::SlidingMaximum window;
        ASSERT_TRUE(window.resize(length));
        std::mt19937 random(static_cast<unsigned>(length));
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        std::vector<float> history;
        // In each cycle of 700 values the first 350 are random and the rest fall steadily from 0.5
        // to about 0.001.
        for (int i = 0; i < 5000; ++i) {
            // Runs of falling values are the case a rescan-on-leave handles worst.
            const float v = i % 700 < 350 ? value(random) : 1.0f - static_cast<float>(i % 700) / 700.0f;
            history.push_back(v);
            float expected = 0.0f;
            // Until the history is longer than the window the search starts at index 0, so a
            // partly filled window must give the maximum of what it has seen so far.
            for (std::size_t j = history.size() > static_cast<std::size_t>(length) ? history.size() - length : 0;
                 j < history.size(); ++j)
                expected = std::fmax(expected, history[j]);
            ASSERT_EQ(window.push(v), expected) << "length " << length << " at " << i;
        }
        window.clear();
        EXPECT_EQ(window.maximum(), 0.0f);
    }
}

TEST(Limiter, LatencyIsFiveMillisecondsPlusOneFrame)
{
    CFXLimiter limiter;
    EXPECT_EQ(limiter.getLatency(), kLatency);
    EXPECT_EQ(limiter.windowLength(), kLatency);
    EXPECT_EQ(CFXLimiter::lookaheadFrames(44100.0), kLatency);
    // An absurd rate must be capped at the longest delay the delay line can hold.
    EXPECT_EQ(CFXLimiter::lookaheadFrames(1e30), DSP::DELAY::CMonoDelayBase::kMaxDelaySamples);
}

TEST(Limiter, WindowAndDelayAgreeAcrossSampleRateChanges)
{
    struct Step {
        float rate;
        int frames;
    };
    CFXLimiter limiter;
    // One limiter goes through all the steps, so the window and the delay have to be resized
    // together each time. The final rate of 0 must still leave a usable 221 frames.
    for (const Step s : {Step{48000, 241}, Step{96000, 481}, Step{44100, 221}, Step{0, 221}}) {
        limiter.setSampleRate(s.rate);
        EXPECT_EQ(limiter.windowLength(), s.frames) << s.rate;
        EXPECT_EQ(limiter.getLatency(), s.frames) << s.rate;
    }
}

TEST(Limiter, QuietInputIsOnlyDelayedAndScaledByTheOutputGain)
{
    CFXLimiter limiter;
    limiter.setParameter(CFXLimiter::kOutputGain, 0.5f);
    Stereo block{std::vector<float>(1000), std::vector<float>(1000)};
    for (int i = 0; i < 1000; ++i) {
        block.left[static_cast<std::size_t>(i)] = 0.9f * std::sin(0.05f * static_cast<float>(i));
        block.right[static_cast<std::size_t>(i)] = -0.3f;
    }
    const Stereo input = block;
    run(limiter, block);
    for (int i = 0; i < 1000; ++i) {
        const std::size_t out = static_cast<std::size_t>(i);
        const float left = i < kLatency ? 0.0f : input.left[out - kLatency] * 0.5f;
        const float right = i < kLatency ? 0.0f : input.right[out - kLatency] * 0.5f;
        ASSERT_FLOAT_EQ(block.left[out], left) << i;
        ASSERT_FLOAT_EQ(block.right[out], right) << i;
    }
    // The reported gain covers the limiting alone: it stays at 1 although the output is halved.
    EXPECT_EQ(limiter.lastGain(), 1.0f);
}

TEST(Limiter, BurstsStayWithinAFewTenthsOfADecibelOfTheOutputGain)
{
    for (const float outputGain : {1.0f, 0.5f}) {
        for (const float amplitude : {1.5f, 2.0f, 4.0f, 10.0f}) {
            CFXLimiter limiter;
            limiter.setParameter(CFXLimiter::kOutputGain, outputGain);
            Stereo block{std::vector<float>(8000, 0.0f), std::vector<float>(8000, 0.0f)};
            for (int i = 1000; i < 5000; ++i) {
                const float x = amplitude * std::sin(0.13f * static_cast<float>(i));
                block.left[static_cast<std::size_t>(i)] = x;
                block.right[static_cast<std::size_t>(i)] = i % 2 ? x : -x;
            }
            // Blocks of 88 frames make the burst cross many call boundaries; 8000 is not a
            // multiple of 88, so the last call gets 80 frames.
            for (int offset = 0; offset < 8000; offset += 88) {
                const int frames = std::min(88, 8000 - offset);
                limiter.process(block.left.data() + offset, block.right.data() + offset, frames);
            }
            float ceiling = 0.0f;
            for (std::size_t i = 0; i < block.left.size(); ++i)
                ceiling = std::fmax(ceiling, std::fmax(std::fabs(block.left[i]), std::fabs(block.right[i])));
            // The allowed overshoot of 0.3 dB is a factor of about 1.035. The lower bound catches
            // a limiter that turns the burst down too far.
            EXPECT_LE(ceiling, outputGain * std::pow(10.0f, 0.3f / 20.0f)) << amplitude << "x, gain " << outputGain;
            EXPECT_GE(ceiling, outputGain * 0.97f) << amplitude << "x, gain " << outputGain;
        }
    }
}

TEST(Limiter, GainIsDownBeforeTheBurstReachesTheOutput)
{
    CFXLimiter limiter;
    Stereo silence = constantBlock(500, 0.0f);
    run(limiter, silence);
    // The burst is exactly as long as the delay, so this call still outputs the earlier silence
    // while the gain is already on its way to 1/4.
    Stereo burst = constantBlock(kLatency, 4.0f);
    run(limiter, burst);
    for (float y : burst.left)
        EXPECT_EQ(y, 0.0f);
    EXPECT_LT(limiter.lastGain(), 0.3f);
}

TEST(Limiter, RecoveryHalvesEveryReleaseTime)
{
    for (const float releaseMs : {20.0f, 50.0f, 200.0f}) {
        CFXLimiter limiter;
        limiter.setParameter(CFXLimiter::kRelease, releaseMs);
        Stereo loud = constantBlock(4000, 4.0f);
        run(limiter, loud);
        // Once the loud samples have left the window the envelope falls towards 0.5.
        Stereo quiet = constantBlock(kLatency, 0.5f);
        run(limiter, quiet);
        // Decay is measured as the distance to 0.5, the level the envelope is falling to, because
        // that distance is what halves per release time. For 50 ms the loop should take about 2205
        // frames; the cap of 100000 ends it if the envelope stops falling.
        const double start = limiter.envelope() - 0.5;
        int frames = 0;
        while (limiter.envelope() - 0.5 > start / 2.0 && frames < 100000) {
            float l = 0.5f;
            float r = 0.5f;
            limiter.process(&l, &r, 1);
            ++frames;
        }
        // Within the resolution of a single-precision retention close to 1.
        EXPECT_NEAR(frames, releaseMs * 44.1, 2.0 + 0.001 * releaseMs * 44.1) << releaseMs;
    }
}

TEST(Limiter, AutomaticReleaseLengthensWithTheReduction)
{
    struct Case {
        float level;
        double reductionDb;
    };
    // A release setting of 1 selects the automatic mode. Level 30 is about 29.5 dB above full
    // scale but is expected to behave like 24 dB, so the reduction is capped there, and level 0.5
    // needs no reduction at all.
    for (const Case c : {Case{std::pow(10.0f, 12.0f / 20.0f), 12.0}, Case{0.5f, 0.0}, Case{30.0f, 24.0}}) {
        CFXLimiter limiter;
        limiter.setParameter(CFXLimiter::kRelease, 1.0f);
        Stereo block = constantBlock(8000, c.level);
        run(limiter, block);
        const double expected = 1.0 + 650.0 * DSP::warp(c.reductionDb / 24.0, 6.0) + 0.1;
        // The single-precision coefficient resolves long releases to a fraction of a percent.
        EXPECT_NEAR(releaseMsOf(limiter), expected, 0.005 * expected) << c.level;
    }
}

TEST(Limiter, BypassPassesTheDelayedAudioAndReportsUnityGain)
{
    CFXLimiter limiter;
    Stereo loud = constantBlock(1000, 4.0f);
    run(limiter, loud);
    limiter.setParameter(CFXLimiter::kBypass, 1.0f);
    EXPECT_TRUE(limiter.isBypassed());
    EXPECT_EQ(limiter.lastGain(), 1.0f);
    // The bypass setting has to survive the reset: the ramp below comes out unscaled up to 599 -
    // 221 = 378.
    limiter.reset();
    Stereo block{std::vector<float>(600), std::vector<float>(600)};
    for (int i = 0; i < 600; ++i) {
        block.left[static_cast<std::size_t>(i)] = static_cast<float>(i);
        block.right[static_cast<std::size_t>(i)] = -static_cast<float>(i);
    }
    run(limiter, block);
    for (int i = kLatency; i < 600; ++i) {
        ASSERT_EQ(block.left[static_cast<std::size_t>(i)], static_cast<float>(i - kLatency));
        ASSERT_EQ(block.right[static_cast<std::size_t>(i)], -static_cast<float>(i - kLatency));
    }

    // The window kept following the audio, so leaving bypass limits at once.
    limiter.setParameter(CFXLimiter::kBypass, 0.0f);
    Stereo quiet = constantBlock(1, 0.5f);
    run(limiter, quiet);
    EXPECT_LT(limiter.lastGain(), 1.0f);
}

TEST(Limiter, SilenceLetsTheWindowEmptyAndTheGainRecover)
{
    CFXLimiter limiter;
    Stereo loud = constantBlock(2000, 8.0f);
    run(limiter, loud);
    // One second is about twenty halvings at the default 50 ms release, which takes an envelope
    // near 8 far below 1.
    Stereo silence = constantBlock(44100, 0.0f);
    run(limiter, silence);
    EXPECT_LT(limiter.peak(), 1e-18f);
    EXPECT_EQ(limiter.lastGain(), 1.0f);
}

TEST(Limiter, NonFiniteInputAndSettingsNeverPoisonTheState)
{
    CFXLimiter limiter;
    limiter.setParameter(CFXLimiter::kRelease, std::numeric_limits<float>::quiet_NaN());
    limiter.setParameter(CFXLimiter::kOutputGain, std::numeric_limits<float>::infinity());
    limiter.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(limiter.releaseMs(), 50.0f);
    EXPECT_EQ(limiter.outputGain(), 1.0f);
    EXPECT_EQ(limiter.getLatency(), kLatency);

    Stereo bad = constantBlock(4, std::numeric_limits<float>::quiet_NaN());
    bad.right[1] = std::numeric_limits<float>::infinity();
    // Finite, but close to the largest float. Twenty halvings would still leave about 3e32, so the
    // recovery expected below requires that such a sample does not enter the envelope at full
    // size.
    bad.left[2] = 3e38f;
    run(limiter, bad);
    EXPECT_TRUE(std::isfinite(limiter.envelope()));
    Stereo after = constantBlock(44100, 0.25f);
    run(limiter, after);
    // The four bad frames leave the delay at indices 217 to 220 of this block, so finite output is
    // required from 221 on.
    for (std::size_t i = kLatency; i < after.left.size(); ++i)
        ASSERT_TRUE(std::isfinite(after.left[i])) << i;
    EXPECT_FLOAT_EQ(after.left.back(), 0.25f);
}

} // namespace
