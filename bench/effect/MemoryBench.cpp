/*
 * Builds eight further effect instances, runs each through about one second of noise, and reports
 * how much heap and resident memory one of them adds on average. Both readings are taken before
 * and after the batch while every instance is still alive, so the difference is what they hold and
 * not what they briefly used.
 */
#include "bench/effect/BenchRig.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <string>

// Heap and resident memory that each further instance adds, after a second of the
// moving case (so the design caches hold what a moving cut-off reaches).
namespace {

using namespace benchrig;

constexpr int kInstances = 8;

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Large allocations are mapped directly and counted in hblkhd, not in uordblks, so the sum
    // covers both kinds.
    return double(info.uordblks + info.hblkhd);
}

double residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            double kib = 0.0;
            status >> kib;
            // The kernel gives the figure in units of 1024 bytes; the counters are in bytes.
            return kib * 1024.0;
        }
    }
    return 0.0;
}

void BM_MemoryPerInstance(benchmark::State& state)
{
    NullHost host;
    std::vector<float> left = noise(44100, 7), right = noise(44100, 8);
    std::vector<float> outLeft(44100), outRight(44100);
    double heap = 0.0, resident = 0.0;
    // The first instance also sets up what all instances share; it stays alive.
    const auto first = std::make_unique<CZentra>(&host);
    for (auto _ : state) {
        const double heapBefore = heapBytes();
        const double residentBefore = residentBytes();
        std::vector<std::unique_ptr<CZentra>> instances;
        for (int i = 0; i < kInstances; ++i) {
            auto effect = std::make_unique<CZentra>(&host);
            effect->setSampleRate(44100.0f);
            effect->setBlockSize(512);
            configure(*effect, kWorstMoving);
            // Only whole blocks run: 501 blocks of 88 make 44088 frames, and the last 12 frames
            // are left out.
            for (int at = 0; at + 88 <= 44100; at += 88) {
                float* inputs[2] = {left.data() + at, right.data() + at};
                float* outputs[2] = {outLeft.data() + at, outRight.data() + at};
                Orvek::ProcessData data;
                data.setup(inputs, 1, outputs, 1, 88);
                data.time.tempo = 120.0f;
                data.time.playing = 1;
                data.time.samplePos = at;
                effect->process(data);
            }
            // Keeping the instance alive stops the next one from reusing its memory, which would
            // hide its cost.
            instances.push_back(std::move(effect));
        }
        heap = (heapBytes() - heapBefore) / kInstances;
        resident = (residentBytes() - residentBefore) / kInstances;
    }
    state.counters["heap_bytes_per_instance"] = heap;
    state.counters["resident_bytes_per_instance"] = resident;
}
// A second iteration could reuse pages the first one freed but the process still holds, and its
// figures would replace the first ones.
BENCHMARK(BM_MemoryPerInstance)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
