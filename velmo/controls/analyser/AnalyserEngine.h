#pragma once

#include "orvek/NChannelBuffer.h"
#include "velmo/controls/analyser/Fft.h"

#include <atomic>
#include <complex>
#include <cstdint>
#include <vector>

namespace Velmo {

// Position of frequency f on a scale of 2 % steps: ln(0.1 f) / ln(1.02).
float frequencyScale(float frequency) noexcept;

// The analyser's numbers, without drawing: one feeding thread (the editor's reader of the
// effect's display feed) adds a mono mix in blocks of 2048 samples; the GUI thread
// transforms the newest complete block with a Blackman window, turns bins into dB (−90 …
// 100, 0 dB at 1/100 of full scale), smooths them over time and maps plot columns to
// interpolated levels on a logarithmic frequency axis.
class CAnalyserEngine {
public:
    static constexpr int kSize = 2048;
    static constexpr int kHop = kSize;
    static constexpr float kFloorDb = -90.0f;
    static constexpr float kRangeDb = 90.0f;
    static constexpr int kInterpolationSteps = 65535;

    CAnalyserEngine(float minimumFrequency, float maximumFrequency);
    CAnalyserEngine(const CAnalyserEngine&) = delete;
    CAnalyserEngine& operator=(const CAnalyserEngine&) = delete;

    // The feeding thread: never waits and never allocates. Answers whether a block
    // completed and was handed to the GUI thread; a completed block is dropped while the
    // GUI thread holds the transform input.
    bool addSamples(const float* left, const float* right, int count) noexcept;

    // GUI thread: transforms the newest block when there is one and the input is free;
    // answers whether the levels changed.
    bool processPending() noexcept;
    // One drawing's worth of time: levels rise at once and fall by 10 % of the gap.
    void smooth() noexcept;
    // The peak pass over the first peakBinCount() bins.
    void updatePeaks() noexcept;
    void capturePeaks() noexcept;
    void reset() noexcept;

    void setSampleRate(float sampleRate) noexcept { sampleRate_ = sampleRate; }
    float sampleRate() const noexcept { return sampleRate_; }
    float minimumFrequency() const noexcept { return minimumFrequency_; }
    float maximumFrequency() const noexcept { return maximumFrequency_; }

    // The frequency at column x of a plot `width` pixels wide; the minimum for a width of 0.
    float frequencyAtPosition(float x, float width) const noexcept;
    // The level in dB shown at column x: the raised-cosine blend of the two bins around the
    // column's frequency; bins at or beyond `count` count as the floor.
    float levelAtColumn(const float* levels, int count, int x, int width) const noexcept;

    const float* latestLevels() const noexcept { return latest_.data(); }
    const float* shownLevels() const noexcept { return shown_.data(); }
    const float* peakLevels() const noexcept { return peak_.data(); }
    int peakBinCount() const noexcept { return peakBinCount_; }
    int fillPosition() const noexcept { return fillPosition_; }
    bool hasPendingBlock() const noexcept { return newBlock_.load(std::memory_order_acquire); }

    // Shared by all analysers, built once.
    static const float* windowTable() noexcept;
    static const float* interpolationTable() noexcept;

private:
    float minimumFrequency_;
    float maximumFrequency_;
    float sampleRate_ = 44100.0f;

    // The feeding thread only.
    std::vector<float> accumulation_;
    int fillPosition_ = 0;

    // Shared: written under its lock, flagged after the copy.
    Orvek::CNChannelBuffer input_;
    std::atomic<bool> newBlock_{false};

    // GUI thread only.
    CFft fft_;
    std::vector<std::complex<float>> work_;
    std::vector<float> magnitudes_;
    std::vector<float> latest_;
    std::vector<float> shown_;
    std::vector<float> peak_;
    std::vector<uint8_t> hold_;
    int peakBinCount_ = 0;
};

} // namespace Velmo
