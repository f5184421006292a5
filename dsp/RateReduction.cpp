#include "dsp/RateReduction.h"

#include <algorithm>
#include <cmath>

namespace DSP::FX {

CRateReduction::CRateReduction() noexcept
{
    setBitReduction(1.0f);
    setRateReduction(1.0f);
}

void CRateReduction::setBitReduction(float amount) noexcept
{
    if (std::isnan(amount))
        return;
    bitAmount_ = std::clamp(amount, 0.0f, 1.0f);
    const float u = 1.0f - bitAmount_;
    levels_ = (1.0f - 501.0f * u / (500.0f * u + 1.0f)) * 16000.0f + 2.0f;
    levelsInverse_ = 1.0f / levels_;
}

void CRateReduction::setRateReduction(float amount) noexcept
{
    if (std::isnan(amount))
        return;
    rateAmount_ = 0.97f * std::clamp(amount, 0.0f, 1.0f) + 0.03f;
    const float u = 1.0f - rateAmount_;
    step_ = (1.0f - 15.0f * u / (14.0f * u + 1.0f)) * 0.99f + 0.01f;
}

void CRateReduction::process(float* left, float* right, int frames) noexcept
{
    const bool quantise = bitAmount_ < 1.0f;
    for (int i = 0; i < frames; ++i) {
        float l = left[i];
        float r = right[i];
        if (quantise) {
            l = std::trunc(l * levels_) * levelsInverse_;
            r = std::trunc(r * levels_) * levelsInverse_;
        }
        phase_ += step_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
            heldLeft_ = l;
            heldRight_ = r;
        }
        left[i] = heldLeft_;
        right[i] = heldRight_;
    }
}

void CRateReduction::reset()
{
    heldLeft_ = 0.0f;
    heldRight_ = 0.0f;
    phase_ = 0.0f;
}

} // namespace DSP::FX
