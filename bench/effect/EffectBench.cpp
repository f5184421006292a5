#include "effect/CZentra.h"
#include "effect/ParameterTable.h"
#include "orvek/ProcessData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace ZentraParameter;

// Instances record themselves in the user's settings; keep that out of the real home.
const bool kIsolatedSettings = [] {
    const auto dir = std::filesystem::temp_directory_path() / "zentra-effect-bench";
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("ZX_SYSTEM_CONFIG_DIR", dir.c_str(), 1);
    return true;
}();

class NullHost : public Orvek::OrvekCallback {};

enum Setting { kDefaults = 0, kWorstStatic = 1, kWorstMoving = 2 };

void apply(CZentra& effect, std::initializer_list<std::pair<Index, float>> settings)
{
    for (const auto& [index, value] : settings)
        effect.findParameterByIndex(index)->setValue(value);
}

void configure(CZentra& effect, int setting)
{
    if (setting == kWorstStatic) {
        apply(effect, {{kLowPassFreq, 3000.0f}, {kHighPassFreq, 300.0f}, {kLowPassSlope, 4.0f},
                       {kHighPassSlope, 4.0f}, {kLowPassQ, 1.0f}, {kHighPassQ, 1.0f},
                       {kLimiterBypass, 1.0f}, {kLimitRelease, 1.0f}});
    } else if (setting == kWorstMoving) {
        apply(effect, {{kLowPassFreq, 2000.0f}, {kHighPassFreq, 200.0f}, {kLowPassSlope, 4.0f},
                       {kHighPassSlope, 4.0f}, {kLowPassQ, 1.0f}, {kHighPassQ, 1.0f},
                       {kLpStrength, 1.0f}, {kHpStrength, 1.0f}, {kMeasurePoint, 2000.0f},
                       {kLfoSync, 1.0f}, {kLpStrengthLfo, 3.0f}, {kHpStrengthLfo, 3.0f},
                       {kLinkFilters, 1.0f}, {kRateLpLink, 1.0f}, {kRingModLinkFreqPercent, 0.5f},
                       {kFreqModLinkFreqPercent, 0.5f}, {kFreqModLinkMixPercent, 0.5f},
                       {kDryWetMix, 0.5f}, {kLimiterBypass, 1.0f}, {kLimitRelease, 1.0f}});
    }
}

// One instance with a second of noise, driven in sub-blocks as the host adapter does.
struct Rig {
    explicit Rig(float sampleRate, int setting)
        : effect(std::make_unique<CZentra>(&host)), frames(static_cast<int>(sampleRate))
    {
        effect->setSampleRate(sampleRate);
        effect->setBlockSize(512);
        configure(*effect, setting);
        std::minstd_rand random(7);
        std::uniform_real_distribution<float> noise(-0.7f, 0.7f);
        for (auto* channel : {&left, &right}) {
            channel->resize(frames);
            for (float& v : *channel)
                v = noise(random);
        }
        silence.assign(frames, 0.0f);
        outLeft.assign(frames, 0.0f);
        outRight.assign(frames, 0.0f);
        subBlock = effect->getMaxSubBlockSize();
        runSecond();
    }

    void runBlock(int offset, int length, bool silent = false)
    {
        float* inputs[2] = {(silent ? silence : left).data() + offset, (silent ? silence : right).data() + offset};
        float* outputs[2] = {outLeft.data() + offset, outRight.data() + offset};
        Orvek::ProcessData data;
        data.setup(inputs, 1, outputs, 1, length);
        data.time.tempo = 120.0f;
        data.time.playing = 1;
        data.time.samplePos = position;
        position += length;
        effect->process(data);
    }

    void runSecond(bool silent = false)
    {
        for (int offset = 0; offset + subBlock <= frames; offset += subBlock)
            runBlock(offset, subBlock, silent);
    }

    NullHost host;
    std::unique_ptr<CZentra> effect;
    int frames;
    int subBlock = 88;
    double position = 0.0;
    std::vector<float> left, right, silence, outLeft, outRight;
};

void BM_Process(benchmark::State& state)
{
    Rig rig(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        rig.runSecond();
    // Seconds of audio per second of processing: the real-time factor.
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Process)
    ->ArgsProduct({{44100, 96000}, {kDefaults, kWorstStatic, kWorstMoving}})
    ->ArgNames({"rate", "setting"})
    ->Unit(benchmark::kMillisecond);

// One normal sub-block, the yardstick for the blocks after a change.
void BM_Block(benchmark::State& state)
{
    Rig rig(44100.0f, kWorstStatic);
    for (auto _ : state)
        rig.runBlock(0, rig.subBlock);
}
BENCHMARK(BM_Block)->Unit(benchmark::kMicrosecond);

// The first block after a structural change, change included.
template <typename Change>
void blockAfter(benchmark::State& state, Change change)
{
    Rig rig(44100.0f, kWorstStatic);
    int round = 0;
    for (auto _ : state) {
        change(*rig.effect, round++);
        rig.runBlock(0, rig.subBlock);
    }
}

void BM_SlopeChange(benchmark::State& state)
{
    blockAfter(state, [](CZentra& effect, int round) {
        effect.findParameterByIndex(kLowPassSlope)->setValue(round % 2 ? 4.0f : 3.0f);
    });
}
BENCHMARK(BM_SlopeChange)->Unit(benchmark::kMicrosecond);

void BM_ModeChange(benchmark::State& state)
{
    blockAfter(state, [](CZentra& effect, int round) {
        effect.findParameterByIndex(kFilterMode)->setValue(round % 2 ? 0.0f : 1.0f);
    });
}
BENCHMARK(BM_ModeChange)->Unit(benchmark::kMicrosecond);

void BM_StateLoad(benchmark::State& state)
{
    Rig rig(44100.0f, kWorstStatic);
    void* chunk = nullptr;
    const int32_t size = rig.effect->getPresetChunk(&chunk);
    const std::vector<unsigned char> saved(static_cast<unsigned char*>(chunk),
                                           static_cast<unsigned char*>(chunk) + size);
    for (auto _ : state) {
        rig.effect->setPresetChunk(saved.data(), size);
        rig.runBlock(0, rig.subBlock);
    }
}
BENCHMARK(BM_StateLoad)->Unit(benchmark::kMicrosecond);

// A long silence after loud input: should cost what noise costs (no denormal slow path).
void BM_SilenceAfterLoud(benchmark::State& state)
{
    Rig rig(44100.0f, kWorstStatic);
    for (auto _ : state) {
        state.PauseTiming();
        rig.runSecond();
        state.ResumeTiming();
        rig.runSecond(true);
    }
}
BENCHMARK(BM_SilenceAfterLoud)->Unit(benchmark::kMillisecond);

} // namespace
