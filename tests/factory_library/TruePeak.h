#pragma once

#include "tests/factory_library/PresetRender.h"

namespace factorytest {

// The louder channel's peak between the samples as well (linear): the signal read at four
// times its rate through a windowed-sinc interpolator, as true-peak meters do. Only the
// stretches within 12 dB of the sample peak are interpolated; between quieter samples a
// band-limited signal cannot rise above it.
double truePeak(const Stereo& signal);

} // namespace factorytest
