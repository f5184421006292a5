/*
 * Applies a gliding gain to a stereo block and records the peaks after the gain. Each block either
 * glides sample by sample or, once current is close enough to the target, is scaled by the target
 * in one go.
 */
#include "dsp/SmoothedGain.h"

#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace DSP {

namespace {
constexpr float kSmoothing = 0.005f;
constexpr double kSettledDistance = 0.0001;
} // namespace

void CSmoothedGain::setTarget(float value) noexcept
{
    // A NaN would pass into current during a glide and stay there through later targets.
    if (std::isfinite(value))
        target.store(value, std::memory_order_relaxed);
}

void CSmoothedGain::process(float* left, float* right, int frames) noexcept
{
    if (frames < 1)
        return;
    const float target = this->target.load(std::memory_order_relaxed);
    // Tested once per block, so a glide runs on to the block's end. current is left as it is here,
    // and the next glide starts from it.
    if (std::fabs(static_cast<double>(target) - 1e-19 - current) < kSettledDistance) {
        // At unity the product is the sample itself.
        if (target != 1.0f) {
            scaleInPlace(left, target, frames);
            scaleInPlace(right, target, frames);
        }
        maxLeft = std::max(maxLeft, maxVector(left, frames));
        maxRight = std::max(maxRight, maxVector(right, frames));
        return;
    }
    for (int i = 0; i < frames; ++i) {
        current += (target - current) * kSmoothing;
        left[i] *= current;
        right[i] *= current;
        maxLeft = std::max(maxLeft, left[i]);
        maxRight = std::max(maxRight, right[i]);
    }
}

void CSmoothedGain::getPeaks(float& left, float& right) const noexcept
{
    left = maxLeft;
    right = maxRight;
}

void CSmoothedGain::resetPeaks() noexcept
{
    maxLeft = 0.0f;
    maxRight = 0.0f;
}

void CSmoothedGain::snapToTarget() noexcept
{
    // Without a glide: the next block is already settled unless the target moves first.
    current = target.load(std::memory_order_relaxed);
    resetPeaks();
}

} // namespace DSP
