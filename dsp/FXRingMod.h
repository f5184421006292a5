#pragma once

#include "dsp/FXBase.h"
#include "dsp/SineOSC.h"

#include <atomic>

namespace DSP::FX {

// Ring modulator: the stereo gain swings between 1 and 1 - m once per cycle of an internal
// sine, m being the smoothed depth times a smoothed on/off fade. The settings may come
// from another thread while audio runs: they are relaxed atomics, and the oscillator takes
// a new frequency on the audio thread, at the next block or sample.
class CFXRingMod : public CFXBase {
public:
    enum Parameter : int { kFrequency = 0, kDepth = 1 };

    CFXRingMod() noexcept;

    // Non-finite or non-positive rates are ignored.
    void setSampleRate(float sampleRate) override;
    void reset() override;
    // Mono path: the bipolar oscillator value, no fade.
    void processSample(const float* in, float* out) override;
    void processSampleStereo(const float* inLeft, const float* inRight, float* outLeft,
                             float* outRight) override;
    void processBlockStereo(float* const* in, float* const* out, int n) override;
    // Frequency in Hz, clamped to [0.01, 16000]; at 0.0101 Hz or below the modulation
    // fades out. Depth clamped to [-1, 1]. Non-finite values are ignored.
    void setParameter(int index, float value) override;

    float frequency() const noexcept { return frequency_.load(std::memory_order_relaxed); }
    float depth() const noexcept { return depth_; }
    float fade() const noexcept { return fade_; }
    const Generators::CSineOSC& oscillator() const noexcept { return oscillator_; }

private:
    float stereoGain(float depthTarget, float fadeTarget) noexcept;
    void takeFrequency() noexcept;

    Generators::CSineOSC oscillator_;
    std::atomic<float> frequency_{2000.0f};
    std::atomic<float> depthTarget_{0.0f};
    std::atomic<float> fadeTarget_{1.0f};
    float oscillatorFrequency_ = -1.0f;
    float depth_ = 0.0f;
    float fade_ = 1.0f;
};

} // namespace DSP::FX
