/*
 * Compares the cost of five audio modules on short stereo blocks of 88 frames. Each benchmark sets
 * up one module, runs it over a block in place and reports the time per frame through a shared
 * helper. Four of them feed a block's output back in as the next input; the limiter's block is
 * refilled from an untouched copy.
 */
#include "dsp/Distortion.h"
#include "dsp/FXLimiter.h"
#include "dsp/FXRingMod.h"
#include "dsp/RateReduction.h"
#include "dsp/Vibrato.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// One sub-block at 44.1 kHz, as the effect runs its modules.
constexpr int kFrames = 88;

class StereoBlock {
public:
    StereoBlock() : left_(kFrames), right_(kFrames)
    {
        for (int i = 0; i < kFrames; ++i) {
            // With 88 frames the phase reaches 0.07 * 87 = 6.09 radians, just short of a full
            // cycle. The left channel peaks near 1.5, beyond the usual range of plus or minus 1,
            // while the right stays within 0.8.
            left_[static_cast<std::size_t>(i)] = 1.5f * std::sin(0.07f * static_cast<float>(i));
            right_[static_cast<std::size_t>(i)] = 0.8f * std::cos(0.05f * static_cast<float>(i));
        }
    }

    float* left() { return left_.data(); }
    float* right() { return right_.data(); }

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// Reported as nanoseconds per stereo frame.
void reportPerFrame(benchmark::State& state)
{
    // kIsRate divides the frame count by the elapsed time and kInvert turns that into time per
    // frame. For example, 1,000 iterations are 88,000 frames; if they take 1 ms, the counter shows
    // about 11.4 ns.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RingMod(benchmark::State& state)
{
    DSP::FX::CFXRingMod ringMod;
    ringMod.setParameter(DSP::FX::CFXRingMod::kDepth, 0.7f);
    StereoBlock block;
    float* pair[2] = {block.left(), block.right()};
    for (auto _ : state) {
        ringMod.processBlockStereoInPlace(pair, kFrames);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}

void BM_Vibrato(benchmark::State& state)
{
    auto vibrato = std::make_unique<DSP::FX::CVibrato>();
    vibrato->setParameter(DSP::FX::CVibrato::kDepth, 0.6f);
    StereoBlock block;
    for (auto _ : state) {
        float* left = block.left();
        float* right = block.right();
        // This module is called once per frame, so the cost of 88 calls is included, unlike the
        // block calls of the other modules.
        for (int i = 0; i < kFrames; ++i)
            vibrato->process(left[i], right[i], left + i, right + i);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}

void BM_Distortion(benchmark::State& state)
{
    DSP::FX::CDistortion distortion;
    distortion.setAmount(0.8f);
    StereoBlock block;
    for (auto _ : state) {
        distortion.process(block.left(), block.right(), kFrames);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}

void BM_RateReduction(benchmark::State& state)
{
    DSP::FX::CRateReduction reduction;
    reduction.setBitReduction(0.5f);
    reduction.setRateReduction(0.5f);
    StereoBlock block;
    for (auto _ : state) {
        reduction.process(block.left(), block.right(), kFrames);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}

// Argument: release in ms (1 = automatic release).
void BM_Limiter(benchmark::State& state)
{
    CFXLimiter limiter;
    limiter.setParameter(CFXLimiter::kRelease, static_cast<float>(state.range(0)));
    StereoBlock source;
    StereoBlock block;
    for (auto _ : state) {
        // Fresh loud input each time, so the limiter keeps working rather than idling.
        std::copy(source.left(), source.left() + kFrames, block.left());
        // Both copies are inside the timed loop and so form a small, constant part of the
        // limiter's figure.
        std::copy(source.right(), source.right() + kFrames, block.right());
        limiter.process(block.left(), block.right(), kFrames);
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}

BENCHMARK(BM_RingMod);
BENCHMARK(BM_Vibrato);
BENCHMARK(BM_Distortion);
BENCHMARK(BM_RateReduction);
BENCHMARK(BM_Limiter)->Arg(50)->Arg(1);

} // namespace
