#include "editor/display/MultiDisplay.h"
#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/ZentraEditor.h"
#include "effect/CZentra.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ProcessData.h"
#include "velmo/views/Frame.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPageTitles[] = {"Envelope", "LFO", "Ring Mod.", "Freq Mod.", "Distortion", "Limiter", "System"};

constexpr int32_t kSubBlock = 88;       // the effect's sub-block at 44.1 kHz
constexpr int kSubBlocksPer15Ms = 8;    // 15 ms of audio, rounded up

class QuietHost : public Orvek::OrvekCallback {
public:
    double getTempo() override { return 120.0; }
    int32_t getInterfaceType() override { return Orvek::kHostInterfaceVst2; }
};

// The effect with its editor and a block of a sine to run through it.
struct Bench {
    explicit Bench(bool atDefaults = false)
    {
        effect->setSampleRate(44100.0f);
        effect->setBlockSize(512);
        editor = dynamic_cast<CZentraEditor*>(effect->Orvek::OrvekOS::editor());
        for (int32_t i = 0; i < kSubBlock; ++i)
            sine[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100.0));
        if (atDefaults)
            return;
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
// bars, plot and analyser redrawn; argument 0 with every page closed, 1 to 7 with that page
// of the display's table open and settled. A GUI core's share is the time over 15 ms.
void BM_DisplayUpdate(benchmark::State& state)
{
    Bench b;
    b.editor->open(nullptr);
    Velmo::CFrame* frame = b.editor->getFrame();
    Velmo::CMultiDisplay* display = b.editor->getDisplay();
    Velmo::Velmo_AttachedWindow* opened = nullptr;
    if (const auto page = state.range(0); page > 0) {
        const std::string title = kPageTitles[page - 1];
        for (int i = 0; i < display->viewCount(); ++i) {
            auto* window = dynamic_cast<Velmo::Velmo_AttachedWindow*>(display->viewAt(i));
            if (window && title == window->getTitle())
                opened = window;
        }
        if (opened)
            opened->setOpen(true);
        state.SetLabel(title);
    }
    // The opening animation runs on the clock: drawn until the page has settled.
    for (int i = 0; i < 400 && (i < 2 || (opened && opened->isAnimating())); ++i) {
        frame->drawNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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
BENCHMARK(BM_DisplayUpdate)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The GUI side while the audio thread runs: a thread of its own that opens the editor
// (headless) and, when asked, runs the display area's timer (reading the feed into the
// views) as the host's GUI thread does every 15 ms; it closes the editor at the end.
// With no editor to open it only answers. It does not draw: drawing's own load on the
// machine is not the feed's.
class GuiThread {
public:
    explicit GuiThread(CZentraEditor* editor) : editor_(editor), thread_([this] { run(); }) { waitFor(0); }
    ~GuiThread()
    {
        stop_.store(true);
        thread_.join();
    }
    GuiThread(const GuiThread&) = delete;
    GuiThread& operator=(const GuiThread&) = delete;

    // One timer call on the GUI thread; returns when it is done.
    void tick() { waitFor(requested_.fetch_add(1) + 1); }

private:
    void waitFor(int done) const
    {
        while (done_.load() < done)
            std::this_thread::yield();
    }
    void run()
    {
        if (editor_)
            editor_->open(nullptr);
        done_.store(0);
        for (int served = 0; !stop_.load();) {
            if (served == requested_.load()) {
                std::this_thread::yield();
                continue;
            }
            if (editor_ && editor_->getDisplay())
                editor_->getDisplay()->onTimer(15);
            done_.store(++served);
        }
        if (editor_)
            editor_->close();
    }

    CZentraEditor* editor_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requested_{0};
    std::atomic<int> done_{-1};
    std::thread thread_;
};

// The audio thread's sub-blocks, back to back, with the editor closed and open: 15 ms of
// audio (8 sub-blocks) timed, then the GUI thread's timer call, untimed, so that the
// feed is read at the rate it is in a host. The difference is the feed. Arg 1
// picks the settings: the defaults (1) or a moving envelope and filter (0).
void BM_SubBlock(benchmark::State& state)
{
    const bool open = state.range(0) != 0;
    Bench b(state.range(1) != 0);
    GuiThread gui(open ? b.editor : nullptr);
    for (auto _ : state) {
        for (int i = 0; i < kSubBlocksPer15Ms; ++i)
            b.process();
        state.PauseTiming();
        gui.tick();
        state.ResumeTiming();
    }
    state.counters["sub-block us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSubBlocksPer15Ms, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::string(open ? "editor open (with the feed)" : "editor closed")
                   + (state.range(1) != 0 ? ", defaults" : ", moving filters"));
}
BENCHMARK(BM_SubBlock)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);


} // namespace
