#pragma once

#include "tests/factory_library/PresetRender.h"

namespace factorytest {

// Integrated loudness in LUFS as broadcast meters measure it: both channels K-weighted,
// 400 ms blocks overlapping by three quarters, gated at -70 LUFS and then 10 LU under the
// mean of the blocks above that. A signal shorter than one block is measured whole;
// silence reads -200.
double integratedLoudness(const Stereo& signal, int sampleRate);

} // namespace factorytest
