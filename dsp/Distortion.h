#pragma once

#include "dsp/DspBaseObject.h"

#include <atomic>

namespace DSP::FX {

// Waveshaper y = dry x + wet c x (k + |x|) / (x^2 + 1 + |x| (k - 1)): odd, slope k at 0,
// tending to +-1, blended with the input by the amount. The amount may be set from another
// thread while process runs: a relaxed atomic, read once per block.
class CDistortion : public CFXProcessorBase {
public:
    // 0 passes the input unchanged, 1 is fully shaped; clamped to [0, 1], NaN ignored.
    void setAmount(float amount) noexcept;
    void process(float* left, float* right, int frames) const noexcept;
    void reset() override {}

    float wet() const noexcept { return wet_.load(std::memory_order_relaxed); }
    float dry() const noexcept { return 1.0f - wet(); }
    float compensation() const noexcept { return compensationFor(wet()); }

private:
    float compensationFor(float wetShare) const noexcept;

    float curve_ = 10.0f;
    // The one setting other threads write; the dry share and compensation derive from it.
    std::atomic<float> wet_{1.0f};
    float shapeFactor_ = 1.0f;
};

} // namespace DSP::FX
