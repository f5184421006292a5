#include "orvek/NChannelBuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Orvek::CNChannelBuffer;

TEST(CNChannelBuffer, AllocateMakesZeroedAlignedChannels)
{
    CNChannelBuffer buffer;
    ASSERT_TRUE(buffer.allocate(100, 3));
    EXPECT_EQ(buffer.numChannels(), 3u);
    EXPECT_EQ(buffer.numFrames(), 100u);
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.channel(c)) % 16, 0u);
        EXPECT_EQ(buffer.channel(c)[99], 0.0f);
    }
    EXPECT_EQ(buffer.channel(3), nullptr);
}

TEST(CNChannelBuffer, RefusedAllocationHoldsNothing)
{
    CNChannelBuffer buffer;
    ASSERT_TRUE(buffer.allocate(8, 2));
    EXPECT_FALSE(buffer.allocate(0, 2));
    EXPECT_EQ(buffer.numChannels(), 0u);
    EXPECT_EQ(buffer.channels(), nullptr);
}

TEST(CNChannelBuffer, CopyInAndOutCoverTheCommonChannelsAndFrames)
{
    CNChannelBuffer buffer;
    ASSERT_TRUE(buffer.allocate(4, 2));
    std::vector<float> a{1, 2, 3, 4, 5, 6}, b{7, 8, 9, 10, 11, 12}, c{13, 14, 15, 16, 17, 18};
    const float* source[3] = {a.data(), b.data(), c.data()};
    buffer.copyIn(source, 3, 6); // three channels and six frames offered, 2 × 4 held
    EXPECT_EQ(buffer.channel(0)[3], 4.0f);
    EXPECT_EQ(buffer.channel(1)[0], 7.0f);

    std::vector<float> outA(6, -1.0f), outB(6, -1.0f);
    float* destination[2] = {outA.data(), outB.data()};
    buffer.copyOut(destination, 2, 6);
    EXPECT_EQ(outB[3], 10.0f);
    EXPECT_EQ(outB[4], -1.0f);

    buffer.clear();
    EXPECT_EQ(buffer.channel(1)[3], 0.0f);
}

TEST(CNChannelBuffer, TryLockFailsWhileAnotherThreadHoldsIt)
{
    CNChannelBuffer buffer;
    ASSERT_TRUE(buffer.tryLock());
    bool taken = true;
    std::thread other([&] { taken = buffer.tryLock(); });
    other.join();
    EXPECT_FALSE(taken);
    buffer.unlock();
}

} // namespace
