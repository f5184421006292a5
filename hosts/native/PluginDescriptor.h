#pragma once

#include "core/PointerArray.h"

#include <cstdint>

namespace Orvek {

// Plug-in types of a descriptor.
enum PluginType : int32_t {
    kPluginTypeEffect = 1000,
    kPluginTypeMidiEffect = 1001,
    kPluginTypeSynth = 1002, // announced to VST hosts as a synth
};

// One plug-in the library offers, copied by value; both host doors read it.
struct PluginDescriptor {
    int32_t uniqueId = 0;
    const char* name = nullptr;
    const char* productName = nullptr;
    const char* vendor = nullptr;
    int32_t inputPairs = 0;
    int32_t outputPairs = 0;
    int32_t numPrograms = 0;
    const char* versionString = nullptr;
    int32_t type = 0;
    // The VST adapter then offers one more stereo input pair.
    uint8_t extraInputPair = 0;
    int32_t versionNumber = 0; // major << 16 | minor << 8 | build
    int32_t midiChannels = 0;

    bool takesMidi() const noexcept { return type == kPluginTypeMidiEffect || type == kPluginTypeSynth; }
};

using PluginDescriptorList = Core::PointerArray<PluginDescriptor>;

} // namespace Orvek
