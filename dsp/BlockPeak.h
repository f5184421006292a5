#pragma once

#include "dsp/VectorOps.h"

#include <cmath>

namespace DSP {

// The largest sample value (signed); 0 for an empty block.
inline float blockMaximum(const float* block, int frames) noexcept
{
    return maxVector(block, frames);
}

// The largest magnitude, max(|largest|, |smallest|); 0 for an empty block.
inline float blockPeak(const float* block, int frames) noexcept
{
    float low = 0.0f;
    float high = 0.0f;
    minMaxVector(block, frames, low, high);
    return std::fmax(std::fabs(low), std::fabs(high));
}

} // namespace DSP
