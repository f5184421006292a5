#include "dsp/Distortion.h"

#include <algorithm>
#include <cmath>

namespace DSP::FX {

void CDistortion::setAmount(float amount) noexcept
{
    if (std::isnan(amount))
        return;
    const float t = 1.0f - std::clamp(amount, 0.0f, 1.0f);
    wet_.store(1.0f - 3.0f * t / (2.0f * t + 1.0f), std::memory_order_relaxed);
}

float CDistortion::compensationFor(float wetShare) const noexcept
{
    const double wet = wetShare;
    return static_cast<float>(1.0 - (0.72 - 0.15 * shapeFactor_) * (6.5 * wet / (5.5 * wet + 1.0)));
}

void CDistortion::process(float* left, float* right, int frames) const noexcept
{
    // Double precision keeps x^2 from overflowing, so large finite input stays finite.
    const double k = curve_;
    // One read: dry share and compensation follow from it, so a block never mixes two settings.
    const float wetShare = wet();
    const double shaped = static_cast<double>(wetShare) * compensationFor(wetShare);
    const double dry = 1.0f - wetShare;
    for (float* channel : {left, right}) {
        for (int i = 0; i < frames; ++i) {
            const double x = channel[i];
            const double magnitude = std::fabs(x);
            const double y = dry * x + shaped * x * (k + magnitude) / (x * x + 1.0 + magnitude * (k - 1.0));
            channel[i] = static_cast<float>(y);
        }
    }
}

} // namespace DSP::FX
