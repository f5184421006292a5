/*
 * Renders generated audio through the gain plug-in and compares each output frame with the scaled
 * input. The plug-in is started with the same block size that renderThrough gets, and parameters
 * are set beforehand. Block sizes are varied because errors tend to sit at block edges and in the
 * last, shorter block.
 */
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"

#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tools/zentra-host/BlockRenderer.h"

#include <gtest/gtest.h>

namespace {

using hosttest::GainPluginTest;
using ZentraHost::AudioData;

AudioData rampInput(int channels, int frames)
{
    AudioData audio;
    audio.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)));
    for (int c = 0; c < channels; ++c) {
        // The ramp repeats every 200 frames and its height differs by channel: channel 0 starts at
        // -1, channel 1 at about -0.67. Swapped channels or shifted frames therefore change the
        // result.
        for (int i = 0; i < frames; ++i)
            audio.channels[c][i] = static_cast<float>((i % 200) - 100) / (100.0f + 50.0f * c);
    }
    return audio;
}

class BlockSizeTest : public GainPluginTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BlockSizeTest, EveryFrameIsProcessedOnce)
{
    // 1001 frames are 143 blocks of 7 exactly, but leave 9 frames over with blocks of 32, and fill
    // only part of one block of 4096.
    const AudioData input = rampInput(2, 1001);
    plugin().setParameter(TestGain::kGain, 0.25f);
    plugin().start(48000.0, GetParam());
    AudioData output;
    std::string error;
    ASSERT_TRUE(ZentraHost::renderThrough(plugin(), input, GetParam(), output, error)) << error;
    ASSERT_EQ(output.numChannels(), 2);
    ASSERT_EQ(output.numFrames(), input.numFrames());
    for (int c = 0; c < 2; ++c) {
        for (int64_t i = 0; i < input.numFrames(); ++i)
            ASSERT_FLOAT_EQ(output.channels[c][i], 0.5f * input.channels[c][i]) << c << " " << i;
    }
    // The host clock moves by frames rendered, not by whole blocks; with blocks of 512 those would
    // give 1024.
    EXPECT_DOUBLE_EQ(plugin().host().timeInfo().samplePos, 1001.0);
}

INSTANTIATE_TEST_SUITE_P(HostBlocks, BlockSizeTest, ::testing::Values(1, 7, 32, 512, 4096));

// Aligned by the plug-in's latency of 10 frames, across block edges and for blocks
// shorter than the latency.
class AlignTest : public GainPluginTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(AlignTest, DropsTheLatencyFromTheStartAndRendersTheTail)
{
    constexpr int64_t kLatency = 10;
    const AudioData input = rampInput(2, 1001);
    plugin().setParameter(TestGain::kGain, 0.25f);
    plugin().start(48000.0, GetParam());
    AudioData output;
    std::string error;
    ASSERT_TRUE(ZentraHost::renderThrough(plugin(), input, GetParam(), output, error, {}, kLatency)) << error;
    ASSERT_EQ(output.numFrames(), input.numFrames());
    for (int c = 0; c < 2; ++c) {
        for (int64_t i = 0; i < input.numFrames(); ++i) {
            // The plug-in reports a latency but does not delay its signal, so dropping 10 frames
            // shows up as a shift: output 0 is half of input 10, or -0.45 on channel 0. The last
            // 10 frames come from the silence fed in after the input ends.
            const float expected = i + kLatency < input.numFrames() ? 0.5f * input.channels[c][i + kLatency] : 0.0f;
            ASSERT_FLOAT_EQ(output.channels[c][i], expected) << c << " " << i;
        }
    }
    // 1001 input frames plus 10 more to flush the latency.
    EXPECT_DOUBLE_EQ(plugin().host().timeInfo().samplePos, 1011.0);
}

INSTANTIATE_TEST_SUITE_P(HostBlocks, AlignTest, ::testing::Values(1, 7, 512));

TEST_F(GainPluginTest, MonoFileFeedsBothInputsAndTakesTheFirstOutput)
{
    const AudioData input = rampInput(1, 300);
    // Gain stays at its initial 0.5, which is a factor of 1, so only the sign changes.
    plugin().setParameter(TestGain::kInvert, 1.0f);
    plugin().start(44100.0, 64);
    AudioData output;
    std::string error;
    ASSERT_TRUE(ZentraHost::renderThrough(plugin(), input, 64, output, error)) << error;
    ASSERT_EQ(output.numChannels(), 1);
    for (int64_t i = 0; i < input.numFrames(); ++i)
        ASSERT_FLOAT_EQ(output.channels[0][i], -input.channels[0][i]);
}

TEST_F(GainPluginTest, PluginSeesTheHostTempo)
{
    plugin().start(44100.0, 128);
    AudioData output;
    std::string error;
    ASSERT_TRUE(ZentraHost::renderThrough(plugin(), rampInput(2, 128), 128, output, error)) << error;
    // The reply is an integer, so 120 beats per minute come back in thousandths.
    EXPECT_EQ(dispatch(effVendorSpecific, TestGain::kTempoRequest), 120000);
}

TEST_F(GainPluginTest, EmptyInputIsRefused)
{
    AudioData output;
    std::string error;
    EXPECT_FALSE(ZentraHost::renderThrough(plugin(), AudioData{}, 64, output, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
