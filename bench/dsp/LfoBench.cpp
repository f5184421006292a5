/*
 * Times a single LFO tick for each waveform number from 0 to 7, at a fixed 5 Hz rate and 44.1 kHz
 * sample rate.
 */
#include "dsp/LFO.h"

#include <benchmark/benchmark.h>

namespace {

// Nanoseconds per tick of each waveform.
void BM_LfoTick(benchmark::State& state)
{
    DSP::CLFO lfo;
    lfo.setSampleRate(44100.0);
    lfo.setRate(5.0);
    lfo.setWaveform(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lfo.tick());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LfoTick)->DenseRange(0, 7)->Unit(benchmark::kNanosecond);

} // namespace
