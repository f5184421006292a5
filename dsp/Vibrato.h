#pragma once

#include "dsp/LFO.h"

#include <array>

namespace DSP::FX {

// Frequency modulator: a stereo delay swept by a sine LFO, read with linear interpolation.
// The ring is large (2 x 256 KiB); create the object on the heap.
class CVibrato {
public:
    enum Parameter : int { kPhaseOffset = 0, kRate = 2, kDepth = 3 };
    static constexpr int kRingSize = 65536;

    CVibrato() noexcept;
    virtual ~CVibrato() = default;

    // 0: LFO phase offset in cycles; 2: LFO rate in Hz (the modulation fades out at 0.0101 Hz
    // or below); 3: depth 0..1, up to 50 ms of sweep. Non-finite values are ignored.
    void setParameter(int index, float value) noexcept;
    // Non-finite or non-positive rates are ignored; the excursion is not recomputed.
    void setSampleRate(float sampleRate) noexcept;
    void reset() noexcept;
    void process(float inLeft, float inRight, float* outLeft, float* outRight) noexcept;

    float delay() const noexcept { return delay_; }
    float excursionTarget() const noexcept { return excursionTarget_; }

private:
    // Slots 1..65535 are written in turn; slot 0 mirrors slot 65535 for the interpolation.
    static constexpr int kLastSlot = kRingSize - 1;

    CLFO lfo_;
    std::array<float, kRingSize> leftRing_{};
    std::array<float, kRingSize> rightRing_{};
    int writeIndex_ = 1;
    float delay_ = 0.0f;
    float excursion_ = 0.0f;
    float excursionTarget_ = 0.0f;
    float sampleRate_ = 44100.0f;
    float fade_ = 1.0f;
    float fadeTarget_ = 1.0f;
};

} // namespace DSP::FX
