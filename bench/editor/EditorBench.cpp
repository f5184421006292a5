#include "editor/MultiDisplay.h"
#include "editor/ZentraEditor.h"
#include "effect/CZentra.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"
#include "velmo/Frame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSubBlock = 88;       // the effect's sub-block at 44.1 kHz
constexpr int kSubBlocksPer15Ms = 8;    // 15 ms of audio, rounded up

class QuietHost : public Orvek::OrvekCallback {
public:
    double getTempo() override { return 120.0; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

// The effect with its editor and a block of a sine to run through it.
struct Bench {
    Bench()
    {
        effect->setSampleRate(44100.0f);
        effect->setBlockSize(512);
        editor = dynamic_cast<CZentraEditor*>(effect->Orvek::OrvekOS::editor());
        for (int32_t i = 0; i < kSubBlock; ++i)
            sine[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0));
        // Something for the envelope and the filters to move.
        effect->getParameter(14)->setNormalizedValue(0.8f);
        effect->getParameter(20)->setNormalizedValue(0.6f);
    }
    void process()
    {
        left.assign(sine, sine + kSubBlock);
        right.assign(sine, sine + kSubBlock);
        float* channels[2] = {left.data(), right.data()};
        Orvek::ProcessData data;
        data.setup(channels, 1, channels, 1, kSubBlock);
        data.time.tempo = 120.0f;
        effect->process(data);
    }

    QuietHost host;
    std::unique_ptr<CZentra> effect = std::make_unique<CZentra>(&host, createZentraEditor);
    CZentraEditor* editor = nullptr;
    float sine[kSubBlock] = {};
    std::vector<float> left, right;
};

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// The resident memory a second open editor adds beyond the first (its effect exists
// already; the images are shared). Runs first, before other benchmarks leave freed pages.
void BM_SecondEditorMemory(benchmark::State& state)
{
    Bench first;
    first.editor->open(nullptr);
    first.editor->getFrame()->drawNow();
    double added = 0.0;
    for (auto _ : state) {
        Bench second;
        const long before = residentKb();
        second.editor->open(nullptr);
        second.editor->getFrame()->drawNow();
        added = static_cast<double>(residentKb() - before) / 1024.0;
        second.editor->close();
    }
    state.counters["MB"] = added;
    first.editor->close();
}
BENCHMARK(BM_SecondEditorMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenEditor(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        b.editor->open(nullptr);
        state.PauseTiming();
        b.editor->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state)
{
    Bench b;
    b.editor->open(nullptr);
    Velmo::CFrame* frame = b.editor->getFrame();
    for (auto _ : state) {
        frame->setDirty(true);
        frame->drawNow();
    }
    b.editor->close();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// What the display area's 15 ms timer costs on the GUI thread once the feed filled it:
// bars, plot and analyser redrawn.
void BM_DisplayUpdate(benchmark::State& state)
{
    Bench b;
    b.editor->open(nullptr);
    Velmo::CFrame* frame = b.editor->getFrame();
    Velmo::CMultiDisplay* display = b.editor->getDisplay();
    frame->drawNow();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kSubBlocksPer15Ms; ++i)
            b.process();
        state.ResumeTiming();
        display->onTimer(15);
        frame->drawNow();
    }
    b.editor->close();
}
BENCHMARK(BM_DisplayUpdate)->Unit(benchmark::kMicrosecond);

// One audio sub-block with the editor closed and open: the difference is the feed.
void BM_SubBlock(benchmark::State& state)
{
    Bench b;
    if (state.range(0) != 0)
        b.editor->open(nullptr);
    for (auto _ : state)
        b.process();
    b.editor->close();
    state.SetLabel(state.range(0) != 0 ? "editor open (with the feed)" : "editor closed");
}
BENCHMARK(BM_SubBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);


} // namespace
