/*
 * Supplies the renders with demo material and decides from a preset's text which material it
 * suits. Signal and tail lengths are set in seconds and become frames at the caller's sample rate,
 * while the matching looks for plain substrings in the description.
 */
#include "tests/factory_library/MaterialRender.h"

#include "core/StringHelpers.h"

#include <algorithm>
#include <string>

namespace factorytest {

namespace {

constexpr double kMaterialSeconds = 4.0;
constexpr double kTailSeconds = 0.25;

// Words of a description that name each material.
struct MaterialWords {
    DemoSignal::Material material;
    std::vector<const char*> words;
};

// Entries must be lower case, because meantFor lowers the description before searching it.
const MaterialWords kWords[] = {
    {DemoSignal::Material::kDrums, {"drum", "percussion", "hats", "kick", "snare"}},
    {DemoSignal::Material::kBass, {"bass"}},
    {DemoSignal::Material::kPad, {"pad", "chord", "string"}},
    {DemoSignal::Material::kSpeech, {"vocal", "voice", "speech"}},
};

} // namespace

Stereo materialAt(DemoSignal::Material material, int sampleRate, double peakDb)
{
    auto channels = DemoSignal::makeMaterial(material, sampleRate, kMaterialSeconds, peakDb);
    return Stereo{std::move(channels[0]), std::move(channels[1])};
}

std::size_t tailFrames(int sampleRate)
{
    // The product is cut to whole frames: 0.25 s at 44100 Hz gives 11025.
    return static_cast<std::size_t>(kTailSeconds * sampleRate);
}

bool meantFor(const PresetSource& source, DemoSignal::Material material)
{
    // Lowers a copy, so the source keeps its spelling. "Warm Strings" becomes "warm strings" and
    // counts as kPad through "string".
    std::string text = source.description;
    Core::toLowerCase(text);
    for (const MaterialWords& entry : kWords) {
        if (entry.material != material)
            continue;
        return std::any_of(entry.words.begin(), entry.words.end(),
                           [&](const char* word) { return text.find(word) != std::string::npos; });
    }
    return false;
}

bool isMasterPreset(const PresetSource& source)
{
    return source.category == "Limiting and Loudness";
}

} // namespace factorytest
