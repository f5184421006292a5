/*
 * Checks the audio path of the built plug-in. The main test renders one signal twice, once through
 * the loaded plug-in and once through CZentra driven by hand, and demands identical samples;
 * renderDirectly therefore has to repeat the order of setup calls, the splitting into sub-blocks
 * and the transport arithmetic exactly. The other tests load a library through PluginTest and look
 * at sub-block positions, at blocks larger than announced and at bypass.
 */
#include "tests/plugin_e2e/E2EFixture.h"

#include "effect/CZentra.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ParameterProperty.h"
#include "orvek/ProcessData.h"
#include "orvek/TempoHelpers.h"
#include "tests/plugin_e2e/probe/ProbeInterface.h"
#include "tools/zentra-host/BlockRenderer.h"
#include "tools/zentra-host/HostContext.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace e2e {
namespace {

// Parameters set away from their defaults so that the comparison runs the filters, the
// envelopes and the modulators, not only the delay.
struct Setting {
    // Both render paths use the same index with the same normalized value.
    int32_t index;
    float value;
};
constexpr Setting kSettings[] = {{1, 0.55f}, {2, 0.6f}, {5, 0.2f}, {14, 0.8f}, {20, 0.7f}};

ZentraHost::AudioData testSignal(int sampleRate, int64_t frames)
{
    ZentraHost::AudioData audio;
    audio.sampleRate = sampleRate;
    audio.channels.assign(2, std::vector<float>(static_cast<std::size_t>(frames)));
    // A fixed seed keeps the signal the same in every run. Left and right draw in turn from one
    // generator, so their noise differs. With the tone at 0.4 and noise up to 0.2 the left channel
    // stays within about 0.6.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const auto tone = static_cast<float>(0.4 * std::sin(2.0 * M_PI * 220.0 * t));
        audio.channels[0][i] = tone + noise(random);
        audio.channels[1][i] = 0.5f * tone + noise(random);
    }
    return audio;
}

// What the instance may ask of the host when it is driven directly.
class DirectHost : public Orvek::OrvekCallback {
public:
    // The same tempo the transport below is based on, so the effect gets one answer whichever way
    // it asks.
    double getTempo() override { return ZentraHost::HostContext::kTempo; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

// Drives the effect itself with the blocks, sub-blocks and transport a host block of
// blockSize frames gives it through the plug-in.
ZentraHost::AudioData renderDirectly(const ZentraHost::AudioData& input, int32_t blockSize)
{
    // Declared before the effect, which keeps a pointer to it in use, and therefore destroyed
    // after it.
    DirectHost callback;
    auto effect = std::make_unique<CZentra>(&callback);
    // Rate and block size are set twice, first to 44100 and 1024 and then to the run's values,
    // with the reset after both. Any state these calls leave behind reaches the output, so the
    // sequence belongs to the comparison.
    effect->setSampleRate(44100.0f);
    effect->setBlockSize(1024);
    effect->setSampleRate(static_cast<float>(input.sampleRate));
    effect->setBlockSize(blockSize);
    effect->reset();
    for (const Setting& setting : kSettings)
        effect->getHostParameter(setting.index)->setNormalizedValue(setting.value);

    ZentraHost::HostContext transport;
    transport.setSampleRate(input.sampleRate);
    transport.rewind();
    // Copied for its shape; the loop overwrites every sample.
    ZentraHost::AudioData output = input;
    std::vector<float> in[2], out[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(blockSize);
        out[c].resize(blockSize);
    }
    Orvek::ProcessData data;
    const int64_t total = input.numFrames();
    for (int64_t start = 0; start < total; start += blockSize) {
        // The last block may be short: 22050 frames in blocks of 4096 make five full ones and one
        // of 1570.
        const auto frames = static_cast<int32_t>(std::min<int64_t>(blockSize, total - start));
        for (int c = 0; c < 2; ++c)
            std::copy_n(input.channels[c].begin() + start, frames, in[c].begin());
        float* inputs[] = {in[0].data(), in[1].data()};
        float* outputs[] = {out[0].data(), out[1].data()};
        // Set up again for each host block, because the loop below moves the inputs and outputs
        // forward and changes numSamples.
        data.setup(inputs, 1, outputs, 1, frames);
        const VstTimeInfo& time = transport.timeInfo();
        data.time.samplePos = time.samplePos;
        data.time.ppqPos = time.ppqPos;
        data.time.barStartPos = time.barStartPos;
        data.time.tempo = static_cast<float>(time.tempo);
        data.time.samplesToNextBeat = Orvek::samplesToNextBeat(time.tempo, time.ppqPos, input.sampleRate);
        data.time.transportChanged = (time.flags & kVstTransportChanged) ? 1 : 0;
        data.time.playing = (time.flags & kVstTransportPlaying) ? 1 : 0;
        // Gets the length of the whole host block, so it must run before the split; the queue is
        // cleared only after the last sub-block.
        effect->scheduleQueuedChanges(data.time, frames);
        // Without a positive limit the host block goes through in one piece. With a limit of 100,
        // for example, 1570 frames would become fifteen pieces of 100 and one of 70.
        const int32_t chunk = std::min(effect->getMaxSubBlockSize() > 0 ? effect->getMaxSubBlockSize() : frames, frames);
        // Quarter notes per sample: at 120 BPM and 44100 Hz, 22050 samples make one. It uses the
        // tempo already narrowed to float, which matters for an exact match.
        const double ppqPerSample = data.time.tempo / (60.0 * input.sampleRate);
        for (int32_t remaining = frames; remaining > 0;) {
            const int32_t length = std::min(remaining, chunk);
            data.numSamples = length;
            effect->process(data);
            data.advanceInputs(length);
            data.advanceOutputs(length);
            // Counted down only, not worked out anew when a beat passes inside the block.
            data.time.samplesToNextBeat -= length;
            data.time.samplePos += length;
            data.time.ppqPos += length * ppqPerSample;
            remaining -= length;
        }
        effect->clearChangeQueue();
        for (int c = 0; c < 2; ++c)
            std::copy_n(out[c].begin(), frames, output.channels[c].begin() + start);
        // The transport moves once per host block. The sub-block positions above are changed in
        // data alone and are replaced from timeInfo on the next round.
        transport.advance(frames);
    }
    return output;
}

ZentraHost::AudioData renderThroughPlugin(const ZentraHost::AudioData& input, int32_t blockSize)
{
    std::string error;
    std::unique_ptr<ZentraHost::LoadedPlugin> plugin = ZentraHost::LoadedPlugin::load(kPlugin, error);
    EXPECT_TRUE(plugin) << error;
    ZentraHost::AudioData output;
    // ASSERT cannot be used in a function that returns a value, so a failed load returns audio
    // without channels, and the caller's channel check stops the test.
    if (!plugin)
        return output;
    plugin->start(input.sampleRate, blockSize);
    // Set after start and before the first block, as renderDirectly sets them after the reset.
    for (const Setting& setting : kSettings)
        plugin->setParameter(setting.index, setting.value);
    EXPECT_TRUE(ZentraHost::renderThrough(*plugin, input, blockSize, output, error)) << error;
    return output;
}

// The parameters are block size and sample rate; the suite below combines three of each into nine
// runs.
class RenderMatchTest : public ::testing::TestWithParam<std::tuple<int32_t, int>> {
protected:
    zxtest::IsolatedHome home;
};

TEST_P(RenderMatchTest, PluginOutputEqualsTheEffectDrivenDirectly)
{
    const auto [blockSize, sampleRate] = GetParam();
    // Half a second of signal at any rate.
    const ZentraHost::AudioData input = testSignal(sampleRate, sampleRate / 2);
    const ZentraHost::AudioData viaPlugin = renderThroughPlugin(input, blockSize);
    const ZentraHost::AudioData direct = renderDirectly(input, blockSize);
    ASSERT_EQ(viaPlugin.numChannels(), 2);
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(viaPlugin.channels[c].size(), direct.channels[c].size());
        // Keeps the first differing index, with -1 for none, so that a mismatch gives one message
        // per channel instead of thousands.
        int64_t firstDifference = -1;
        for (std::size_t i = 0; i < direct.channels[c].size() && firstDifference < 0; ++i) {
            if (viaPlugin.channels[c][i] != direct.channels[c][i])
                firstDifference = static_cast<int64_t>(i);
        }
        EXPECT_EQ(firstDifference, -1) << "channel " << c;
    }
    // The effect did more than delay its input.
    EXPECT_NE(viaPlugin.channels[0], input.channels[0]);
}

INSTANTIATE_TEST_SUITE_P(BlocksAndRates, RenderMatchTest,
                         ::testing::Combine(::testing::Values(32, 512, 4096), ::testing::Values(44100, 48000, 96000)));

TEST_F(PluginTest, HostBlockOf512MakesSixSubBlocksThatAdvanceBy88)
{
    OpenedLibrary library(kProbePlugin);
    host.time.sampleRate = 44100.0;
    host.time.tempo = 120.0;
    // The position is consistent: 4410 samples are 0.1 s, which is 0.2 quarter notes at 120 BPM.
    host.time.samplePos = 4410.0;
    host.time.ppqPos = 0.2;
    host.time.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid;
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    auto take = library.symbol<probe::TakeSubBlocksProc>("zxProbeTakeSubBlocks");
    ASSERT_NE(take, nullptr);
    dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(effect, effSetBlockSize, 0, 512);
    dispatch(effect, effMainsChanged, 0, 1);
    // Taken before the ramp so that sub-blocks recorded during setup do not count among the six.
    take(effect, nullptr, 0);
    probe::SubBlock blocks[16];
    take(effect, blocks, 16);
    processRamp(effect, 512);
    ASSERT_EQ(take(effect, blocks, 16), 6);
    const double ppqPerSample = 120.0 / (60.0 * 44100.0);
    // 512 frames are five times 88 plus 72. The last piece starts at frame 440, still before the
    // ramp wraps at 500, so its first left sample is simply 0.440 and its position 4850.
    for (int k = 0; k < 6; ++k) {
        const double offset = 88.0 * k;
        EXPECT_EQ(blocks[k].length, k < 5 ? 88 : 72) << k;
        EXPECT_FLOAT_EQ(blocks[k].firstLeft, 0.001f * static_cast<float>(88 * k)) << k;
        EXPECT_DOUBLE_EQ(blocks[k].samplePos, 4410.0 + offset) << k;
        EXPECT_NEAR(blocks[k].ppqPos, 0.2 + offset * ppqPerSample, 1e-9) << k;
        // Measured against the first sub-block, so only the countdown is checked here, not its
        // starting value.
        EXPECT_EQ(blocks[k].samplesToNextBeat, blocks[0].samplesToNextBeat - 88 * k) << k;
    }
}

TEST_F(PluginTest, BlockLargerThanAnnouncedIsProcessedLikeAnAnnouncedOne)
{
    OpenedLibrary library(kPlugin);
    AEffect* small = library.start();
    AEffect* large = library.start();
    ASSERT_TRUE(small && large);
    // One effect is told 256 and then receives 4096 frames, sixteen times as many; the other is
    // told the real size. Both run the same input from a fresh start.
    dispatch(small, effSetBlockSize, 0, 256);
    dispatch(large, effSetBlockSize, 0, 4096);
    for (AEffect* effect : {small, large})
        dispatch(effect, effMainsChanged, 0, 1);
    const std::vector<float> fromSmall = processRamp(small, 4096);
    const std::vector<float> fromLarge = processRamp(large, 4096);
    EXPECT_EQ(fromSmall, fromLarge);
    // A NaN already fails the comparison above because it is unequal to itself, but equal
    // infinities would pass it.
    EXPECT_TRUE(std::all_of(fromSmall.begin(), fromSmall.end(), [](float v) { return std::isfinite(v); }));
}

TEST_F(PluginTest, BypassAnswersOneAndPassesTheDelayedInput)
{
    OpenedLibrary library(kPlugin);
    AEffect* effect = library.start();
    ASSERT_TRUE(effect);
    dispatch(effect, effMainsChanged, 0, 1);
    effect->setParameter(effect, 1, 0.1f); // a low cut-off: the effect alone changes the signal
    EXPECT_EQ(dispatch(effect, effSetBypass, 0, 1), 1);
    // The first ramp's output is dropped: it holds the change to bypass, and its input fills the
    // delay.
    processRamp(effect, 4096);
    const std::vector<float> out = processRamp(effect, 4096);
    const int32_t latency = effect->initialDelay;
    double largestError = 0.0;
    // The first samples of this block still belong to the previous ramp. From latency on, output i
    // must equal input i - latency.
    for (int32_t i = latency; i < 4096; ++i) {
        const float input = 0.001f * static_cast<float>((i - latency) % 500);
        largestError = std::max(largestError, std::fabs(static_cast<double>(out[i]) - input));
    }
    // A tenth of the ramp's step of 0.001, so a delay wrong by a single sample would already fail.
    EXPECT_LT(largestError, 1e-4);
    EXPECT_EQ(dispatch(effect, effSetBypass, 0, 0), 1);
}

} // namespace
} // namespace e2e
