#include "tests/effect_routing/RoutingProbe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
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

// The swing (largest minus smallest value) of the frequency modulator's delay and of the
// LFO's output, sampled every frame: what a torn oscillator setting would change for good.
struct Swings {
    float vibrato;
    float lfo;
};

// Settles one instance on the same settings and measures its swings over a whole LFO
// cycle in one-frame blocks.
Swings settleAndMeasure(CZentra& effect, const std::vector<float>& noise)
{
    using Orvek::ProcessData;
    const std::pair<Index, float> settings[] = {
        {kBypass, 0.0f},          {kFreqModFreq, 100.0f}, {kFreqModStrength, 0.5f}, {kFreqModLinkFreqPercent, 0.0f},
        {kFreqModLinkMixPercent, 0.0f}, {kLfoSync, 0.0f}, {kLfoRate, 10.0f},        {kLfoShape, 0.0f},
        {kLfoShift, 0.0f},
    };
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
    std::vector<float> left = noise, right = noise, outLeft(noise.size()), outRight(noise.size());
    const auto run = [&](int32_t frames) {
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        ProcessData data;
        data.setup(inputs, 1, outputs, 1, frames);
        data.time.tempo = 120.0f;
        effect.process(data);
    };
    // The modulator's fade may have to come back from off: a few of its time constants.
    for (int block = 0; block < 2000; ++block)
        run(static_cast<int32_t>(noise.size()));
    CZentraRoutingProbe probe(effect);
    float vibratoLow = 1e30f, vibratoHigh = -1e30f, lfoLow = 1e30f, lfoHigh = -1e30f;
    for (int frame = 0; frame < 4500; ++frame) {
        run(1);
        vibratoLow = std::min(vibratoLow, probe.vibratoDelay());
        vibratoHigh = std::max(vibratoHigh, probe.vibratoDelay());
        lfoLow = std::min(lfoLow, probe.lfoOutput());
        lfoHigh = std::max(lfoHigh, probe.lfoOutput());
    }
    return {vibratoHigh - vibratoLow, lfoHigh - lfoLow};
}

// A second thread sets every parameter while audio runs. Whatever a block met half
// written, nothing that outlives the block may stay torn: once the settings rest, the
// oscillators swing as in an instance that never saw the storm.
TEST_F(RoutingTest, EveryParameterSetFromAnotherThreadLeavesNoTornStateBehind)
{
    std::vector<float> noise(kBlock);
    std::mt19937 random(99);
    std::uniform_real_distribution<float> signal(-0.5f, 0.5f);
    for (float& v : noise)
        v = signal(random);
    // First every parameter; then all but the two whose changes reset the running state
    // (so that the storm itself cannot heal what it tore).
    bool sound = true;
    for (bool withResets : {true, false}) {
        if (!withResets) {
            set(kFilterMode, 0.0f);
            set(kBypass, 0.0f);
        }
        std::atomic<bool> done{false};
        std::thread setter([&] {
            std::mt19937 values(5);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            while (!done.load()) {
                for (int32_t index = 0; index < kParameterCount; ++index) {
                    if (withResets || (index != kFilterMode && index != kBypass))
                        effect->findParameterByIndex(index)->setNormalizedValue(unit(values));
                }
            }
        });
        for (int block = 0; block < 2000; ++block) {
            process(noise.data(), noise.data());
            for (float v : lastLeft)
                sound = sound && std::isfinite(v);
        }
        done.store(true);
        setter.join();
    }
    EXPECT_TRUE(sound);

    CZentra calm(&host);
    calm.setSampleRate(44100.0f);
    calm.setBlockSize(512);
    const Swings stormed = settleAndMeasure(*effect, noise);
    const Swings expected = settleAndMeasure(calm, noise);
    EXPECT_GT(expected.vibrato, 100.0f);
    EXPECT_NEAR(stormed.vibrato, expected.vibrato, expected.vibrato * 1e-3f);
    EXPECT_NEAR(stormed.lfo, expected.lfo, 1e-3f);

    // The ring modulator's oscillator is a rotating unit phasor.
    const auto& phasor = CZentraRoutingProbe(*effect).ringOscillator();
    EXPECT_NEAR(std::hypot(phasor.phasorX(), phasor.phasorY()), 1.0f, 1e-4f);
}

} // namespace
} // namespace routingtest
