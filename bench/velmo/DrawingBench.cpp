#include "tests/velmo_draw/DemoScene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// A full pass: every view of the 534 × 488 panel redrawn into the back buffer.
void BM_FullDrawingPass(benchmark::State& state)
{
    demoscene::Scene scene;
    scene.frame->drawNow();
    for (auto _ : state) {
        scene.frame->setDirty(true); // the whole frame: every view is drawn again
        scene.frame->drawNow();
    }
}
BENCHMARK(BM_FullDrawingPass)->Unit(benchmark::kMillisecond);

// The editor's idle with nothing to draw.
void BM_IdlePassNothingDirty(benchmark::State& state)
{
    demoscene::Scene scene;
    scene.frame->drawNow();
    for (auto _ : state)
        scene.frame->drawNow();
}
BENCHMARK(BM_IdlePassNothingDirty)->Unit(benchmark::kMicrosecond);

// The display feed marking a view dirty from the audio thread: the frame lives on a GUI
// thread of its own, the benchmark's thread plays the audio thread.
void BM_MarkDirtyFromAnotherThread(benchmark::State& state)
{
    std::atomic<Velmo::CView*> view{nullptr};
    std::atomic<bool> stop{false};
    std::thread gui([&] {
        demoscene::Scene scene;
        scene.frame->drawNow();
        view = scene.lastValue;
        while (!stop.load())
            std::this_thread::yield();
    });
    while (!view.load())
        std::this_thread::yield();
    for (auto _ : state)
        view.load()->setDirty(true);
    stop = true;
    gui.join();
}
BENCHMARK(BM_MarkDirtyFromAnotherThread)->Unit(benchmark::kNanosecond);

} // namespace
