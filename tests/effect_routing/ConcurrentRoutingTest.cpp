#include "tests/effect_routing/RoutingProbe.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace routingtest {
namespace {

using namespace ZentraParameter;

// The LFO and envelope settings a host or editor may move while a block runs, with the
// values each cycles through (plain units).
struct Sweep {
    Index index;
    float values[3];
};

constexpr Sweep kSweeps[] = {
    {kLfoShape, {0.0f, 3.0f, 5.0f}},      {kLfoShift, {0.0f, 0.25f, 0.75f}},
    {kLfoRate, {0.5f, 7.0f, 15.0f}},      {kLfoSync, {0.0f, 1.0f, 0.0f}},
    {kLpAttack, {1.0f, 100.0f, 1000.0f}}, {kLpRelease, {10.0f, 500.0f, 5000.0f}},
    {kHpAttack, {1.0f, 50.0f, 1000.0f}},  {kHpRelease, {10.0f, 1000.0f, 5000.0f}},
    {kLpStrengthLfo, {0.0f, 1.0f, -1.0f}},
};

TEST_F(RoutingTest, LfoAndEnvelopeMovedFromAnotherThreadKeepAudioFiniteAndBounded)
{
    std::vector<float> left(kBlock), right(kBlock);
    for (int32_t i = 0; i < kBlock; ++i) {
        left[i] = 0.8f * std::sin(0.05f * static_cast<float>(i));
        right[i] = left[i];
    }
    std::atomic<bool> done{false};
    std::thread mover([&] {
        for (int round = 0; !done.load(); ++round) {
            for (const Sweep& sweep : kSweeps)
                parameter(sweep.index).setValue(sweep.values[round % 3]);
            std::this_thread::yield();
        }
    });
    bool sound = true;
    for (int block = 0; block < 600 && sound; ++block) {
        process(left.data(), right.data());
        for (float v : lastLeft)
            sound = sound && std::isfinite(v) && std::fabs(v) < 16.0f;
    }
    done.store(true);
    mover.join();
    EXPECT_TRUE(sound);
}

// The oscillator and the followers are the audio thread's own: a change waits for the
// start of the next block.
TEST_F(RoutingTest, LfoAndEnvelopeSettingsReachTheAudioThreadAtTheNextBlock)
{
    set(kLfoSync, 0.0f);
    set(kLfoShape, 5.0f);
    set(kLfoRate, 3.5f);
    set(kLfoShift, 0.25f);
    set(kLpAttack, 40.0f);
    EXPECT_NE(probe.runningLfoWaveform(), 7);
    EXPECT_NE(probe.runningLfoRate(), 3.5);
    EXPECT_NE(probe.runningLowPassAttack(), 0.2f);

    runBlocks(1);
    EXPECT_EQ(probe.runningLfoWaveform(), 7);
    EXPECT_DOUBLE_EQ(probe.runningLfoRate(), 3.5);
    EXPECT_DOUBLE_EQ(probe.runningLfoPhaseOffset(), 0.25);
    EXPECT_FLOAT_EQ(probe.runningLowPassAttack(), 0.2f);

    set(kLfoSync, 1.0f);
    parameter(kLfoRate).setNormalizedValue(1.0f);
    runBlocks(1);
    EXPECT_EQ(probe.runningLfoSyncNote(), 24);
}

} // namespace
} // namespace routingtest
