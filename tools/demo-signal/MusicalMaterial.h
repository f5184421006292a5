#pragma once

#include <vector>

namespace DemoSignal {

// The kinds of material musicians feed a filter effect, for renders that check what the
// presets do to each.
enum class Material {
    kDrums,  // a 120 BPM loop: kick on one and three, snare on two and four, eighth-note hats
    kBass,   // a sawtooth bass line in eighth notes at 120 BPM, around A1
    kPad,    // a sustained A minor seventh chord of detuned, softened sawtooths
    kSpeech, // a speech-like voice: a gliding pulse train through moving vowel formants, in syllables
};

inline constexpr Material kAllMaterials[] = {Material::kDrums, Material::kBass, Material::kPad, Material::kSpeech};

const char* materialName(Material material) noexcept;

// Stereo, `seconds` long, its sample peak at `peakDb` dBFS and its mean exactly zero in
// each channel. The same arguments always give the same samples.
std::vector<std::vector<float>> makeMaterial(Material material, int sampleRate, double seconds, double peakDb);

} // namespace DemoSignal
