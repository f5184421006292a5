#include "effect/BiquadCascade.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kFrames = 4096;

// Stable low-pass sections with slightly different poles, so nothing folds away.
void fill(BiquadCascade& c, int sections)
{
    c.setCount(sections);
    for (int k = 0; k < sections; ++k) {
        const double r = 0.9 - 0.01 * k;
        c.a1()[k] = -2.0 * r * std::cos(0.1 + 0.01 * k);
        c.a2()[k] = r * r;
        const double gain = (1.0 + c.a1()[k] + c.a2()[k]) / 4.0;
        c.b0()[k] = gain;
        c.b1()[k] = 2.0 * gain;
        c.b2()[k] = gain;
    }
    c.syncSingle();
}

std::vector<float> noise()
{
    std::vector<float> v(kFrames);
    unsigned state = 1;
    for (float& x : v) {
        state = state * 1664525u + 1013904223u;
        x = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}

// The reference: the plainest direct-form I loop over the same coefficients.
struct DirectForm {
    int count = 0;
    std::array<double, 12> b0{}, b1{}, b2{}, a1{}, a2{}, x1{}, x2{}, y1{}, y2{};

    explicit DirectForm(const BiquadCascade& c) : count(c.count())
    {
        for (int k = 0; k < count; ++k) {
            b0[k] = c.b0()[k];
            b1[k] = c.b1()[k];
            b2[k] = c.b2()[k];
            a1[k] = c.a1()[k];
            a2[k] = c.a2()[k];
        }
    }

    double process(double v)
    {
        for (int k = 0; k < count; ++k) {
            const double y = b0[k] * v + b1[k] * x1[k] + b2[k] * x2[k] - a1[k] * y1[k] - a2[k] * y2[k];
            x2[k] = x1[k];
            x1[k] = v;
            y2[k] = y1[k];
            y1[k] = y;
            v = y;
        }
        return v;
    }
};

template <typename Filter>
void runStereo(Filter& left, Filter& right, const std::vector<float>& in, std::vector<float>& outL,
               std::vector<float>& outR)
{
    for (int i = 0; i < kFrames; ++i) {
        outL[i] = static_cast<float>(left.process(in[i]));
        outR[i] = static_cast<float>(right.process(in[i]));
    }
}

double directFormNsPerFrame(const BiquadCascade& c, const std::vector<float>& in)
{
    DirectForm left(c), right(c);
    std::vector<float> outL(kFrames), outR(kFrames);
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        runStereo(left, right, in, outL, outR);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (double(rounds) * kFrames);
}

// Nanoseconds per stereo frame of the effect's cascade, and its ratio to the plain loop.
void BM_BiquadCascadeStereo(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    BiquadCascade left, right;
    fill(left, sections);
    fill(right, sections);
    const std::vector<float> in = noise();
    std::vector<float> outL(kFrames), outR(kFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        runStereo(left, right, in, outL, outR);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    const double nsPerFrame = spent.count() / (static_cast<double>(state.iterations()) * kFrames);
    const double reference = directFormNsPerFrame(left, in);
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["direct_form_ns_per_frame"] = reference;
    // The target is at most 1.3.
    state.counters["ratio_to_direct_form"] = nsPerFrame / reference;
}
BENCHMARK(BM_BiquadCascadeStereo)->Arg(1)->Arg(4)->Arg(12);

} // namespace
