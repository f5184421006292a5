#pragma once

#include "orvek/ParameterDescriptor.h"
#include "orvek/ParameterText.h"
#include "orvek/PresetStateContainer.h"

#include <cstdint>
#include <string>

namespace Orvek {
class CPropertyManager;
}

// The effect's state chunk: one preset state container holding the parameter block
// ("Parameters"), optionally the global limiter switch ("GLOBAL.LIMITER.ON", "TRUE" or
// "FALSE" with its terminator) and the marker "isNewFilterPreset" = "TRUE". The effect and
// the preset compiler write it through the same function, so factory presets are exactly
// what the effect would save.
namespace PresetState {

inline constexpr const char* kContainerId = "TZR-zentra-Preset";
inline constexpr const char* kParametersEntry = "Parameters";
inline constexpr const char* kPresetNameEntry = "PRESETNAME";
inline constexpr const char* kGlobalLimiterEntry = "GLOBAL.LIMITER.ON";
inline constexpr const char* kNewFilterEntry = "isNewFilterPreset";
// Chunks this short cannot be a state and are ignored.
inline constexpr int32_t kMinimumChunkSize = 10;
// The plug-in's four-character identifier carried by its .fxp files ('Qkrw').
inline constexpr uint32_t kPluginId = 0x516B7277;
// The 60-byte header of an .fxp program file in front of the chunk.
inline constexpr int32_t kProgramFileHeaderSize = 60;

// The program name as a text parameter (not a host parameter): identifier "PRESETNAME",
// index "MANP" read as a little-endian 32-bit number.
inline constexpr int32_t kPresetNameIndex = 0x504E414D;
inline constexpr ParameterDescriptor kPresetNameDescriptor{
    kPresetNameEntry, "", "", 0.0f, 1.0f, 0.0f, 0.0f, false, 0.0f, Orvek::kUnitText, kPresetNameIndex};

enum class GlobalLimiterEntry { kOmitted, kOn, kOff };

// Clears `state`, names it `name` and fills it from the parameter list; the chunk stays
// owned by `state` until its next build or clear. Answers its size, 0 (and null) when
// the parameter block could not be made.
int32_t write(PresetStateContainer& state, Orvek::CPropertyManager& parameters, const char* name,
              GlobalLimiterEntry limiter, void** out);

// What a chunk asks for, checked whole before anything is applied. The pointers lead
// into the container that read it and stay valid until its next change.
struct Reading {
    const void* parameters = nullptr;
    int32_t parametersSize = 0;
    std::string name;
    bool hasGlobalLimiter = false;
    bool globalLimiterOn = false;
};

// Reads `data` into `state` and checks its parameter block against the list's name and
// layout. False (state and reading unspecified, nothing else touched) when the chunk is
// too short, the container refuses it, or a non-empty parameter block is refused.
bool read(PresetStateContainer& state, const Orvek::CPropertyManager& parameters, const void* data, int32_t size,
          Reading& reading);

} // namespace PresetState
