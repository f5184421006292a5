#pragma once

#include <atomic>

namespace DSP {

// Stereo gain that glides towards its target (time constant 200 samples) and tracks each
// channel's largest sample value for the level meters. The target may be set from another
// thread while process runs (a relaxed atomic, read once per block).
struct CSmoothedGain {
    float maxLeft = 0.0f;
    float maxRight = 0.0f;
    std::atomic<float> target{1.0f};
    float current = 1.0f;

    // Non-finite values are ignored.
    void setTarget(float value) noexcept;
    void process(float* left, float* right, int frames) noexcept;
    void getPeaks(float& left, float& right) const noexcept;
    void resetPeaks() noexcept;
    void snapToTarget() noexcept;
};

} // namespace DSP
