#include "velmo/controls/analyser/AnalyserEngine.h"
#include "velmo/controls/analyser/Fft.h"
#include "velmo/controls/Velmo_AnimKnob.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

std::vector<float> sine(int count, double frequency)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * i / 44100.0));
    return samples;
}

// The audio thread's share: one host block of 88 stereo frames (goal: 1 µs or less).
void BM_AnalyserAddSamples88Stereo(benchmark::State& state)
{
    Velmo::CAnalyserEngine analysis(22.0f, 22050.0f);
    const auto left = sine(88, 440.0);
    const auto right = sine(88, 660.0);
    // Nobody takes the blocks: the hand-over copies under the lock every 2048 samples.
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis.addSamples(left.data(), right.data(), 88));
}
BENCHMARK(BM_AnalyserAddSamples88Stereo);

// One 2048-point transform with magnitudes (goal: 30 µs or less).
void BM_Fft2048WithMagnitude(benchmark::State& state)
{
    Velmo::CFft fft(2048);
    const auto input = sine(2048, 1000.0);
    std::vector<std::complex<float>> work(2048);
    std::vector<float> magnitude(2048);
    for (auto _ : state) {
        for (int i = 0; i < 2048; ++i)
            work[static_cast<std::size_t>(i)] = {input[static_cast<std::size_t>(i)], 0.0f};
        fft.forward(work.data());
        Velmo::CFft::magnitude(work.data(), magnitude.data(), 2048);
        benchmark::DoNotOptimize(magnitude.data());
    }
}
BENCHMARK(BM_Fft2048WithMagnitude);

// The whole analysis of a block: window, transform, magnitudes, dB levels.
void BM_AnalysisOfOneBlock(benchmark::State& state)
{
    Velmo::CAnalyserEngine analysis(22.0f, 22050.0f);
    const auto block = sine(2048, 1000.0);
    for (auto _ : state) {
        analysis.addSamples(block.data(), nullptr, 2048);
        benchmark::DoNotOptimize(analysis.processPending());
    }
}
BENCHMARK(BM_AnalysisOfOneBlock);

// Drawing one 48 × 48 knob cross-fading two frames (goal: 50 µs or less).
void BM_KnobFrameCrossFade(benchmark::State& state)
{
    auto* strip = new Velmo::CBitmap();
    strip->createOffscreen(48, 48 * 31);
    strip->getDrawContext()->setFillColor(Velmo::kColorAmber);
    strip->getDrawContext()->drawRectangle(Velmo::CRect(0, 0, 48, 48 * 31), Velmo::kDrawFilled);
    Velmo::Velmo_AnimKnob::CInfo record(Velmo::CRect(100, 100, 148, 148));
    record.bitmap = strip;
    record.frameHeight = 48;
    record.smooth = false;
    auto* knob = static_cast<Velmo::Velmo_AnimKnob*>(record.create());
    Velmo::CDrawContext context(nullptr);
    // Two values between frames, so every draw blends the strip anew.
    bool other = false;
    for (auto _ : state) {
        knob->setValue(other ? 0.51f : 0.52f);
        other = !other;
        knob->draw(&context);
    }
    knob->release();
    strip->release();
}
BENCHMARK(BM_KnobFrameCrossFade);

} // namespace
