#include "dravo/views/Velmo_Animation.h"

#include "velmo/platform/headless/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Velmo::Velmo_Animation;

// Start ticks around the places where a 32-bit tick count turns negative or wraps.
class AnimationAtTick : public ::testing::TestWithParam<uint32_t> {
protected:
    Velmo::ManualClock clock{GetParam()};
    Velmo_Animation animation;
};

TEST_P(AnimationAtTick, RisesOverTheDurationAndFinishesOnlyAfterIt)
{
    animation.start();
    EXPECT_FALSE(animation.finished()) << "no progress asked since start";
    struct Step {
        uint32_t after;
        float progress;
        bool finished;
    };
    for (const Step& step : {Step{0, 0.0f, false}, Step{25, 0.25f, false}, Step{99, 0.99f, false},
                             Step{100, 1.0f, false}, Step{101, 1.0f, true}, Step{5000, 1.0f, true}}) {
        clock.set(GetParam() + step.after);
        EXPECT_FLOAT_EQ(animation.progress(), step.progress) << step.after << " ms after start";
        EXPECT_EQ(animation.finished(), step.finished) << step.after << " ms after start";
    }
}

TEST_P(AnimationAtTick, FinishedJudgesTheLastProgressNotTheClock)
{
    animation.start();
    clock.set(GetParam() + 50);
    animation.progress();
    clock.set(GetParam() + 1000);
    EXPECT_FALSE(animation.finished());
    animation.progress();
    EXPECT_TRUE(animation.finished());
}

TEST_P(AnimationAtTick, LoopingRepeatsEveryDurationAndNeverFinishes)
{
    animation.setLooping(true);
    animation.setDuration(200);
    animation.start();
    for (uint32_t after : {50u, 250u, 450u, 200050u}) {
        clock.set(GetParam() + after);
        EXPECT_FLOAT_EQ(animation.progress(), 0.25f) << after;
        EXPECT_FALSE(animation.finished()) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, AnimationAtTick,
                         ::testing::Values(0u, 100000u, 0x7FFFFFF0u, 0x80000000u, 0xFFFFFFC0u, 0xFFFFFFFFu));

TEST(Animation, NewOneHasTheDefaultsAndMeasuresFromTickZero)
{
    Velmo::ManualClock clock{40};
    Velmo_Animation animation;
    EXPECT_FALSE(animation.isLooping());
    EXPECT_EQ(animation.duration(), 100);
    EXPECT_EQ(animation.lastTick(), 0u);
    EXPECT_EQ(animation.startTick(), 0u);
    EXPECT_FLOAT_EQ(animation.progress(), 0.4f);
    clock.set(101);
    animation.progress();
    EXPECT_TRUE(animation.finished());
}

TEST(Animation, StartWidensTheTickWithAZeroHighWord)
{
    Velmo::ManualClock clock{0xFFFFFFFFu};
    Velmo_Animation animation;
    animation.start();
    EXPECT_EQ(animation.startTick(), 0xFFFFFFFFull);
    EXPECT_EQ(animation.lastTick(), 0xFFFFFFFFu);
}

TEST(Animation, AnEmptyDurationIsOverAtOnce)
{
    Velmo::ManualClock clock{500};
    Velmo_Animation animation;
    for (int32_t duration : {0, -10}) {
        animation.setDuration(duration);
        animation.setLooping(false);
        animation.start();
        EXPECT_FLOAT_EQ(animation.progress(), 1.0f) << duration;
        EXPECT_TRUE(animation.finished()) << duration;
        animation.setLooping(true);
        EXPECT_FLOAT_EQ(animation.progress(), 1.0f) << duration;
    }
}

} // namespace
