/*
 * Saves the plug-in's state as a preset chunk, restores it from one, and resets it to defaults.
 * Loading checks the chunk, resets to the defaults, then lays the stored values over them within
 * one batch of parameter changes. The built-in preset takes the same loading path, with its bytes
 * drawn from the embedded resources. Parameter work needs hostParameters and is skipped while that
 * is null.
 */
#include "effect/CZentra.h"

#include "core/CString.h"
#include "effect/FloatingPointGuard.h"
#include "effect/ParameterTable.h"
#include "effect/PresetState.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"

namespace {

constexpr const char* kInitProgramName = "Init";
constexpr const char* kInitPresetName = "Init Preset";
constexpr const char* kInitPresetEntry = "presets/Init Preset.fxp";

// A percentage whose link switch is off has no meaning; a state never carries one.
void clearUnlinkedAmount(Orvek::CPropertyManager& parameters, ZentraParameter::Index linkSwitch,
                         ZentraParameter::Index amount)
{
    Orvek::ParameterProperty* link = parameters.parameter(linkSwitch);
    Orvek::ParameterProperty* percent = parameters.parameter(amount);
    // With the link off, a stored 0.5 becomes 0; with it on, 0.5 stays. A missing parameter makes
    // this a no-op.
    if (link && percent && !link->boolValue())
        percent->setValue(0.0f);
}

} // namespace

void CZentra::setPresetName(const char* name)
{
    if (!name)
        return;
    // Compares addresses, not text: passing presetName itself must not copy the buffer onto
    // itself, yet listeners are still told.
    if (name != presetName)
        Core::copyBounded(presetName, sizeof presetName, name);
    presetNameParameter.notifyListeners();
}

int32_t CZentra::getPresetChunk(void** data)
{
    if (!data || !hostParameters)
        return 0;
    FloatingPointGuard guard;
    // The entry stays omitted unless saveGlobalLimiterState is exactly 1.
    PresetState::GlobalLimiterEntry limiterEntry = PresetState::GlobalLimiterEntry::kOmitted;
    if (saveGlobalLimiterState.load() == 1)
        limiterEntry = globalLimiterOn.load() ? PresetState::GlobalLimiterEntry::kOn
                                              : PresetState::GlobalLimiterEntry::kOff;
    return PresetState::write(presetState, *hostParameters, presetName, limiterEntry, data);
}

bool CZentra::setPresetChunk(const void* data, int32_t size)
{
    if (!data || size < PresetState::kMinimumChunkSize || !hostParameters)
        return false;
    PresetState::Reading reading;
    {
        FloatingPointGuard guard;
        // Everything is checked before the first value changes: a refused chunk leaves
        // the instance exactly as it was.
        if (!PresetState::read(presetState, *hostParameters, data, size, reading))
            return false;

        beginStateChange();
        // Defaults go in first, so a parameter the chunk does not supply does not keep its
        // previous value.
        runInitProgram();
        if (reading.parameters)
            hostParameters->readChunk(reading.parameters, reading.parametersSize, -1);
        // Has to follow runInitProgram, which sets a name of its own.
        setPresetName(reading.name.c_str());
        if (reading.hasGlobalLimiter)
            globalLimiterParameter.setValue(reading.globalLimiterOn ? 1.0f : 0.0f);
        // Has to follow readChunk, which can bring in a percentage whose link is off.
        clearUnlinkedAmount(*hostParameters, ZentraParameter::kRingModLinkFreq,
                            ZentraParameter::kRingModLinkFreqPercent);
        clearUnlinkedAmount(*hostParameters, ZentraParameter::kFreqModLinkFreq,
                            ZentraParameter::kFreqModLinkFreqPercent);
        endStateChange();
    }

    // The editor keeps its displays through a state load.
    restoringState.store(true);
    reset();
    restoringState.store(false);
    lfoRestartRequested.store(true);
    return true;
}

void CZentra::runInitProgram()
{
    setPresetName(kInitProgramName);
    if (!hostParameters)
        return;
    // One at a time, the filter link and the mode's pair exchange would move parameters
    // already reset; as a batch every parameter ends at its default.
    const bool ownBatch = !parametersLoading.load();
    // If parametersLoading is already set, the batch belongs to the caller; ending it here would
    // close it before the caller's remaining changes.
    if (ownBatch)
        beginStateChange();
    for (int32_t position = 0; position < hostParameters->parameterCount(); ++position)
        hostParameters->parameter(position)->resetToDefault();
    if (ownBatch)
        endStateChange();
}

void CZentra::loadInitPreset()
{
    // Remains the name if the resource cannot be opened or found; a chunk that loads replaces it
    // with its own.
    setPresetName(kInitPresetName);
    const ResourceBlob blob = mainResourceBlob();
    ResourceStore store;
    if (!store.openResources(blob.data, blob.size))
        return;
    int size = 0;
    const void* entry = store.findResource(kInitPresetEntry, &size);
    if (entry && size > PresetState::kProgramFileHeaderSize) {
        const auto* bytes = static_cast<const unsigned char*>(entry);
        setPresetChunk(bytes + PresetState::kProgramFileHeaderSize, size - PresetState::kProgramFileHeaderSize);
    }
    // Released only after setPresetChunk, which reads straight from the entry's bytes.
    store.releaseResource(entry);
    store.closeResources();
}
