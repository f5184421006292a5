/*
 * Measures the whole effect in three situations: steady processing, the first block after a
 * setting changes, and silence following loud noise. All of them drive the shared rig, whose
 * constructor has already run the effect once over its noise. The change benchmarks take their own
 * clock readings around single blocks and publish medians and ratios as counters; the iteration
 * time the library prints also includes the settling blocks.
 */
#include "bench/effect/BenchRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace benchrig;

void BM_Process(benchmark::State& state)
{
    Rig rig(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        rig.runSecond();
    // Seconds of audio per second of processing: the real-time factor.
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Process)
    ->ArgsProduct({{44100, 96000}, {kDefaults, kSlopes96, kWorstStatic, kWorstMoving}})
    ->ArgNames({"rate", "setting"})
    ->Unit(benchmark::kMillisecond);

double microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Takes a copy because nth_element reorders its input. For an even count it returns the upper of
// the two middle values: 4, 1, 3, 2 gives 3. The vector must not be empty.
double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The host block after a structural change against a normal block, both measured in
// turn: median and worst ratio over many changes. The change itself comes from the
// host's thread; only the audio block is timed.
template <typename Change>
void blockAfter(benchmark::State& state, Change change)
{
    const int hostBlock = static_cast<int>(state.range(0));
    Rig rig(44100.0f, kWorstStatic, hostBlock);
    std::vector<double> normal, after;
    int round = 0;
    int offset = 0;
    const auto nextOffset = [&] {
        offset += hostBlock;
        // Wraps before a block would cross the end of the noise. With blocks of 256, offset 43,776
        // is the last one used, since 44,032 + 256 exceeds 44,100.
        if (offset + hostBlock > rig.frames)
            offset = 0;
        return offset;
    };
    for (auto _ : state) {
        // Eight untimed-by-hand blocks separate the previous change from the next normal reading,
        // 2,048 frames at a block size of 256.
        for (int settle = 0; settle < 8; ++settle)
            rig.runBlock(nextOffset());
        auto start = std::chrono::steady_clock::now();
        rig.runBlock(nextOffset());
        normal.push_back(microseconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        change(*rig.effect, round++);
        state.ResumeTiming();
        // The clock is read again after ResumeTiming(), so neither the change nor the timer calls
        // enter the sample.
        start = std::chrono::steady_clock::now();
        rig.runBlock(nextOffset());
        after.push_back(microseconds(std::chrono::steady_clock::now() - start));
    }
    std::vector<double> ratios(after.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        ratios[i] = after[i] / median(normal);
    state.counters["normal_us"] = median(normal);
    state.counters["after_us"] = median(after);
    state.counters["ratio_median"] = median(ratios);
    state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
}

void BM_BlockAfterSlopeChange(benchmark::State& state)
{
    blockAfter(state, [](CZentra& effect, int round) {
        // The rig starts at 4.0 and round 0 sets 3.0, so the value differs on every call,
        // including the first.
        effect.findParameterByIndex(kLowPassSlope)->setValue(round % 2 ? 4.0f : 3.0f);
    });
}
BENCHMARK(BM_BlockAfterSlopeChange)->Arg(64)->Arg(256)->ArgName("block")->Iterations(400);

void BM_BlockAfterModeChange(benchmark::State& state)
{
    blockAfter(state, [](CZentra& effect, int round) {
        effect.findParameterByIndex(kFilterMode)->setValue(round % 2 ? 0.0f : 1.0f);
    });
}
BENCHMARK(BM_BlockAfterModeChange)->Arg(64)->Arg(256)->ArgName("block")->Iterations(400);

void BM_BlockAfterProgramLoad(benchmark::State& state)
{
    std::vector<unsigned char> saved;
    blockAfter(state, [&saved](CZentra& effect, int) {
        // The first round captures the preset while timing is paused. The bytes are copied, so
        // later rounds load the same preset without relying on the effect's chunk pointer.
        if (saved.empty()) {
            void* chunk = nullptr;
            const int32_t size = effect.getPresetChunk(&chunk);
            saved.assign(static_cast<unsigned char*>(chunk), static_cast<unsigned char*>(chunk) + size);
        }
        effect.setPresetChunk(saved.data(), static_cast<int32_t>(saved.size()));
    });
}
BENCHMARK(BM_BlockAfterProgramLoad)->Arg(64)->Arg(256)->ArgName("block")->Iterations(400);

// A long silence after loud input: should cost what noise costs (no denormal slow path).
void BM_SilenceAfterLoud(benchmark::State& state)
{
    Rig rig(44100.0f, kWorstStatic);
    for (auto _ : state) {
        state.PauseTiming();
        // Loud noise is run again before each silent second, so every timed pass begins with the
        // effect freshly excited.
        rig.runSecond();
        state.ResumeTiming();
        rig.runSecond(true);
    }
}
BENCHMARK(BM_SilenceAfterLoud)->Unit(benchmark::kMillisecond);

} // namespace
