/*
 * Times complete filter designs across a range of orders for three pairings of response type and
 * prototype family. The three benchmarks differ only in the type and family they hand to one
 * shared loop, which builds a new designer each time, so construction and the setters count
 * towards the result.
 */
#include "dsp/FilterDesigner.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using DSP::FilterDesigner;

// One design call of a given order and type, as the effect's filter runs it on a cache miss.
void designCall(benchmark::State& state, int type, int family)
{
    std::array<double, FilterDesigner::kMaxSections> b0{}, b1{}, b2{}, a1{}, a2{};
    const int order = static_cast<int>(state.range(0));
    double frequency = 1000.0;
    for (auto _ : state) {
        FilterDesigner designer;
        designer.setSampleRate(44100.0);
        designer.setFamily(family);
        designer.setOrder(order);
        designer.setFrequency(frequency);
        designer.setGainDb(6.0);
        designer.setFilterType(type);
        designer.design(b0.data(), b1.data(), b2.data(), a1.data(), a2.data());
        benchmark::DoNotOptimize(b0.data());
        benchmark::ClobberMemory();
        // Moving the frequency by 1% gives each design a different input from the one before. The
        // sweep takes 274 values, from 1000 to about 15,126 Hz, the first to reach the limit, and
        // then restarts.
        frequency = frequency < 15000.0 ? frequency * 1.01 : 1000.0;
    }
}

void BM_DesignButterworthLowPass(benchmark::State& state)
{
    designCall(state, FilterDesigner::kLowPass, DSP::FilterPrototype::kButterworth);
}

void BM_DesignChebyshevBandPass(benchmark::State& state)
{
    designCall(state, FilterDesigner::kBandPass, DSP::FilterPrototype::kChebyshev1);
}

void BM_DesignButterworthPeak(benchmark::State& state)
{
    designCall(state, FilterDesigner::kPeak, DSP::FilterPrototype::kButterworth);
}

BENCHMARK(BM_DesignButterworthLowPass)->DenseRange(2, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignChebyshevBandPass)->DenseRange(2, 16, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignButterworthPeak)->DenseRange(2, 16, 2)->Unit(benchmark::kMicrosecond);

} // namespace
