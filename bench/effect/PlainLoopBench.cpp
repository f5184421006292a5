#include "bench/effect/BenchRig.h"
#include "effect/BiquadCascade.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <numbers>

// The effect against the yardstick of the performance goals: a plain transposed direct
// form II loop over 31 float sections, left and right in one loop, fed the same noise.
// All units run in turn within each repetition; times are the processor time of the
// calling thread's process (one thread). The loop always runs in blocks of 256; the
// effect in host blocks of the second argument, so small blocks show their fixed cost.
// "static96" is everything on: both slopes at 96 dB, resonance, the automatic limiter.
namespace {

using namespace benchrig;

constexpr int kPlainSections = 31;
constexpr int kCascadeSections = 12;
constexpr int kRepetitions = 5;
constexpr int kUnits = 4;

struct Coefficients {
    double b0, b1, b2, a1, a2;
};

// Resonant low-pass sections spread over the audio band.
Coefficients section(int k, int count)
{
    const double w = 2.0 * std::numbers::pi * 30.0 * std::pow(500.0, double(k) / (count - 1)) / 44100.0;
    const double alpha = std::sin(w) / (2.0 * 0.9);
    const double a0 = 1.0 + alpha;
    const double c = std::cos(w);
    return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

struct PlainLoop {
    float b0[kPlainSections], b1[kPlainSections], b2[kPlainSections], a1[kPlainSections], a2[kPlainSections];
    float s1[2][kPlainSections] = {}, s2[2][kPlainSections] = {};

    PlainLoop()
    {
        for (int k = 0; k < kPlainSections; ++k) {
            const Coefficients c = section(k, kPlainSections);
            b0[k] = float(c.b0);
            b1[k] = float(c.b1);
            b2[k] = float(c.b2);
            a1[k] = float(c.a1);
            a2[k] = float(c.a2);
        }
    }

    void process(float* left, float* right, int n) noexcept
    {
        for (int i = 0; i < n; ++i) {
            float l = left[i];
            float r = right[i];
            for (int k = 0; k < kPlainSections; ++k) {
                const float yl = b0[k] * l + s1[0][k];
                s1[0][k] = b1[k] * l - a1[k] * yl + s2[0][k];
                s2[0][k] = b2[k] * l - a2[k] * yl;
                l = yl;
                const float yr = b0[k] * r + s1[1][k];
                s1[1][k] = b1[k] * r - a1[k] * yr + s2[1][k];
                s2[1][k] = b2[k] * r - a2[k] * yr;
                r = yr;
            }
            left[i] = l;
            right[i] = r;
        }
    }
};

double seconds(std::clock_t from)
{
    return double(std::clock() - from) / CLOCKS_PER_SEC;
}

void BM_AgainstPlainLoop(benchmark::State& state)
{
    const float rate = static_cast<float>(state.range(0));
    const int block = static_cast<int>(state.range(1));
    Rig defaults(rate, kDefaults, block), slopes(rate, kSlopes96, block), still(rate, kWorstStatic, block),
        moving(rate, kWorstMoving, block);
    Rig* const effects[kUnits] = {&defaults, &slopes, &still, &moving};
    const int frames = defaults.frames;
    const std::vector<float> inLeft = noise(frames, 7), inRight = noise(frames, 8);
    std::vector<float> left(frames), right(frames);

    PlainLoop loop;
    BiquadCascade cascade;
    cascade.setCount(kCascadeSections);
    for (int k = 0; k < kCascadeSections; ++k) {
        const Coefficients c = section(k, kCascadeSections);
        cascade.b0()[k] = c.b0;
        cascade.b1()[k] = c.b1;
        cascade.b2()[k] = c.b2;
        cascade.a1()[k] = c.a1;
        cascade.a2()[k] = c.a2;
    }
    cascade.commitCoefficients();

    double loopTime = 0.0, cascadeTime = 0.0, effectTime[kUnits] = {};
    for (auto _ : state) {
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            left = inLeft;
            right = inRight;
            std::clock_t start = std::clock();
            for (int at = 0; at + 256 <= frames; at += 256)
                loop.process(left.data() + at, right.data() + at, 256);
            loopTime += seconds(start);
            benchmark::DoNotOptimize(left.data());

            for (int e = 0; e < kUnits; ++e) {
                start = std::clock();
                effects[e]->runSecond();
                effectTime[e] += seconds(start);
            }

            left = inLeft;
            right = inRight;
            start = std::clock();
            for (int at = 0; at + 256 <= frames; at += 256)
                cascade.processStereo(left.data() + at, right.data() + at, 256);
            cascadeTime += seconds(start);
            benchmark::DoNotOptimize(left.data());
        }
    }
    const double runs = double(state.iterations()) * kRepetitions;
    const double usable = double(frames / 256 * 256);
    const double processed = double(frames / block * block);
    // Nanoseconds per section per channel-sample.
    state.counters["loop_ns_per_section"] = 1e9 * loopTime / (runs * usable * 2.0 * kPlainSections);
    state.counters["cascade12_ns_per_section"] = 1e9 * cascadeTime / (runs * usable * 2.0 * kCascadeSections);
    state.counters["cascade12_ratio"] = (cascadeTime / kCascadeSections) / (loopTime / kPlainSections);
    state.counters["loop_realtime"] = runs / loopTime * (usable / frames);
    const char* names[kUnits] = {"defaults", "slopes96", "static96", "moving"};
    for (int e = 0; e < kUnits; ++e) {
        state.counters[std::string(names[e]) + "_ratio"] = effectTime[e] / loopTime * (usable / processed);
        state.counters[std::string(names[e]) + "_realtime"] = runs / effectTime[e];
    }
    // The whole effect per section and channel-sample with both slopes at 96 dB (31 sections).
    state.counters["slopes96_ns_per_section"] = 1e9 * effectTime[1] / (runs * processed * 2.0 * kPlainSections);
}
BENCHMARK(BM_AgainstPlainLoop)
    ->ArgsProduct({{44100, 96000}, {256, 32, 16}})
    ->ArgNames({"rate", "block"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
