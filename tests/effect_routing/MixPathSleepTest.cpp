#include "tests/effect_routing/RoutingProbe.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace routingtest {
namespace {

using namespace ZentraParameter;

constexpr int32_t kFrames = 88200;
constexpr int32_t kHostBlock = 256;
constexpr int32_t kChange = kFrames / 2 / kHostBlock * kHostBlock;

struct Render {
    std::vector<float> left;
    bool sleptWhileWet = false;
    // Blocks after which the dry path had just fallen asleep.
    int32_t sleeps = 0;
};

struct CutOffs {
    float lowPass = 3000.0f;
    float highPass = 300.0f;
};

// Both slopes at 96 dB, some resonance, fully wet.
void setFilters(CZentra& effect, CutOffs cutOffs)
{
    const std::pair<Index, float> settings[] = {
        {kLowPassFreq, cutOffs.lowPass}, {kHighPassFreq, cutOffs.highPass}, {kLowPassSlope, 4.0f},
        {kHighPassSlope, 4.0f},          {kLowPassQ, 0.5f},                 {kDryWetMix, 1.0f},
        {kBypass, 0.0f},
    };
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
}

// Two seconds of noise over a low tone in host blocks of 256 (cut into the effect's
// sub-blocks), dry/wet automated from fully wet to `mix` at `change` (a host block's start).
Render renderWithDryWetMove(TestHost& host, bool maySleep, float mix, bool moving, int32_t change = kChange,
                            CutOffs cutOffs = {})
{
    CZentra effect(&host);
    effect.setSampleRate(44100.0f);
    effect.setBlockSize(512);
    CZentraRoutingProbe probe(effect);
    if (!maySleep)
        probe.keepMixPathAwake();
    setFilters(effect, cutOffs);
    if (moving) {
        effect.findParameterByIndex(kLpStrength)->setValue(1.0f);
        effect.findParameterByIndex(kHpStrength)->setValue(1.0f);
    }
    std::minstd_rand random(3);
    std::uniform_real_distribution<float> noise(-0.4f, 0.4f);
    std::vector<float> in(kFrames), right(kFrames);
    for (int32_t i = 0; i < kFrames; ++i)
        in[i] = noise(random) + 0.3f * static_cast<float>(std::sin(0.01 * i));
    Render r;
    r.left.resize(kFrames);
    right.resize(kFrames);
    const int32_t sub = effect.getMaxSubBlockSize();
    for (int32_t at = 0; at < kFrames; at += kHostBlock) {
        if (at == change) {
            r.sleptWhileWet = probe.mixPathAsleep();
            effect.findParameterByIndex(kDryWetMix)->setValue(mix);
        }
        for (int32_t s = at; s < std::min(at + kHostBlock, kFrames); s += sub) {
            const int32_t n = std::min({sub, kFrames - s, at + kHostBlock - s});
            std::vector<float> inRight(in.begin() + s, in.begin() + s + n);
            float* inputs[2] = {in.data() + s, inRight.data()};
            float* outputs[2] = {r.left.data() + s, right.data() + s};
            Orvek::ProcessData data;
            data.setup(inputs, 1, outputs, 1, n);
            data.time.tempo = 120.0f;
            const bool wasAsleep = probe.mixPathAsleep();
            effect.process(data);
            r.sleeps += probe.mixPathAsleep() && !wasAsleep ? 1 : 0;
        }
    }
    return r;
}

double rms(const std::vector<float>& v)
{
    double sum = 0.0;
    for (float x : v)
        sum += double(x) * x;
    return std::sqrt(sum / static_cast<double>(v.size()));
}

// The largest difference from the reference from frame `from` on, in dB against the
// reference's level.
double deviationDb(const Render& render, const Render& reference, std::size_t from = 0)
{
    double worst = 0.0;
    for (std::size_t i = from; i < render.left.size(); ++i)
        worst = std::max(worst, std::fabs(double(render.left[i]) - reference.left[i]));
    return 20.0 * std::log10(worst / rms(reference.left) + 1e-30);
}

// Leaving fully wet, the dry path comes back as if it had run all along: the output
// matches the always-running path far below the signal, so nothing clicks at the change.
TEST(MixPathSleep, LeavingFullyWetSoundsLikeTheAlwaysRunningDryPath)
{
    zxtest::IsolatedHome home;
    TestHost host;
    for (const bool moving : {false, true}) {
        for (const float mix : {0.0f, 0.3f, 0.9f}) {
            SCOPED_TRACE(std::string(moving ? "moving" : "static") + ", mix " + std::to_string(mix));
            const Render asleep = renderWithDryWetMove(host, true, mix, moving);
            const Render awake = renderWithDryWetMove(host, false, mix, moving);
            // Moving filters keep it awake: their history could not be replayed.
            EXPECT_EQ(asleep.sleptWhileWet, !moving);
            EXPECT_FALSE(awake.sleptWhileWet);
            const auto change = static_cast<std::size_t>(kChange);
            // Fully wet, nothing of the dry path reaches the output.
            for (std::size_t i = 0; i < change; ++i)
                ASSERT_EQ(asleep.left[i], awake.left[i]) << i;
            EXPECT_LT(deviationDb(asleep, awake, change), -120.0);
        }
    }
}

// While the filters settle the dry path falls asleep and wakes again, each time for far
// less than it remembers: waking goes on from where it fell asleep, so the input it had
// before still rings on as it would have when the mix leaves fully wet soon after.
TEST(MixPathSleep, LeavingFullyWetAfterShortSleepsSoundsLikeTheAlwaysRunningDryPath)
{
    zxtest::IsolatedHome home;
    TestHost host;
    // Blocks 38 and 40: awake just after a short sleep, and asleep for a short while.
    for (const int32_t change : {38 * kHostBlock, 40 * kHostBlock}) {
        for (const float mix : {0.0f, 0.5f}) {
            SCOPED_TRACE("change at " + std::to_string(change) + ", mix " + std::to_string(mix));
            const Render asleep = renderWithDryWetMove(host, true, mix, false, change);
            const Render awake = renderWithDryWetMove(host, false, mix, false, change);
            EXPECT_GT(asleep.sleeps, 1);
            EXPECT_LT(deviationDb(asleep, awake), -120.0);
        }
    }
}

// Where the all-pass copies ring on for longer than the remembered input (cut-offs near
// 0 Hz or near half the rate, as the defaults have them), the dry path stays awake: a
// replay could not give the state it would have had.
TEST(MixPathSleep, CopiesThatRingLongerThanTheHistoryKeepTheDryPathAwake)
{
    zxtest::IsolatedHome home;
    TestHost host;
    for (const CutOffs cutOffs : {CutOffs{22050.0f, 0.001f}, CutOffs{3000.0f, 20.0f}, CutOffs{22050.0f, 300.0f}}) {
        SCOPED_TRACE("low-pass " + std::to_string(cutOffs.lowPass) + ", high-pass " + std::to_string(cutOffs.highPass));
        const Render asleep = renderWithDryWetMove(host, true, 0.0f, false, kChange, cutOffs);
        const Render awake = renderWithDryWetMove(host, false, 0.0f, false, kChange, cutOffs);
        EXPECT_FALSE(asleep.sleptWhileWet);
        EXPECT_LT(deviationDb(asleep, awake), -120.0);
    }
}

// Brought back to fully wet in sub-blocks, the mix settles there, and the dry path falls
// asleep again.
TEST(MixPathSleep, TheDryPathSleepsAgainOnceTheMixIsBackAtFullyWet)
{
    zxtest::IsolatedHome home;
    TestHost host;
    CZentra effect(&host);
    effect.setSampleRate(44100.0f);
    effect.setBlockSize(512);
    CZentraRoutingProbe probe(effect);
    setFilters(effect, {});
    effect.findParameterByIndex(kDryWetMix)->setValue(0.5f);
    const int32_t sub = effect.getMaxSubBlockSize();
    std::vector<float> in(static_cast<std::size_t>(sub), 0.1f), outLeft(in.size()), outRight(in.size());
    const auto run = [&](int32_t frames) {
        for (int32_t done = 0; done < frames; done += sub) {
            float* inputs[2] = {in.data(), in.data()};
            float* outputs[2] = {outLeft.data(), outRight.data()};
            Orvek::ProcessData data;
            data.setup(inputs, 1, outputs, 1, sub);
            effect.process(data);
        }
    };
    run(44100);
    ASSERT_FALSE(probe.mixPathAsleep());
    effect.findParameterByIndex(kDryWetMix)->setValue(1.0f);
    run(44100);
    EXPECT_TRUE(probe.mixPathAsleep());
}

} // namespace
} // namespace routingtest
