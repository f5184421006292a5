#pragma once

#include "hosts/vst2/sdk/AEffect.h"
#include "hosts/vst2/sdk/AudioEffect.h"

#include <memory>

// Builds the plug-in for a host; answers null when it cannot be made.
using VstEffectFactory = std::unique_ptr<AudioEffect> (*)(audioMasterCallback host);

// The body of a library's entry: asks the host for its version (0 ends with null), makes
// the effect and hands its record over. Nothing thrown while making it leaves the call.
AEffect* runVstEntry(audioMasterCallback host, VstEffectFactory factory) noexcept;

// Defines the exported entry VSTPluginMain and, for older hosts, the same entry under the
// symbol name "main" (a C++ function cannot be called main, so it gets an assembler name).
#define ZX_DEFINE_VST_ENTRY(factory)                                                                \
    extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) \
    {                                                                                               \
        return runVstEntry(host, factory);                                                          \
    }                                                                                               \
    extern "C" __attribute__((visibility("default"))) AEffect* zxVstLegacyMain(                     \
        audioMasterCallback host) __asm__("main");                                                  \
    extern "C" AEffect* zxVstLegacyMain(audioMasterCallback host)                                   \
    {                                                                                               \
        return runVstEntry(host, factory);                                                          \
    }
