#pragma once

#include "tests/factory_library/PresetRender.h"
#include "tests/factory_library/PresetSources.h"
#include "tools/demo-signal/MusicalMaterial.h"

#include <cstddef>
#include <vector>

namespace factorytest {

// Where the material peaks: a track with headroom, as musicians record and feed them.
inline constexpr double kMaterialPeakDb = -6.0;

// The material as the renders hear it: two bars at 120 BPM.
Stereo materialAt(DemoSignal::Material material, int sampleRate, double peakDb);

// Silence run after the material: every preset's tail is gone within it.
std::size_t tailFrames(int sampleRate);

// Whether the description names the material as what the preset is for.
bool meantFor(const PresetSource& source, DemoSignal::Material material);

// A preset for the master bus: its true peak must stay under full scale too.
bool isMasterPreset(const PresetSource& source);

} // namespace factorytest
