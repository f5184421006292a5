#pragma once

namespace DSP {

// Crossfades the source into the destination in place with a share that glides from
// *state towards target (time constant 200 samples); the final share is written back.
void smoothedMix(float* destinationLeft, float* destinationRight, const float* sourceLeft,
                 const float* sourceRight, float* state, float target, int frames) noexcept;

} // namespace DSP
