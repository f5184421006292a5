/*
 * Checks that the latency the effect reports is the delay its signal really has, over sample
 * rates, limiter settings and dry/wet mixes. An impulse is sent through a settled effect, and the
 * frame where the output starts is compared with getLatency. Further tests compare whole
 * responses, since paths of unequal delay would disagree or cancel each other at some frequencies.
 * The last one runs the delay routine alone, without an effect.
 */
#include "tests/effect_engine/EngineFixture.h"

namespace enginetest {
namespace {

using ZentraParameter::kDryWetMix;
using ZentraParameter::kLimiterBypass;

// Leaves silence ahead of the impulse, so output that starts too early is noticed as well.
constexpr std::size_t kImpulseAt = 1000;

struct LatencyCase {
    float sampleRate;
    bool limiterOn;
    float dryWet;
};

// The response to a half-scale impulse, after the effect has settled on its settings.
Stereo impulseResponse(CZentra& effect)
{
    // As many frames as the sample rate, which is one second of silence at any rate.
    const auto frames = static_cast<std::size_t>(effect.getSampleRate());
    render(effect, Stereo(frames), effect.getMaxSubBlockSize());
    Stereo in = impulse(4 * kImpulseAt, kImpulseAt);
    in.left[kImpulseAt] = in.right[kImpulseAt] = 0.5f;
    return render(effect, in, effect.getMaxSubBlockSize());
}

// Where the impulse starts to come out. (Its peak may come later: the 22 kHz low-pass
// spreads it at high rates.)
std::size_t impulseDelay(CZentra& effect)
{
    const Stereo out = impulseResponse(effect);
    std::size_t onset = 0;
    // With no output at all this stops at 4000 and yields a delay of 3000. An onset before the
    // impulse wraps to a huge unsigned value. Neither matches a reported latency, so both fail the
    // test.
    while (onset < out.frames() && std::fabs(out.left[onset]) < 1e-4f)
        ++onset;
    return onset - kImpulseAt;
}

class ImpulseLatency : public EngineTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(ImpulseLatency, ComesOutAtTheReportedLatency)
{
    const LatencyCase c = GetParam();
    // In the cases below `limiterOn` maps to kLimiterBypass at 1: that value switches the limiter
    // on, whatever the name suggests.
    auto effect = makeEffect(c.sampleRate);
    set(*effect, kLimiterBypass, c.limiterOn ? 1.0f : 0.0f);
    set(*effect, kDryWetMix, c.dryWet);
    EXPECT_EQ(impulseDelay(*effect), static_cast<std::size_t>(effect->getLatency()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ImpulseLatency,
    ::testing::Values(LatencyCase{44100.0f, true, 1.0f}, LatencyCase{44100.0f, false, 1.0f},
                      LatencyCase{44100.0f, true, 0.5f}, LatencyCase{44100.0f, false, 0.5f},
                      LatencyCase{48000.0f, true, 1.0f}, LatencyCase{48000.0f, false, 0.5f},
                      LatencyCase{96000.0f, true, 1.0f}, LatencyCase{96000.0f, false, 0.5f},
                      LatencyCase{96000.0f, true, 0.0f}));

// Uses the fixture of the parameterized test but is a plain TEST_F, so GetParam must not be called
// here.
TEST_F(ImpulseLatency, FollowsSampleRateChangesBackAndForth)
{
    auto effect = makeEffect(44100.0f);
    for (float rate : {96000.0f, 44100.0f, 48000.0f}) {
        effect->setSampleRate(rate);
        EXPECT_EQ(effect->getLatency(), CFXLimiter::lookaheadFrames(rate) + CZentra::kFrequencyModulatorDelay);
        EXPECT_EQ(host.latency, effect->getLatency());
        EXPECT_EQ(impulseDelay(*effect), static_cast<std::size_t>(effect->getLatency())) << rate;
    }
}

class LimiterAlignment : public EngineTest, public ::testing::WithParamInterface<float> {};

// Below the threshold the limiter only delays and scales: on and off give the same response.
TEST_P(LimiterAlignment, LimiterOnAndOffAreTheSameResponse)
{
    auto on = makeEffect(GetParam());
    auto off = makeEffect(GetParam());
    set(*on, kLimiterBypass, 1.0f);
    set(*off, kLimiterBypass, 0.0f);
    const Stereo a = impulseResponse(*on);
    const Stereo b = impulseResponse(*off);
    // Decibels to a factor: 0 dB gives 1, -6 dB about 0.5. The output gain belongs to the limiter,
    // so only the response without it has to be scaled.
    const float gain = std::pow(10.0f, on->findParameterByIndex(ZentraParameter::kLimiterOutGain)->value() / 20.0f);
    for (std::size_t i = 0; i < a.frames(); ++i)
        ASSERT_NEAR(a.left[i], b.left[i] * gain, 1e-6) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, LimiterAlignment, ::testing::Values(44100.0f, 48000.0f, 96000.0f));

// Half wet, half filtered dry: with both paths equally delayed they add without combing.
TEST_F(EngineTest, HalfWetMixIsFlat)
{
    auto full = makeEffect();
    auto half = makeEffect();
    set(*half, kDryWetMix, 0.5f);
    for (CZentra* effect : {full.get(), half.get()})
        render(*effect, Stereo(44100), 88);
    const Stereo fullResponse = render(*full, impulse(16384), 88);
    const Stereo halfResponse = render(*half, impulse(16384), 88);
    // A path two frames late would cancel the other at 11025 Hz, a quarter of the rate. One frame
    // late would cost about 3 dB there and about 15 dB at 19500 Hz, far outside the 0.1 dB
    // allowed.
    for (double hz : {50.0, 500.0, 3000.0, 8000.0, 11025.0, 16000.0, 19500.0})
        EXPECT_NEAR(magnitudeDb(halfResponse, hz, 44100.0), magnitudeDb(fullResponse, hz, 44100.0), 0.1) << hz;
}

struct DelayCase {
    int32_t blockFrames;
    int32_t length;
};

class DelayStereo : public ::testing::TestWithParam<DelayCase> {};

// A ramp through the delay in blocks comes out exactly `length` frames later.
TEST_P(DelayStereo, DelaysExactlyAcrossBlocks)
{
    const DelayCase c = GetParam();
    const int32_t total = 2000;
    std::vector<float> left(total), right(total);
    for (int32_t i = 0; i < total; ++i) {
        // Starts at 1, so the first sample differs from the zeros in the history. The right
        // channel is negated, so swapped channels would show.
        left[i] = float(i + 1);
        right[i] = -float(i + 1);
    }
    // At least one element, so there is a real buffer to point at even when the length is 0.
    std::vector<float> historyLeft(std::max(c.length, 1)), historyRight(std::max(c.length, 1));
    // Kept outside the loop with the two histories: together they carry the delay from one block
    // to the next.
    int32_t position = 0;
    for (int32_t offset = 0; offset < total; offset += c.blockFrames) {
        const int32_t frames = std::min(c.blockFrames, total - offset);
        CZentra::delayStereo(frames, left.data() + offset, right.data() + offset, historyLeft.data(),
                             historyRight.data(), c.length, position);
    }
    for (int32_t i = 0; i < total; ++i) {
        // For a length of 221, frame 220 is still 0 and frame 221 gives 221 - 221 + 1 = 1, the
        // first sample of the ramp.
        const float expected = i < c.length ? 0.0f : float(i - c.length + 1);
        ASSERT_EQ(left[i], expected) << "frame " << i;
        ASSERT_EQ(right[i], -expected) << "frame " << i;
    }
}

// Covers blocks longer than the delay, shorter and equal to it, single frames, and a length of 0,
// which must leave the signal unchanged.
INSTANTIATE_TEST_SUITE_P(Blocks, DelayStereo,
                         ::testing::Values(DelayCase{300, 221}, DelayCase{88, 221}, DelayCase{221, 221},
                                           DelayCase{1, 5}, DelayCase{512, 481}, DelayCase{64, 0}));

} // namespace
} // namespace enginetest
