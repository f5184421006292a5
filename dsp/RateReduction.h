#pragma once

#include "dsp/DspBaseObject.h"

#include <atomic>

namespace DSP::FX {

// Quantisation to a number of levels per unit and sample-and-hold at a fractional rate.
// At amounts 1 both are off and audio passes bit-exactly. The settings may be set from
// another thread while process runs: relaxed atomics, read once per block.
class CRateReduction : public CFXProcessorBase {
public:
    CRateReduction() noexcept;

    // 1 = no quantisation (16002 levels) down to 0 = 2 levels; clamped, NaN ignored.
    void setBitReduction(float amount) noexcept;
    // 1 = every sample passes down to 0 = each value held for about 83 samples.
    void setRateReduction(float amount) noexcept;
    void process(float* left, float* right, int frames) noexcept;
    void reset() override;

    float bitAmount() const noexcept { return bitAmount_.load(std::memory_order_relaxed); }
    float rateAmount() const noexcept { return rateAmount_.load(std::memory_order_relaxed); }
    float levels() const noexcept { return levels_.load(std::memory_order_relaxed); }
    float step() const noexcept { return step_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> bitAmount_{1.0f};
    std::atomic<float> rateAmount_{1.0f};
    std::atomic<float> levels_{16002.0f};
    std::atomic<float> step_{1.0f};
    float heldLeft_ = 0.0f;
    float heldRight_ = 0.0f;
    float phase_ = 0.0f;
};

} // namespace DSP::FX
