/*
 * Checks that the audio modules do not allocate while processing, even when their settings change
 * from block to block. Modules, buffers and the callbacks that drive them are built up front, and
 * each callback then runs over its own generated stereo signal with an allocation counter active.
 * A separate test first confirms that the counter notices both operator new and the aligned
 * allocator, since a blind counter would make the zero results meaningless.
 */
#include "dsp/AlignedMemory.h"
#include "dsp/Distortion.h"
#include "dsp/FXLimiter.h"
#include "dsp/FXRingMod.h"
#include "dsp/MonoDelay.h"
#include "dsp/RateReduction.h"
#include "dsp/SineOSC.h"
#include "dsp/SmoothedGain.h"
#include "dsp/SmoothedMix.h"
#include "dsp/StereoDelay.h"
#include "dsp/Vibrato.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 88;
// 2000 blocks of 88 frames are 176000 samples, about four seconds at 44100 Hz.
constexpr int kBlocks = 2000;

// A stereo block with a changing signal, so every branch of the modules gets exercised.
class Signal {
public:
    Signal() : left_(kBlock), right_(kBlock) {}

    void next(int block)
    {
        // The level changes every 25 blocks between 3 and 0.2, so a limiter has to go into
        // reduction and then recover. Every 97th block, starting with block 0, is silent on the
        // left.
        const float level = block % 50 < 25 ? 3.0f : 0.2f;
        for (int i = 0; i < kBlock; ++i) {
            const float t = static_cast<float>(block * kBlock + i);
            left_[static_cast<std::size_t>(i)] = block % 97 == 0 ? 0.0f : level * std::sin(0.031f * t);
            right_[static_cast<std::size_t>(i)] = level * std::cos(0.017f * t);
        }
    }

    float* left() { return left_.data(); }
    float* right() { return right_.data(); }
    // Filled in by allocationsWhile, not by the constructor. The pointers refer to this object's
    // own buffers, so a copied Signal would still point into the original.
    float* pair[2] = {nullptr, nullptr};

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// Runs `process` over many blocks, with settings changing on the way, and counts.
long long allocationsWhile(const std::function<void(Signal&, int)>& process)
{
    Signal signal;
    signal.pair[0] = signal.left();
    signal.pair[1] = signal.right();
    signal.next(0);
    // Block 0 runs before the counter exists, so one-time setup in a first call is not counted;
    // the other 1999 blocks are.
    process(signal, 0);
    const zxtest::AllocationCounter counter;
    for (int block = 1; block < kBlocks; ++block) {
        signal.next(block);
        process(signal, block);
    }
    return counter.count();
}

TEST(NoAllocation, TheCounterSeesHeapAllocations)
{
    const zxtest::AllocationCounter counter;
    auto boxed = std::make_unique<int>(3);
    float* block = DSP::allocFloats(16);
    // One allocation comes from make_unique and one from allocFloats. The check comes before the
    // release, and the aligned block goes back through ippFree, its matching call.
    EXPECT_GE(counter.count(), 2);
    DSP::ippFree(block);
    EXPECT_EQ(*boxed, 3);
}

TEST(NoAllocation, ModulesProcessWithoutTouchingTheHeap)
{
    DSP::FX::CDistortion distortion;
    DSP::FX::CRateReduction rateReduction;
    DSP::CSmoothedGain gain;
    DSP::FX::CFXRingMod ringMod;
    auto vibrato = std::make_unique<DSP::FX::CVibrato>();
    DSP::DELAY::CSimpleMonoDelay monoDelay;
    monoDelay.setDelaySamples(300);
    DSP::DELAY::CSimpleStereoDelay stereoDelay;
    stereoDelay.setDelaySamples(221);
    DSP::Generators::CSineOSC oscillator;
    CFXLimiter limiter;
    CFXLimiter autoLimiter;
    // This setting selects the automatic release, so both release modes are covered.
    autoLimiter.setParameter(CFXLimiter::kRelease, 1.0f);
    std::vector<float> dry(kBlock, 0.1f);
    std::vector<float> scratch(kBlock);
    float mixState = 0.0f;

    struct Module {
        std::string name;
        std::function<void(Signal&, int)> process;
    };
    // Storing the lambdas may itself allocate, which is harmless here because no counter is
    // running yet. They capture by reference, so the modules must outlive this list.
    const std::vector<Module> modules = {
        {"distortion", [&](Signal& s, int b) {
             distortion.setAmount(static_cast<float>(b % 10) / 9.0f);
             distortion.process(s.left(), s.right(), kBlock);
         }},
        {"rate reduction", [&](Signal& s, int b) {
             // The cycles of 7 and 5 share no factor, so all 35 pairs of settings occur, including
             // both ends of each range.
             rateReduction.setBitReduction(static_cast<float>(b % 7) / 6.0f);
             rateReduction.setRateReduction(static_cast<float>(b % 5) / 4.0f);
             rateReduction.process(s.left(), s.right(), kBlock);
         }},
        {"smoothed gain and mix", [&](Signal& s, int b) {
             gain.setTarget(b % 40 < 20 ? 0.5f : 1.0f);
             gain.process(s.left(), s.right(), kBlock);
             DSP::smoothedMix(s.left(), s.right(), dry.data(), dry.data(), &mixState, 0.3f, kBlock);
         }},
        {"ring modulator", [&](Signal& s, int b) {
             // Sweeps from 0 to 14950 Hz in steps of 50 Hz, so the bottom of the range is
             // included.
             ringMod.setParameter(DSP::FX::CFXRingMod::kFrequency, static_cast<float>(b % 300) * 50.0f);
             ringMod.setParameter(DSP::FX::CFXRingMod::kDepth, 0.8f);
             ringMod.processBlockStereoInPlace(s.pair, kBlock);
         }},
        {"vibrato", [&](Signal& s, int b) {
             vibrato->setParameter(DSP::FX::CVibrato::kDepth, static_cast<float>(b % 11) / 10.0f);
             vibrato->setParameter(DSP::FX::CVibrato::kRate, 3.0f);
             vibrato->setParameter(DSP::FX::CVibrato::kPhaseOffset, static_cast<float>(b % 4) * 0.25f);
             // The block path, as the effect runs it.
             vibrato->processBlock(s.left(), s.right(), kBlock);
         }},
        {"delays", [&](Signal& s, int b) {
             // Lengths run from 100 to 299, below the 300 set before counting began, so the delay
             // keeps changing without growing past its earlier size.
             monoDelay.setDelaySamples(100 + b % 200);
             monoDelay.processBlockInPlace(s.left(), kBlock);
             monoDelay.push(s.right(), kBlock);
             monoDelay.processBlock(s.right(), scratch.data(), kBlock);
             for (int i = 0; i < kBlock; ++i)
                 stereoDelay.processSampleStereoInPlace(s.left() + i, s.right() + i);
         }},
        {"sine oscillator", [&](Signal& s, int b) {
             oscillator.setFrequency(100.0 + b);
             oscillator.setPhase(static_cast<double>(b % 8) / 8.0);
             oscillator.fill(s.left(), kBlock);
         }},
        {"limiter", [&](Signal& s, int b) {
             // Bypass is on for 30 blocks out of 300, which also exercises switching in both
             // directions.
             limiter.setParameter(CFXLimiter::kBypass, b % 300 < 30 ? 1.0f : 0.0f);
             limiter.setParameter(CFXLimiter::kOutputGain, 0.8f);
             limiter.process(s.left(), s.right(), kBlock);
             autoLimiter.process(s.right(), s.left(), kBlock);
         }},
    };
    // The callback is passed by reference, and each module gets a new Signal, so one module's
    // output never feeds the next.
    for (const Module& module : modules)
        EXPECT_EQ(allocationsWhile(module.process), 0) << module.name;
}

} // namespace
