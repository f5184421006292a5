/*
 * Lets tests look inside a CZentra and drive it block by block. The probe holds a reference and
 * reads the effect's members at each call, so its answers are current and need no refresh.
 * RoutingTest owns the effect, changes it through parameters and sends audio through process(),
 * which is when requested changes reach the running parts. A test can therefore read a request
 * before a block and the running value after it.
 */
#pragma once

#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

// Reads the effect's routing state and reaches its per-block helpers.
class CZentraRoutingProbe {
public:
    // Only a reference is kept, so the effect must outlive the probe.
    explicit CZentraRoutingProbe(CZentra& effect) noexcept : e(effect) {}

    float linkRatio() const { return e.linkRatio.load(); }
    bool rateLinkFlip() const { return e.rateLinkFlip.load(); }
    float rateLinkAmount() const { return e.rateLinkAmount.load(); }
    float filterInertia() const { return e.filterInertia.load(); }
    // What the routing asked of the LFO; the oscillator takes it at the next block.
    int lfoWaveform() const { return e.lfoWaveformRequest.load(); }
    double lfoRate() const { return e.lfoRateRequest.load(); }
    float lfoPhaseOffset() const { return e.lfoPhaseOffsetRequest.load(); }
    // The oscillator itself.
    int runningLfoWaveform() const { return e.lfo.getWaveform(); }
    double runningLfoRate() const { return e.lfo.getRate(); }
    int runningLfoSyncNote() const { return e.lfo.getSyncNote(); }
    double runningLfoPhaseOffset() const { return e.lfo.getPhaseOffset(); }
    // What the envelope itself works with, as opposed to lowPassAttack(), which reads the value
    // stored by the routing.
    float runningLowPassAttack() const { return e.lowPassEnvelope.attack; }
    // 0 while the rate is free, otherwise the note number from 1 to 24.
    int lfoSyncNote() const { return e.lfoSyncNote.load(); }
    bool lfoRestartRequested() const { return e.lfoRestartRequested.load(); }
    float lowPassAttack() const { return e.lowPassAttack.load(); }
    float lowPassRelease() const { return e.lowPassRelease.load(); }
    int32_t lowPassSlopeDb() const { return e.lowPassSlopeDb.load(); }
    // 0 when no slope is waiting for the next block.
    int32_t pendingLowPassSlopeDb() const { return e.pendingLowPassSlopeDb.load(); }
    // -1 when no mode is waiting, because 0 is a mode.
    int32_t pendingFilterMode() const { return e.pendingFilterMode.load(); }
    int32_t filterMode() const { return e.filterMode.load(); }
    const FilterSection& lowPassSection() const { return e.lowPassSection; }
    const FilterSection& highPassSection() const { return e.highPassSection; }
    // A plain member without load(), so read it between process() calls, on the thread that makes
    // them.
    float smoothedLowPassFrequency() const { return e.smoothedLowPassFrequency; }
    float modulatedLowPassFrequency() const { return e.modulatedLowPassFrequency.load(); }
    float rateBitAmount() const { return e.rateReduction.bitAmount(); }
    float rateAmount() const { return e.rateReduction.rateAmount(); }
    bool globalLimiterOn() const { return e.globalLimiterOn.load(); }
    const StereoBiquad& lowPassResonance() const { return e.lowPassResonance; }
    // The frequency modulator's current delay and the LFO's output of the last block.
    float vibratoDelay() const { return e.frequencyModulator.delay(); }
    float lfoOutput() const { return e.lfoValue; }
    const DSP::Generators::CSineOSC& ringOscillator() const { return e.ringModulator.oscillator(); }
    // Keeps the dry path running while fully wet, as it always did: the reference.
    void keepMixPathAwake() { e.mixPathMaySleep = false; }
    // Reports the current state only. keepMixPathAwake() is what changes the effect, and the probe
    // has no call to undo it.
    bool mixPathAsleep() const { return e.mixPathAsleep; }

    // The static helpers forward their arguments unchanged, so the arithmetic can be tested
    // without a running effect.
    static float lfoMod(float f, float v, float d) { return CZentra::lfoMod(f, v, d); }
    // s is passed by reference: the caller owns the smoothed value and hands in the same variable
    // again to continue from it.
    static void smoothFrequency(FilterSection& section, StereoBiquad& resonance, float& s, float target,
                                float inertia)
    {
        CZentra::smoothFrequency(section, resonance, s, target, inertia);
    }
    // smoothed and applied belong to the caller too and carry the state from one call to the next.
    static void updateResonance(StereoBiquad& filter, float& smoothed, float target, float width, float& applied,
                                float f)
    {
        CZentra::updateResonance(filter, smoothed, target, width, applied, f);
    }

private:
    CZentra& e;
};

namespace routingtest {

class TestHost : public Orvek::OrvekCallback {
public:
    // The one answer this host gives itself; the rest is left to OrvekCallback.
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

// One constructed instance at 44.1 kHz, driven through its parameters.
class RoutingTest : public ::testing::Test {
protected:
    // About 2 ms at 44.1 kHz, and well within the block size of 512 set below.
    static constexpr int32_t kBlock = 88;

    // Members are initialised in the order of their declaration, so effect must stay declared
    // before probe, which binds to it here.
    RoutingTest() : effect(std::make_unique<CZentra>(&host)), probe(*effect)
    {
        effect->setSampleRate(44100.0f);
        effect->setBlockSize(512);
        // One silent block, so that each test starts from an effect that has already processed
        // audio.
        runBlocks(1);
    }

    Orvek::ParameterProperty& parameter(ZentraParameter::Index index)
    {
        Orvek::ParameterProperty* p = effect->findParameterByIndex(index);
        // Throws because the ASSERT macros need a function returning void; GoogleTest reports the
        // exception as a failure of the test.
        if (!p)
            throw std::runtime_error("missing parameter");
        return *p;
    }

    void set(ZentraParameter::Index index, float plain) { parameter(index).setValue(plain); }
    float value(ZentraParameter::Index index) { return parameter(index).value(); }

    // Silent blocks: the routing settles, the pending structural changes are applied.
    void runBlocks(int count)
    {
        for (int i = 0; i < count; ++i)
            process(silence.data(), silence.data());
    }

    // Both inputs must hold at least the given number of frames. silence holds kBlock samples, so
    // runBlocks() relies on the default.
    void process(float* left, float* right, int32_t frames = kBlock)
    {
        std::vector<float> outLeft(frames), outRight(frames);
        float* inputs[2] = {left, right};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, frames);
        data.time.tempo = 120.0f;
        effect->process(data);
        lastLeft = std::move(outLeft);
    }

    // Destruction runs in reverse, so effect goes before the host it points to and before home.
    zxtest::IsolatedHome home;
    TestHost host;
    std::vector<float> silence = std::vector<float>(kBlock, 0.0f);
    std::unique_ptr<CZentra> effect;
    CZentraRoutingProbe probe;
    // The left output of the latest process() call only; each call replaces it.
    std::vector<float> lastLeft;
};

} // namespace routingtest
