#include "orvek/TempoHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvek {
namespace {

constexpr double kMinimumTempo = 10.0;
constexpr double kInt32Max = static_cast<double>(std::numeric_limits<int32_t>::max());

// Positions this close to a boundary are on it; song positions are whole samples, so this
// only absorbs the rounding of the division.
constexpr double kBoundaryTolerance = 1e-6;

double noteLengthFactor(int code) noexcept
{
    switch (code) {
    case kWholeNote: return 4.0;
    case kHalfNote: return 2.0;
    case kQuarterNote: return 1.0;
    case kEighthNote: return 0.5;
    case kSixteenthNote: return 0.25;
    case kThirtySecondNote: return 0.125;
    default: return 1.0;
    }
}

int32_t toInt32(double samples) noexcept
{
    return static_cast<int32_t>(std::clamp(samples, 0.0, kInt32Max));
}

} // namespace

int32_t samplesToNextBeat(double tempo, double ppqPos, double sampleRate) noexcept
{
    if (!std::isfinite(tempo) || !std::isfinite(ppqPos) || !std::isfinite(sampleRate))
        return 0;
    const double beat = std::trunc(60.0 / std::max(tempo, kMinimumTempo) * sampleRate);
    if (!(beat >= 1.0) || beat > kInt32Max)
        return 0;
    const double position = std::floor(beat * ppqPos);
    if (std::fabs(position) >= 9.0e18)
        return 0;
    const auto samplesPerBeat = static_cast<int64_t>(beat);
    int64_t remainder = static_cast<int64_t>(position) % samplesPerBeat;
    if (remainder < 0)
        remainder += samplesPerBeat;
    return static_cast<int32_t>(samplesPerBeat - remainder);
}

int32_t samplesToNextNote(double samplePos, double tempo, double sampleRate, int code) noexcept
{
    const double noteLength = 60.0 / tempo * sampleRate * noteLengthFactor(code);
    if (!std::isfinite(noteLength) || !(noteLength > 0.0) || !std::isfinite(samplePos))
        return 0;
    const double elapsed = samplePos - std::floor(samplePos / noteLength) * noteLength;
    const double remaining = noteLength - elapsed;
    if (elapsed < kBoundaryTolerance || remaining < kBoundaryTolerance)
        return 0;
    return toInt32(std::trunc(remaining));
}

} // namespace Orvek
