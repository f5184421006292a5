#include "orvek/AudioStereoBus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvek::AudioStereoBus;

struct AttachedBus : ::testing::Test {
    std::vector<float> left = std::vector<float>(8, 0.0f);
    std::vector<float> right = std::vector<float>(8, 0.0f);
    AudioStereoBus bus;
    void SetUp() override { bus.attach(left.data(), right.data(), 8); }
};

TEST(AudioStereoBus, StartsEmpty)
{
    AudioStereoBus bus;
    EXPECT_EQ(bus.ownership(), AudioStereoBus::kEmpty);
    EXPECT_EQ(bus.left(), nullptr);
    EXPECT_EQ(bus.numFrames(), 0);
}

TEST(AudioStereoBus, AllocateOwnsZeroedArrays)
{
    AudioStereoBus bus;
    ASSERT_TRUE(bus.allocate(16));
    EXPECT_EQ(bus.ownership(), AudioStereoBus::kOwning);
    EXPECT_EQ(bus.numFrames(), 16);
    EXPECT_EQ(bus.numBytes(), 64);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bus.left()[i] + bus.right()[i], 0.0f);
    EXPECT_FALSE(bus.allocate(0));
    EXPECT_EQ(bus.ownership(), AudioStereoBus::kEmpty);
}

TEST_F(AttachedBus, CopyFromTooManyFramesIsRefusedAndLeavesMemoryAlone)
{
    std::vector<float> a(9, 1.0f), b(9, 2.0f);
    const float* source[2] = {a.data(), b.data()};
    EXPECT_FALSE(bus.copyFrom(source, 9));
    EXPECT_EQ(left[0], 0.0f);
    EXPECT_EQ(bus.numFrames(), 8);
    EXPECT_TRUE(bus.copyFrom(source, 8));
    EXPECT_EQ(left[7], 1.0f);
    EXPECT_EQ(right[7], 2.0f);
}

TEST(AudioStereoBus, OwningBusGrowsOnCopyFrom)
{
    AudioStereoBus bus;
    ASSERT_TRUE(bus.allocate(4));
    std::vector<float> a(10, 3.0f), b(10, -3.0f);
    const float* source[2] = {a.data(), b.data()};
    ASSERT_TRUE(bus.copyFrom(source, 10));
    EXPECT_EQ(bus.numFrames(), 10);
    EXPECT_EQ(bus.left()[9], 3.0f);
    EXPECT_EQ(bus.right()[9], -3.0f);
}

TEST(AudioStereoBus, CopyFromAnEmptyBusIsRefused)
{
    AudioStereoBus bus;
    float a = 1.0f, b = 1.0f;
    const float* source[2] = {&a, &b};
    EXPECT_FALSE(bus.copyFrom(source, 1));
    EXPECT_TRUE(bus.copyFrom(source, 0));
}

TEST_F(AttachedBus, AdvanceMovesAttachedPointersAndShrinksTheBus)
{
    bus.advance(3);
    EXPECT_EQ(bus.left(), left.data() + 3);
    EXPECT_EQ(bus.right(), right.data() + 3);
    EXPECT_EQ(bus.numFrames(), 5);
    bus.advance(100);
    EXPECT_EQ(bus.left(), left.data() + 8);
    EXPECT_EQ(bus.numFrames(), 0);
}

TEST(AudioStereoBus, AdvanceLeavesOwningAndEmptyBusesAlone)
{
    AudioStereoBus owning;
    ASSERT_TRUE(owning.allocate(8));
    float* const start = owning.left();
    owning.advance(4);
    EXPECT_EQ(owning.left(), start);
    EXPECT_EQ(owning.numFrames(), 8);

    AudioStereoBus empty;
    empty.advance(4);
    EXPECT_EQ(empty.left(), nullptr);
}

TEST_F(AttachedBus, CopyToAndAddToStayWithinTheShorterBus)
{
    for (int i = 0; i < 8; ++i) {
        left[i] = static_cast<float>(i);
        right[i] = -static_cast<float>(i);
    }
    AudioStereoBus small;
    ASSERT_TRUE(small.allocate(4));
    bus.copyTo(small, 8);
    EXPECT_EQ(small.left()[3], 3.0f);
    EXPECT_EQ(small.right()[3], -3.0f);
    bus.addTo(small, 8);
    EXPECT_EQ(small.left()[3], 6.0f);
    EXPECT_EQ(small.right()[2], -4.0f);
}

TEST_F(AttachedBus, ClearZeroesTheFramesAskedOrAll)
{
    std::fill(left.begin(), left.end(), 1.0f);
    std::fill(right.begin(), right.end(), 1.0f);
    bus.clear(2);
    EXPECT_EQ(left[1], 0.0f);
    EXPECT_EQ(left[2], 1.0f);
    bus.clear(0);
    EXPECT_EQ(left[7], 0.0f);
    EXPECT_EQ(right[7], 0.0f);
}

TEST_F(AttachedBus, PeakReportsMagnitudeAndOnlyRaises)
{
    left = {0.1f, -0.9f, 0.5f, 0, 0, 0, 0, 0};
    right = {0.2f, 0.3f, 0, 0, 0, 0, 0, 0};
    bus.attach(left.data(), right.data(), 8);
    float peakLeft = 0.0f;
    float peakRight = 0.5f;
    bus.peak(8, peakLeft, peakRight);
    EXPECT_FLOAT_EQ(peakLeft, 0.9f);
    EXPECT_FLOAT_EQ(peakRight, 0.5f);
}

TEST(AudioStereoBus, AttachWithoutBothChannelsHoldsNoFrames)
{
    float samples[4] = {};
    AudioStereoBus bus;
    bus.attach(samples, nullptr, 4);
    EXPECT_EQ(bus.numFrames(), 0);
    const float* source[2] = {samples, samples};
    EXPECT_FALSE(bus.copyFrom(source, 4));
}

} // namespace
