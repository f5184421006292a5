#pragma once

#include "hosts/vst2/sdk/AEffect.h"

#include <cstdint>

// What the probe build of the plug-in (two descriptors, the real effect with a log of its
// sub-blocks) offers a test host besides the plug-in's own exports.
namespace probe {

constexpr int32_t kSecondId = vstFourCC('Q', 'k', 'r', '2');
constexpr const char* kSecondName = "TZR Zentra XL Probe";
constexpr int32_t kMaxLoggedSubBlocks = 4096;

struct SubBlock {
    int32_t length;
    float firstLeft;
    double samplePos;
    double ppqPos;
    int32_t samplesToNextBeat;
};

// Copies and forgets the sub-blocks logged since the last call; answers how many.
using TakeSubBlocksProc = int32_t (*)(AEffect* effect, SubBlock* out, int32_t capacity);
// Changes a host parameter the way the editor does, from a thread of its own; answers
// 1 when the parameter exists.
using EditorChangeProc = int32_t (*)(AEffect* effect, int32_t index, float normalized);

} // namespace probe
