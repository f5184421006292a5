#pragma once

#include <cstdint>

// Records a plug-in fills in for the host's pin, parameter and load queries.

struct VstPinProperties {
    char label[64];
    int32_t flags; // VstPinPropertiesFlags
    int32_t arrangementType; // VstSpeakerArrangementType
    char shortLabel[8]; // no terminator needed when all eight are used
    char future[48];
};

enum VstPinPropertiesFlags : int32_t {
    kVstPinIsActive = 1,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

struct VstParameterProperties {
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[64];
    int32_t flags; // VstParameterFlags
    int32_t minInteger;
    int32_t maxInteger;
    int32_t stepInteger;
    int32_t largeStepInteger;
    char shortLabel[8]; // no terminator needed when all eight are used
    int16_t displayIndex;
    int16_t category; // 1-based, 0 for none
    int16_t numParametersInCategory;
    int16_t reserved;
    char categoryLabel[24];
    char future[16];
};

enum VstParameterFlags : int32_t {
    kVstParameterIsSwitch = 1,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6,
};

// What a host tells the plug-in before it loads a bank or program chunk.
struct VstPatchChunkInfo {
    int32_t version; // 1
    int32_t pluginUniqueID;
    int32_t pluginVersion;
    int32_t numElements; // programs in a bank, parameters in a program
    char future[48];
};

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties layout");
static_assert(sizeof(VstParameterProperties) == 152, "VstParameterProperties layout");
static_assert(sizeof(VstPatchChunkInfo) == 64, "VstPatchChunkInfo layout");
#endif
