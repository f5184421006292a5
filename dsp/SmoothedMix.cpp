/*
 * Blends one stereo signal into another with a share that moves a little on every frame.
 */
#include "dsp/SmoothedMix.h"

#include <cmath>

namespace DSP {

void smoothedMix(float* destinationLeft, float* destinationRight, const float* sourceLeft,
                 const float* sourceRight, float* state, float target, int frames) noexcept
{
    if (!state)
        return;
    float s = *state;
    // Holding the present share keeps a NaN out of *state, where it would outlast this call.
    if (!std::isfinite(target))
        target = s;
    for (int i = 0; i < frames; ++i) {
        s = s + 1e-24f + (target - s) * 0.005f;
        destinationLeft[i] += (sourceLeft[i] - destinationLeft[i]) * s;
        destinationRight[i] += (sourceRight[i] - destinationRight[i]) * s;
    }
    *state = s;
}

} // namespace DSP
