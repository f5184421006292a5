#pragma once

#include <vector>

namespace DemoSignal {

// A stereo test signal: a sustained A minor chord, slightly detuned between the channels,
// with short noise bursts every half second that alternate left and right. Peaks stay
// near -6 dBFS; the same arguments always give the same samples.
std::vector<std::vector<float>> makeDemoSignal(int sampleRate, double seconds);

} // namespace DemoSignal
