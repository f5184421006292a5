/*
 * Turns parsed presets into state chunks and writes chunks to program files. Each compile starts
 * from a fresh parameter set at its defaults, and compilePreset then applies the settings, checks
 * those that depend on each other and serialises the result. The parameter set is the working
 * state that these steps share; the preset text is consulted again only to learn what was set
 * explicitly and on which line. A step that fails fills error and stops the rest.
 */
#include "tools/preset-compiler/PresetCompiler.h"

#include "effect/HostParameters.h"
#include "effect/ParameterTable.h"
#include "effect/PresetState.h"
#include "orvek/CPresetFormatFXP.h"

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kInitPresetName = "Init Preset";

// %g keeps messages short: 0.5 prints as "0.5", where std::to_string would give "0.500000".
std::string numberText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// The explicit reset means that a parameter the preset leaves out holds its default, whatever
// value it was created with.
std::unique_ptr<Orvek::CPropertyManager> defaultParameters()
{
    auto parameters = createHostParameters(nullptr);
    for (int position = 0; position < parameters->parameterCount(); ++position)
        parameters->parameter(position)->resetToDefault();
    return parameters;
}

bool applySetting(Orvek::CPropertyManager& parameters, const PresetSetting& setting, std::string& error)
{
    Orvek::ParameterProperty* parameter = parameters.findByIdentifier(setting.identifier.c_str());
    const std::string where = "line " + std::to_string(setting.line) + ": ";
    if (!parameter) {
        error = where + "unknown parameter \"" + setting.identifier + "\"";
        return false;
    }
    // Both limits are allowed values. NaN would pass both comparisons, so this relies on
    // parsePresetText accepting only finite numbers.
    if (setting.value < parameter->minimum() || setting.value > parameter->maximum()) {
        error = where + "\"" + setting.identifier + "\" = " + numberText(setting.value) + " is outside "
            + numberText(parameter->minimum()) + " .. " + numberText(parameter->maximum());
        return false;
    }
    parameter->setValue(setting.value);
    return true;
}

bool writeChunk(Orvek::CPropertyManager& parameters, const std::string& name, std::vector<unsigned char>& chunk,
                std::string& error)
{
    PresetStateContainer state;
    state.setId(PresetState::kContainerId);
    state.setCompress(true);
    void* data = nullptr;
    const int32_t size =
        PresetState::write(state, parameters, name.c_str(), PresetState::GlobalLimiterEntry::kOn, &data);
    if (size <= 0 || !data) {
        error = "the state chunk could not be built";
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied while state is still alive, so chunk does not depend on the container's
    // lifetime.
    chunk.assign(bytes, bytes + size);
    return true;
}

// The row numbers serve here as indexes into kParameterTable and elsewhere in this file as
// positions in the parameter set, so the two must keep the same order. The pointer returned points
// into preset.settings; null means that the preset does not set the parameter.
const PresetSetting* findSetting(const PresetText& preset, int32_t row)
{
    for (const PresetSetting& setting : preset.settings) {
        if (setting.identifier == kParameterTable[row].identifier)
            return &setting;
    }
    return nullptr;
}

// The effect keeps "RATE_FLIP" equal to the flip a negative link amount implies, and a
// state loads the amount first and the flip after it: a preset must carry both alike.
bool matchRateFlip(const PresetText& preset, Orvek::CPropertyManager& parameters, std::string& error)
{
    Orvek::ParameterProperty* amount = parameters.parameter(ZentraParameter::kRateLinkAmount);
    Orvek::ParameterProperty* flip = parameters.parameter(ZentraParameter::kRateFlip);
    // An amount of -0.5 implies a flip and an amount of 0 does not.
    const bool flipped = amount->value() < 0.0f;
    // Only an explicit setting can contradict the amount: with -0.5, a written 0 is refused. When
    // the flip is left out, it is derived from the amount below instead.
    if (const PresetSetting* given = findSetting(preset, ZentraParameter::kRateFlip)) {
        if (flip->boolValue() != flipped) {
            error = "line " + std::to_string(given->line) + ": RATE_FLIP must be " + (flipped ? "1" : "0")
                + " with this RATE_LINK_AMOUNT";
            return false;
        }
        return true;
    }
    flip->setValue(flipped ? 1.0f : 0.0f);
    return true;
}

// A state whose link switch is off loads with that link's amount at 0 (the effect resets
// it): a preset setting both would not sound as its text says.
bool checkLinkSwitches(const PresetText& preset, Orvek::CPropertyManager& parameters, std::string& error)
{
    constexpr int32_t kSwitchedAmounts[][2] = {
        {ZentraParameter::kRingModLinkFreq, ZentraParameter::kRingModLinkFreqPercent},
        {ZentraParameter::kFreqModLinkFreq, ZentraParameter::kFreqModLinkFreqPercent},
    };
    for (const auto& [link, amount] : kSwitchedAmounts) {
        // A pair passes when its switch is on or its amount is 0. The values compared include
        // defaults, not just what the text sets.
        if (parameters.parameter(link)->boolValue() || parameters.parameter(amount)->value() == 0.0f)
            continue;
        const PresetSetting* given = findSetting(preset, amount);
        error = "line " + std::to_string(given ? given->line : 0) + ": \"" + kParameterTable[amount].identifier
            + "\" must be 0 while \"" + kParameterTable[link].identifier + "\" is off";
        return false;
    }
    return true;
}

} // namespace

bool compilePreset(const PresetText& preset, std::vector<unsigned char>& chunk, std::string& error)
{
    auto parameters = defaultParameters();
    // All settings are applied before any are compared with each other, so the order of the lines
    // in the text does not matter.
    for (const PresetSetting& setting : preset.settings) {
        if (!applySetting(*parameters, setting, error))
            return false;
    }
    // matchRateFlip may also set the flip, so it has to run before the chunk is written.
    if (!matchRateFlip(preset, *parameters, error) || !checkLinkSwitches(preset, *parameters, error))
        return false;
    return writeChunk(*parameters, preset.name, chunk, error);
}

bool compileInitPreset(std::vector<unsigned char>& chunk, std::string& error)
{
    auto parameters = defaultParameters();
    return writeChunk(*parameters, kInitPresetName, chunk, error);
}

bool writeProgramFile(const std::string& path, const std::vector<unsigned char>& chunk, std::string& error)
{
    Orvek::CPresetFormatFXP format(PresetState::kPluginId);
    // The length is passed as an int, so the chunk must be no longer than an int can count.
    if (!format.save(path.c_str(), chunk.data(), static_cast<int>(chunk.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
