/*
 * Feeds the effect non-finite and extreme samples, empty and oversized blocks, unusual
 * floating-point modes and changes from a second thread, and checks that its output stays finite
 * and bounded. Where an exact answer exists, two instances run side by side and differ in one
 * respect, so their outputs are compared for equality rather than closeness. Other tests count the
 * allocations made during processBlock, or read the floating-point control word before and after a
 * render.
 */
#include "tests/effect_engine/EngineFixture.h"

#include "effect/FloatingPointGuard.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <thread>

namespace enginetest {
namespace {

using namespace ZentraParameter;

// A moving, busy setting: synced LFO at full depth, envelopes, links and half wet.
void setWorstMoving(CZentra& effect)
{
    const std::pair<Index, float> settings[] = {
        {kLowPassFreq, 2000.0f}, {kHighPassFreq, 200.0f},  {kLowPassSlope, 4.0f},   {kHighPassSlope, 4.0f},
        {kLowPassQ, 1.0f},       {kHighPassQ, 1.0f},       {kLpStrength, 1.0f},     {kHpStrength, -1.0f},
        {kLfoSync, 1.0f},        {kLpStrengthLfo, 3.0f},   {kHpStrengthLfo, -3.0f}, {kMeasurePoint, 2000.0f},
        {kRateLpLink, 1.0f},     {kRateLinkAmount, 0.8f},  {kRingModStrength, 0.5f}, {kRingModLinkFreqPercent, 0.5f},
        {kFreqModStrength, 0.5f}, {kFreqModLinkFreqPercent, 0.5f}, {kFreqModLinkMixPercent, 0.5f},
        {kDistLevel, 0.5f},      {kDryWetMix, 0.5f},       {kLimiterBypass, 1.0f},  {kLimitRelease, 1.0f},
    };
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
}

// The poisoned instance gets NaN and infinities on the frames where the other gets zeros. Exact
// equality over the whole render also shows that no bad sample lingers in the filters or
// envelopes, since that would change later frames.
TEST_F(EngineTest, NonFiniteInputActsAsSilence)
{
    auto clean = makeEffect();
    auto poisoned = makeEffect();
    Stereo in = sine(44100, 300.0, 44100.0, 0.5f);
    Stereo bad = in;
    // Frames 5000 and 5001 make a run of two bad samples. The odd index 5001 puts positive
    // infinity on the right, the three even ones negative infinity.
    for (std::size_t i : {100u, 5000u, 5001u, 20000u}) {
        in.left[i] = in.right[i] = 0.0f;
        bad.left[i] = std::numeric_limits<float>::quiet_NaN();
        bad.right[i] = i % 2 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    const Stereo expected = render(*clean, in, 88);
    const Stereo out = render(*poisoned, bad, 88);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << "frame " << i;
        ASSERT_EQ(out.left[i], expected.left[i]) << "frame " << i;
    }
}

// Inputs a hostile host may send, each held for a while and followed by noise: the
// output stays finite throughout, and once the input is sane again so is the output.
struct ExtremeInput {
    const char* name;
    float level;
    bool alternating; // at the Nyquist frequency rather than DC
};

// At 3.4e38 the sum of two samples already overflows a float, while 1e-40 lies below the smallest
// normal float, about 1.18e-38.
const ExtremeInput kExtremeInputs[] = {
    {"largest positive DC", 3.4e38f, false},
    {"largest negative DC", -3.4e38f, false},
    {"float maximum DC", std::numeric_limits<float>::max(), false},
    {"largest Nyquist tone", 3.4e38f, true},
    {"huge DC", 1e30f, false},
    {"denormal DC", 1e-40f, false},
};

TEST_F(EngineTest, ExtremeInputsGiveFiniteOutputAndTheEffectRecovers)
{
    // A whole number of 88-frame blocks, so the tone starts exactly on a block boundary and no
    // block mixes extreme and ordinary input.
    constexpr std::size_t kExtremeFrames = 88 * 100;
    constexpr std::size_t kNoiseFrames = 88 * 100;
    for (const ExtremeInput& extreme : kExtremeInputs) {
        for (bool moving : {false, true}) {
            SCOPED_TRACE(std::string(extreme.name) + (moving ? ", busy setting" : ", defaults"));
            // A new instance for each combination keeps one case's leftover state out of the next.
            auto effect = makeEffect();
            if (moving)
                setWorstMoving(*effect);
            Stereo in = sine(kExtremeFrames + kNoiseFrames, 300.0, 44100.0, 0.5f);
            for (std::size_t i = 0; i < kExtremeFrames; ++i) {
                // For the alternating case even frames get +level and odd ones -level, a period of
                // two samples; otherwise the sign never changes.
                const float v = extreme.alternating && i % 2 ? -extreme.level : extreme.level;
                in.left[i] = in.right[i] = v;
            }
            const Stereo out = render(*effect, in, 88);
            for (std::size_t i = 0; i < out.frames(); ++i)
                ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << "frame " << i;
            // What overflowed inside was cleared within its block; the tone comes through.
            if (std::fabs(extreme.level) < 1e38f)
                continue;
            // The 1e30 and 1e-40 cases have already moved on. Measuring starts one block after the
            // extreme part, at frame 8888: a peak above 0.05 shows that the effect is not stuck in
            // silence, one below 16 that it is not running away.
            float peak = 0.0f;
            for (std::size_t i = kExtremeFrames + 88; i < out.frames(); ++i)
                peak = std::max(peak, std::fabs(out.left[i]));
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 16.0f);
        }
    }
}

TEST_F(EngineTest, EmptyBlockChangesNothing)
{
    auto touched = makeEffect();
    auto untouched = makeEffect();
    Stereo in = sine(4000, 300.0, 44100.0, 0.5f);
    Stereo out(4000);
    // A sentinel in the output: a zero-length block that wrote even one frame would overwrite it.
    out.left[0] = 7.0f;
    processBlock(*touched, in, out, 0, 0);
    EXPECT_EQ(out.left[0], 7.0f);
    const Stereo a = render(*touched, in, 88);
    const Stereo b = render(*untouched, in, 88);
    EXPECT_EQ(a.left, b.left);
}

// The small instance is set up for 64 frames but is handed 1000 at a time. Its output must equal
// that of an instance with room from the start, and its block size must end at the length it met.
TEST_F(EngineTest, BlockLongerThanTheBlockSizeGrowsFirst)
{
    auto small = makeEffect(44100.0f, 64);
    auto large = makeEffect(44100.0f, 1024);
    const Stereo in = sine(6000, 1000.0, 44100.0, 0.5f);
    const Stereo a = render(*small, in, 1000);
    const Stereo b = render(*large, in, 1000);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(small->getBlockSize(), 1000);
}

TEST_F(EngineTest, ProcessAllocatesNothingAfterSetUp)
{
    auto effect = makeEffect();
    setWorstMoving(*effect);
    Stereo in = sine(88 * 400, 220.0, 44100.0, 0.8f);
    Stereo out(in.frames());
    // The first block runs uncounted, so whatever it sets up on first use is left out of the
    // total.
    processBlock(*effect, in, out, 0, 88, true);
    long long allocations = 0;
    for (std::size_t offset = 88; offset < in.frames(); offset += 88) {
        if (offset == 88 * 100)
            effect->findParameterByIndex(kLowPassSlope)->setValue(2.0f);
        if (offset == 88 * 200)
            effect->findParameterByIndex(kFilterMode)->setValue(1.0f);
        if (offset == 88 * 300)
            effect->setBypass(true);
        // Constructed after the parameter changes above and read straight after the block, so
        // allocations made by the setters are not counted, but those a change would cause inside
        // processing are.
        zxtest::AllocationCounter counter;
        processBlock(*effect, in, out, offset, 88, true);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(EngineTest, ProcessLeavesTheCallersFloatingPointSettings)
{
    auto effect = makeEffect();
    const uint32_t caller = FloatingPointGuard::current();
    // Round towards zero, exceptions masked: a host's unusual but legal setting.
    const uint32_t odd = 0x1F80u | 0x6000u;
    _mm_setcsr(odd);
    Stereo in = sine(880, 300.0, 44100.0, 0.5f);
    render(*effect, in, 88);
    // The low six bits are sticky exception flags that ordinary arithmetic raises, so they are
    // masked off; rounding mode and exception masks must come back unchanged.
    EXPECT_EQ(FloatingPointGuard::current() & ~0x3Fu, odd);
    _mm_setcsr(caller);
}

TEST(FloatingPointGuardTest, SetsProcessingModeAndRestores)
{
    const uint32_t caller = FloatingPointGuard::current();
    {
        FloatingPointGuard guard;
        EXPECT_EQ(FloatingPointGuard::current() & ~0x3Fu, FloatingPointGuard::kProcessingControl);
        // 1e-39 is denormal, so a zero product shows that denormals are flushed. Being volatile,
        // it keeps the multiplication from being folded at compile time, outside the guard's mode.
        volatile float tiny = 1e-39f;
        EXPECT_EQ(tiny * 1.0f, 0.0f);
    }
    EXPECT_EQ(FloatingPointGuard::current() & ~0x3Fu, caller & ~0x3Fu);
}

// Slopes, mode, resets and state loads arrive from another thread while audio runs.
TEST_F(EngineTest, StructuralChangesFromAnotherThreadKeepAudioSound)
{
    auto effect = makeEffect();
    void* chunk = nullptr;
    const int32_t size = effect->getPresetChunk(&chunk);
    ASSERT_GT(size, 0);
    // A copy taken before the thread starts, so the loads below do not depend on the buffer behind
    // the chunk pointer.
    const std::vector<unsigned char> state(static_cast<unsigned char*>(chunk), static_cast<unsigned char*>(chunk) + size);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int round = 0; !done.load(); ++round) {
            // The two slopes step through 1 to 4 one apart: round 0 sets 1 and 2, round 3 sets 4
            // and 1.
            effect->findParameterByIndex(kLowPassSlope)->setValue(float(1 + round % 4));
            effect->findParameterByIndex(kHighPassSlope)->setValue(float(1 + (round + 1) % 4));
            effect->findParameterByIndex(kFilterMode)->setValue(float(round % 2));
            effect->reset();
            if (round % 8 == 0)
                effect->setPresetChunk(state.data(), static_cast<int32_t>(state.size()));
            std::this_thread::yield();
        }
    });
    Stereo in = sine(88 * 500, 200.0, 44100.0, 0.9f);
    Stereo out(in.frames());
    for (std::size_t offset = 0; offset < in.frames(); offset += 88)
        processBlock(*effect, in, out, offset, 88);
    // The output is asserted after the join because a failing ASSERT returns at once, and
    // destroying a thread that is still joinable terminates the program.
    done.store(true);
    changer.join();
    for (std::size_t i = 0; i < out.frames(); ++i)
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::fabs(out.left[i]) < 16.0f) << "frame " << i;
}

} // namespace
} // namespace enginetest
