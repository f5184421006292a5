#pragma once

#include "tests/factory_library/PresetSources.h"

namespace factorytest {

// How far a peak can pass the limiter, as a linear factor: its gain follows a new peak
// with a 1 ms attack and has only its lookahead window to get there, so the share of the
// step still missing when the peak leaves the window goes through (about 0.27 dB at
// 44.1 kHz).
double limiterOvershoot();

// Where the limiter is on, its ceiling after the output gain (linear).
double limiterCeiling(const PresetSource& source);

// The loudest a render of the preset may get (linear): the limiter's ceiling with its
// overshoot where the limiter is on, full scale plus 0.1 dB otherwise.
double peakBound(const PresetSource& source);

// The bound for a preset that leaves every parameter at its default.
double peakBoundWithoutLimiter();

} // namespace factorytest
