#pragma once

#include <vector>

namespace factorytest {

// How the pitch of a single tone moves: read from the times of its upward zero
// crossings, one reading a cycle.
struct PitchMovement {
    double depthCents = 0.0; // half the swing between the highest and lowest pitch
    double rateHz = 0.0;     // swings per second
};

// The movement of a tone near `nominalHz` in `channel`, from `fromSecond` on; the
// readings are smoothed over three cycles.
PitchMovement pitchMovement(const std::vector<float>& channel, int sampleRate, double nominalHz, double fromSecond);

} // namespace factorytest
