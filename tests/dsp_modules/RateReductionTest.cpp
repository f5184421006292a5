/*
 * Checks the bit and sample rate reducer: how its two amounts map to a level count and a step, and
 * what these do to audio. The step is the fraction of input samples that are taken over, so a
 * value is held for about 1 / step samples. The hold carries on from one process call to the next
 * until reset, which is why some tests split their input into blocks or count samples across
 * calls.
 */
#include "dsp/RateReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

using DSP::FX::CRateReduction;

std::vector<float> randomBlock(int frames, unsigned seed)
{
    // A fixed seed makes the data repeatable, and different seeds per channel let a mix-up of left
    // and right show.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::vector<float> block(static_cast<std::size_t>(frames));
    for (float& x : block)
        x = sample(random);
    return block;
}

TEST(RateReduction, DefaultsAreExactlyOffAndPassAudioBitExactly)
{
    CRateReduction reduction;
    EXPECT_EQ(reduction.bitAmount(), 1.0f);
    EXPECT_EQ(reduction.rateAmount(), 1.0f);
    EXPECT_EQ(reduction.step(), 1.0f);
    EXPECT_EQ(reduction.levels(), 16002.0f);

    reduction.setBitReduction(1.0f);
    reduction.setRateReduction(1.0f);
    EXPECT_EQ(reduction.rateAmount(), 1.0f);
    EXPECT_EQ(reduction.step(), 1.0f);

    const std::vector<float> input = randomBlock(1000, 3);
    std::vector<float> left = input;
    std::vector<float> right = randomBlock(1000, 4);
    const std::vector<float> rightInput = right;
    for (int offset = 0; offset < 1000; offset += 100)
        reduction.process(left.data() + offset, right.data() + offset, 100);
    // Rounding to 16002 levels would alter random samples, so exact equality requires that amount
    // 1 leaves the quantiser out.
    EXPECT_EQ(left, input);
    EXPECT_EQ(right, rightInput);
}

TEST(RateReduction, BitAmountSetsTheLevels)
{
    struct Case {
        float amount, levels;
    };
    // Half the amount gives only about 33.9 levels, so the curve is far from linear. An amount
    // below 0 acts like 0 and keeps the minimum of 2 levels.
    for (const Case c : {Case{1.0f, 16002.0f}, Case{0.0f, 2.0f},
                         Case{0.5f, (1.0f - 250.5f / 251.0f) * 16000.0f + 2.0f}, Case{-3.0f, 2.0f}}) {
        CRateReduction reduction;
        reduction.setBitReduction(c.amount);
        EXPECT_NEAR(reduction.levels(), c.levels, c.levels * 1e-5) << c.amount;
    }
}

TEST(RateReduction, TwoLevelsTruncateTowardsZero)
{
    struct Case {
        float input, output;
    };
    CRateReduction reduction;
    reduction.setBitReduction(0.0f);
    // Samples are scaled by 2, cut to a whole number and scaled back: 0.99 becomes 1.98, then 1,
    // then 0.5, and -0.75 becomes -1.5, then -1, then -0.5. Rounding to nearest would turn 0.49
    // into 0.5.
    for (const Case c : {Case{0.49f, 0.0f}, Case{-0.49f, 0.0f}, Case{0.5f, 0.5f}, Case{0.99f, 0.5f},
                         Case{-0.75f, -0.5f}, Case{1.0f, 1.0f}}) {
        float left = c.input;
        float right = -c.input;
        reduction.process(&left, &right, 1);
        EXPECT_EQ(left, c.output) << c.input;
        EXPECT_EQ(right, -c.output) << c.input;
    }
}

TEST(RateReduction, RateAmountHoldsEachValueForTheStep)
{
    struct Case {
        float amount, step;
    };
    for (const Case c : {Case{0.0f, 0.0120372f}, Case{0.5f, 0.0754531f}, Case{1.0f, 1.0f}}) {
        CRateReduction reduction;
        reduction.setRateReduction(c.amount);
        EXPECT_NEAR(reduction.step(), c.step, 1e-5) << c.amount;

        // A ramp shows each hold as a run of one input value.
        constexpr int kFrames = 20000;
        std::vector<float> left(kFrames);
        for (int i = 0; i < kFrames; ++i)
            left[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
        std::vector<float> right = left;
        reduction.process(left.data(), right.data(), kFrames);
        const std::set<float> holds(left.begin(), left.end());
        // At amount 0 the step of 0.012 gives about 241 different values over 20000 samples; at
        // 0.5 it gives about 1509.
        EXPECT_NEAR(static_cast<double>(holds.size()), kFrames * reduction.step(), 1.5) << c.amount;
        const float run = 1.0f / reduction.step();
        for (int i = 1; i < kFrames; ++i) {
            const float value = left[static_cast<std::size_t>(i)];
            ASSERT_LE(value, static_cast<float>(i + 1));
            // A held value may not come from the future, nor be older than one hold plus a sample
            // of rounding.
            ASSERT_GT(value, static_cast<float>(i + 1) - run - 1.0f);
        }
    }
}

TEST(RateReduction, HoldPersistsAcrossBlocksUntilReset)
{
    CRateReduction reduction;
    reduction.setRateReduction(0.0f);
    std::vector<float> left(40, 0.7f);
    std::vector<float> right(40, -0.7f);
    reduction.process(left.data(), right.data(), 40);
    // At this step a hold lasts about 83 samples, so after 40 the output is still the initial 0.
    // The next block reaches sample 140 in total, by which time an input has been taken.
    EXPECT_EQ(left.back(), 0.0f);

    std::vector<float> more(100, 0.7f);
    std::vector<float> moreRight(100, -0.7f);
    reduction.process(more.data(), moreRight.data(), 100);
    EXPECT_EQ(more.back(), 0.7f);
    EXPECT_EQ(moreRight.back(), -0.7f);

    reduction.reset();
    float l = 0.3f;
    float r = 0.3f;
    reduction.process(&l, &r, 1);
    // Without the reset this sample would still output the held 0.7.
    EXPECT_EQ(l, 0.0f);
}

TEST(RateReduction, IgnoresNaNSettings)
{
    CRateReduction reduction;
    reduction.setBitReduction(std::numeric_limits<float>::quiet_NaN());
    reduction.setRateReduction(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(reduction.levels(), 16002.0f);
    EXPECT_EQ(reduction.step(), 1.0f);
}

} // namespace
