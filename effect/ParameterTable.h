#pragma once

#include "orvek/ParameterDescriptor.h"

#include <cstdint>


// Row numbers by name, for the routing and the state code.
namespace ZentraParameter {
enum Index : int32_t {
    kInputGain = 0,
    kLowPassFreq,
    kLowPassQ,
    kLowPassQWidth,
    kLowPassSlope,
    kHighPassFreq,
    kHighPassQ,
    kHighPassQWidth,
    kHighPassSlope,
    kOutputGain,
    kLinkFilters,
    kFilterMode,
    kLpAttack,
    kLpRelease,
    kLpStrength,
    kHpAttack,
    kHpRelease,
    kHpStrength,
    kMeasurePoint,
    kEnvBoost,
    kLfoRate,
    kLfoShape,
    kLfoSync,
    kLpStrengthLfo,
    kHpStrengthLfo,
    kLfoBpm,
    kLfoShift,
    kDistLevel,
    kDistPrePost,
    kRateReduceLevel,
    kRateLpLink,
    kRateLinkAmount,
    kRatePrePost,
    kRateFlip,
    kLimitRelease,
    kLimiterBypass,
    kLimiterOutGain,
    kRingModFreq,
    kRingModStrength,
    kRingModLinkFreq,
    kRingModLinkFreqPercent,
    kDryWetMix,
    kBypass,
    kFreqModFreq,
    kFreqModStrength,
    kFreqModLinkFreq,
    kFreqModLinkFreqPercent,
    kFreqModLinkMixPercent,
    kFilterInertia,
    kParameterCount
};

// "GLOBAL.LIMITER": routed like a row but not one of the table (not a host parameter).
inline constexpr int32_t kGlobalLimiterIndex = 1000;
} // namespace ZentraParameter

// Rows 0..48 and an empty terminator row.
inline constexpr int32_t kParameterTableRows = ZentraParameter::kParameterCount + 1;
extern const ParameterDescriptor kParameterTable[kParameterTableRows];

// The row of `index`, or null outside 0..48.
const ParameterDescriptor* parameterDescriptor(int32_t index) noexcept;
