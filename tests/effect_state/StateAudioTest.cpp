#include "orvek/ProcessData.h"
#include "tests/effect_state/StateFixture.h"

#include <cstdint>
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
        seed = seed * 1664525u + 1013904223u;
        sample = (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f) * 0.5f;
    }
    return out;
}

// Both channels of the output for the same noise on both inputs, in host-sized blocks.
std::vector<float> render(CZentra& effect, const std::vector<float>& input)
{
    std::vector<float> left = input, right = input;
    std::vector<float> outLeft(input.size()), outRight(input.size());
    for (std::size_t at = 0; at < input.size(); at += kBlock) {
        const auto frames = static_cast<int32_t>(std::min<std::size_t>(kBlock, input.size() - at));
        float* inputs[2] = {left.data() + at, right.data() + at};
        float* outputs[2] = {outLeft.data() + at, outRight.data() + at};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, frames);
        data.time.tempo = 120.0f;
        data.time.samplePos = double(at);
        effect.process(data);
    }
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
    for (std::size_t i = 0; i < actual.size(); ++i)
        differing += actual[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace statetest
