#include "orvek/ProcessData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvek::AudioStereoBus;
using Orvek::ProcessData;

// A bank of 2 × pairs channels of `frames` samples each.
struct Bank {
    Bank(int pairs, int frames) : samples(static_cast<size_t>(2 * pairs), std::vector<float>(static_cast<size_t>(frames)))
    {
        for (auto& channel : samples)
            pointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};

TEST(ProcessData, StartsWithEmptyBuses)
{
    ProcessData data;
    EXPECT_EQ(data.numInputBuses, 0);
    EXPECT_EQ(data.numSamples, 0);
    EXPECT_EQ(data.time.tempo, 0.0f);
    for (const auto& bus : data.outputs)
        EXPECT_EQ(bus.ownership(), AudioStereoBus::kEmpty);
}

TEST(ProcessData, SetupAttachesPairsInOrder)
{
    Bank in(2, 16), out(1, 16);
    ProcessData data;
    data.setup(in.pointers.data(), 2, out.pointers.data(), 1, 16);
    EXPECT_EQ(data.inputs[1].left(), in.pointers[2]);
    EXPECT_EQ(data.inputs[1].right(), in.pointers[3]);
    EXPECT_EQ(data.inputs[1].numFrames(), 16);
    EXPECT_EQ(data.outputs[0].left(), out.pointers[0]);
    EXPECT_EQ(data.outputs[1].ownership(), AudioStereoBus::kEmpty);
    EXPECT_EQ(data.numSamples, 16);
}

TEST(ProcessData, SetupWithThirtyPairsAttachesTwentyFour)
{
    Bank in(30, 4), out(30, 4);
    ProcessData data;
    data.setup(in.pointers.data(), 30, out.pointers.data(), 30, 4);
    EXPECT_EQ(data.numInputBuses, 30);
    EXPECT_EQ(data.numOutputBuses, 30);
    EXPECT_EQ(data.attachedInputBuses(), 24);
    EXPECT_EQ(data.inputs[23].left(), in.pointers[46]);
    EXPECT_EQ(data.outputs[23].right(), out.pointers[47]);
}

TEST(ProcessData, AdvanceNeverGoesPastTheAttachedBuses)
{
    Bank in(30, 8), out(30, 8);
    ProcessData data;
    data.setup(in.pointers.data(), 30, out.pointers.data(), 30, 8);
    data.advanceInputs(3);
    data.advanceOutputs(5);
    EXPECT_EQ(data.inputs[23].left(), in.pointers[46] + 3);
    EXPECT_EQ(data.outputs[0].right(), out.pointers[1] + 5);
}

TEST(ProcessData, SetupAgainReleasesBusesNoLongerGiven)
{
    Bank in(3, 4), out(3, 4);
    ProcessData data;
    data.setup(in.pointers.data(), 3, out.pointers.data(), 3, 4);
    data.setup(in.pointers.data(), 1, out.pointers.data(), 1, 4);
    EXPECT_EQ(data.inputs[2].ownership(), AudioStereoBus::kEmpty);
    EXPECT_EQ(data.inputs[0].left(), in.pointers[0]);
}

TEST(ProcessData, SetupWithoutChannelsAttachesNothing)
{
    ProcessData data;
    data.setup(nullptr, 2, nullptr, 2, 64);
    EXPECT_EQ(data.inputs[0].ownership(), AudioStereoBus::kEmpty);
    data.advanceInputs(10);
    EXPECT_EQ(data.inputs[0].left(), nullptr);
}

} // namespace
