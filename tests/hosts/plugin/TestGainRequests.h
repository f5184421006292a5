#pragma once

#include "hosts/vst2/sdk/AEffect.h"

// Vendor-specific requests the test gain plug-in answers, and its fixed facts.
namespace TestGain {

constexpr int32_t kAutomateRequest = vstFourCC('Z', 'x', 'A', 'u'); // value: index, opt: value
constexpr int32_t kIoChangedRequest = vstFourCC('Z', 'x', 'I', 'o');
constexpr int32_t kTempoRequest = vstFourCC('Z', 'x', 'T', 'm'); // answers tempo x 1000
constexpr int32_t kThrowRequest = vstFourCC('T', 'h', 'r', 'w');

constexpr int32_t kUniqueId = vstFourCC('Z', 'x', 'T', 'g');
constexpr int32_t kChunkMagic = vstFourCC('T', 'g', 'C', 'k');
constexpr int32_t kNumParams = 2;
constexpr int32_t kGain = 0;
constexpr int32_t kInvert = 1;
constexpr int32_t kLatency = 10;

} // namespace TestGain
