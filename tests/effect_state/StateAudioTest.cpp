/*
 * Checks that a preset chunk carries everything that shapes the sound. Each test sets parameters
 * on one effect, saves its chunk, loads that into a second new effect and renders the same noise
 * through both. The outputs must match exactly, without a tolerance. One test uses a chosen group
 * of settings over a long input, the other many random settings over a short one. The original is
 * reset after saving, so that neither render starts from leftover processing state.
 */
#include "orvek/ProcessData.h"
#include "tests/effect_state/StateFixture.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace statetest {
namespace {

using namespace ZentraParameter;

constexpr int32_t kBlock = 88;
constexpr std::size_t kFrames = 44100;

std::vector<float> noise(std::size_t frames)
{
    std::vector<float> out(frames);
    uint32_t seed = 12345;
    for (float& sample : out) {
        // The unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run and
        // platform.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits convert to float exactly. Dividing by 2^23 gives 0 up to just under 2,
        // so the sample lies from -0.5 to just under 0.5; a shifted seed of 4194304 gives (0.5 -
        // 1) * 0.5 = -0.25.
        sample = (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) * 0.5f;
    }
    return out;
}

// Both channels of the output for the same noise on both inputs, in host-sized blocks.
std::vector<float> render(CZentra& effect, const std::vector<float>& input)
{
    // The process data takes pointers to mutable samples, so each channel gets its own copy and
    // the caller's input stays intact for the second render.
    std::vector<float> left = input, right = input;
    std::vector<float> outLeft(input.size()), outRight(input.size());
    for (std::size_t at = 0; at < input.size(); at += kBlock) {
        // The last block is shorter when the length is no multiple of kBlock: 44100 frames make
        // 501 blocks of 88 and one of 12.
        const auto frames = static_cast<int32_t>(std::min<std::size_t>(kBlock, input.size() - at));
        float* inputs[2] = {left.data() + at, right.data() + at};
        float* outputs[2] = {outLeft.data() + at, outRight.data() + at};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, frames);
        data.time.tempo = 120.0f;
        // The position advances with the blocks, so both effects see the same host time at the
        // same sample.
        data.time.samplePos = double(at);
        effect.process(data);
    }
    // The right channel follows the left, so the result is twice as long as the input and index
    // input.size() is the first right sample.
    outLeft.insert(outLeft.end(), outRight.begin(), outRight.end());
    return outLeft;
}

class StateAudio : public StateTest {};

TEST_F(StateAudio, ALoadedStateSoundsLikeTheOneThatWasSaved)
{
    struct Setting {
        Index index;
        float value;
    };
    const Setting settings[] = {
        {kLowPassFreq, 2500.0f},  {kLowPassQ, 0.5f},          {kLowPassSlope, 3.0f},
        {kHighPassFreq, 150.0f},  {kLpStrength, 0.4f},        {kLfoSync, 0.0f},
        {kLfoRate, 2.0f},         {kLpStrengthLfo, 1.0f},     {kRateLpLink, 1.0f},
        {kRateLinkAmount, -0.5f}, {kDistLevel, 0.3f},         {kRingModFreq, 700.0f},
        {kRingModStrength, 0.3f}, {kRingModLinkFreqPercent, 0.4f}, {kDryWetMix, 0.8f},
        {kLimiterBypass, 1.0f},
    };
    auto original = makeEffect();
    for (const Setting& s : settings)
        parameter(*original, s.index).setValue(s.value);
    const auto chunk = saveChunk(*original);

    auto restored = makeEffect();
    ASSERT_TRUE(restored->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    original->reset();

    const std::vector<float> input = noise(kFrames);
    const std::vector<float> expected = render(*original, input);
    const std::vector<float> actual = render(*restored, input);
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t differing = 0;
    // Counting all unequal samples, not stopping at the first, shows whether a failure is a brief
    // glitch or affects the whole render. A NaN counts as differing even from another NaN.
    for (std::size_t i = 0; i < actual.size(); ++i)
        differing += actual[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    // When nothing differs, mismatch stops at the end of a, so a result equal to a.size() means
    // the outputs agree.
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(at.first - a.begin());
}

// Any state, saved and loaded again, renders bit-identically (from a reset) to the state
// before saving. The parameters are set in a random order, as a user would reach them,
// so that links, mode exchanges and mirrored switches have run before the save.
TEST_F(StateAudio, RandomSettingsReloadBitIdentically)
{
    constexpr int kCases = 300;
    constexpr std::size_t kCaseFrames = 2048;
    const std::vector<float> input = noise(kCaseFrames);
    // The fixed seed repeats the same cases on each run with a given standard library, so a
    // reported case number can be found again.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<int32_t> order(kParameterCount);
    std::iota(order.begin(), order.end(), 0);
    for (int round = 0; round < kCases; ++round) {
        auto original = makeEffect();
        // Each round shuffles the order left by the round before, so a single case cannot be
        // reproduced without running the earlier ones' draws.
        std::shuffle(order.begin(), order.end(), random);
        // Kept in the order of setting, because a later parameter may change an earlier one; a
        // failure message then lists the steps to replay.
        std::vector<std::pair<int32_t, float>> applied;
        for (int32_t index : order) {
            // Mostly running: a bypassed state sounds like any other bypassed one.
            const float value = index == kBypass ? (unit(random) < 0.1f ? 1.0f : 0.0f) : unit(random);
            parameter(*original, index).setNormalizedValue(value);
            applied.emplace_back(index, value);
        }
        const auto chunk = saveChunk(*original);
        auto restored = makeEffect();
        ASSERT_TRUE(restored->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
        original->reset();

        const std::vector<float> expected = render(*original, input);
        const std::vector<float> actual = render(*restored, input);
        const std::size_t at = firstDifference(expected, actual);
        if (at != expected.size()) {
            std::string settings;
            for (const auto& [index, value] : applied)
                settings += std::to_string(index) + "=" + std::to_string(value) + " ";
            // The position counts through both channels: with 2048 frames, 2100 means frame 52 of
            // the right channel.
            FAIL() << "case " << round << " differs from sample " << at << " with " << settings;
        }
    }
}

} // namespace
} // namespace statetest
