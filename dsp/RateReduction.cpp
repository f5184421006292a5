/*
 * Lowers the resolution and the sample rate of a stereo block in place. Each setter bends an
 * amount into the value process needs, a level count or a phase step, and publishes it through an
 * atomic. process truncates a sample before the hold may take it, so held values are already
 * quantised.
 */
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
    const float bits = std::clamp(amount, 0.0f, 1.0f);
    const float u = 1.0f - bits;
    // The bracket equals (1 - u) / (500 u + 1), which falls steeply near amount 1: 0.5 already
    // leaves only about 34 levels.
    const float levels = (1.0f - 501.0f * u / (500.0f * u + 1.0f)) * 16000.0f + 2.0f;
    levels_.store(levels, std::memory_order_relaxed);
    bitAmount_.store(bits, std::memory_order_relaxed);
}

void CRateReduction::setRateReduction(float amount) noexcept
{
    if (std::isnan(amount))
        return;
    const float rate = 0.97f * std::clamp(amount, 0.0f, 1.0f) + 0.03f;
    const float u = 1.0f - rate;
    step_.store((1.0f - 15.0f * u / (14.0f * u + 1.0f)) * 0.99f + 0.01f, std::memory_order_relaxed);
    rateAmount_.store(rate, std::memory_order_relaxed);
}

void CRateReduction::process(float* left, float* right, int frames) noexcept
{
    const bool quantise = bitAmount() < 1.0f;
    // The inverse from the same read: a level count and the inverse of another would
    // scale the block by their ratio.
    const float levels = this->levels();
    const float levelsInverse = 1.0f / levels;
    const float step = this->step();
    for (int i = 0; i < frames; ++i) {
        float l = left[i];
        float r = right[i];
        if (quantise) {
            l = std::trunc(l * levels) * levelsInverse;
            r = std::trunc(r * levels) * levelsInverse;
        }
        phase_ += step;
        if (phase_ >= 1.0f) {
            // Keeping the remainder instead of zeroing makes holds average 1 / step samples: a
            // step of 0.75 takes three samples out of four.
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
