#pragma once

#include "dsp/LFO.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace DSP::FX {

// Frequency modulator: a stereo delay swept by a sine LFO, read with linear interpolation.
// Settings may come from any thread: they are published whole and taken over by the
// processing thread before its next sample, so the oscillator never runs on half a
// setting. The rings hold the longest delay the depth can ask for at the sample rate.
class CVibrato {
public:
    enum Parameter : int { kPhaseOffset = 0, kRate = 2, kDepth = 3 };

    CVibrato();
    virtual ~CVibrato() = default;
    CVibrato(const CVibrato&) = delete;
    CVibrato& operator=(const CVibrato&) = delete;

    // 0: LFO phase offset in cycles; 2: LFO rate in Hz (the modulation fades out at 0.0101 Hz
    // or below); 3: depth 0..1, up to 50 ms of sweep. Non-finite values are ignored.
    void setParameter(int index, float value) noexcept;
    // Not while processing: may replace the rings (their contents are then silence).
    // Non-finite or non-positive rates are ignored; the excursion is not recomputed.
    void setSampleRate(float sampleRate);
    void reset() noexcept;
    void process(float inLeft, float inRight, float* outLeft, float* outRight) noexcept;
    // A block in place. Settled at depth 0 the modulator is a one-sample delay, and the
    // block is only copied through the rings (the oscillator still moves on).
    void processBlock(float* left, float* right, int frames) noexcept;

    float delay() const noexcept { return delay_; }
    // As last set (taken over by the next sample).
    float excursionTarget() const noexcept { return requestedExcursion_.load(std::memory_order_relaxed); }
    int ringSize() const noexcept { return ringSize_; }
    bool isSettledAtZeroDepth() const noexcept;

private:
    enum Pending : uint32_t { kPhasePending = 1, kRatePending = 2, kDepthPending = 4 };

    void applyPending() noexcept;
    void takePending() noexcept
    {
        if (pending_.load(std::memory_order_acquire) != 0)
            applyPending();
    }
    void copyThrough(float* left, float* right, int frames) noexcept;
    void sizeRings(float sampleRate);

    CLFO lfo_;
    // Slots 1..lastSlot_ are written in turn; slot 0 mirrors the last one for the
    // interpolation.
    std::unique_ptr<float[]> leftRing_;
    std::unique_ptr<float[]> rightRing_;
    int ringSize_ = 0;
    int lastSlot_ = 0;
    int writeIndex_ = 1;
    float delay_ = 0.0f;
    float excursion_ = 0.0f;
    float excursionTarget_ = 0.0f;
    std::atomic<float> sampleRate_{44100.0f};
    float fade_ = 1.0f;
    float fadeTarget_ = 1.0f;

    std::atomic<uint32_t> pending_{0};
    std::atomic<float> requestedPhaseOffset_{0.0f};
    std::atomic<float> requestedRate_{6.0f};
    std::atomic<float> requestedExcursion_{0.0f};
};

} // namespace DSP::FX
