/*
 * Scales the length of four beats by a power of two and truncates it to whole samples.
 */
#include "dsp/TempoSync.h"

#include <cmath>
#include <limits>

namespace DSP {

namespace {

float noteFactor(int code) noexcept
{
    switch (code) {
    case 1: return 4.0f;
    case 2: return 2.0f;
    case 4: return 0.5f;
    case 5: return 0.25f;
    case 6: return 0.125f;
    case 7: return 0.0625f;
    case 8: return 0.03125f;
    case 9: return 0.015625f;
    case 10: return 0.0078125f;
    case 11: return 0.00390625f;
    default: return 1.0f;
    }
}

} // namespace

int tempoSyncLength(float bpm, int code, float sampleRate) noexcept
{
    // The negated comparisons also catch NaN.
    if (!(bpm > 0.0f) || !std::isfinite(bpm) || !(sampleRate > 0.0f) || !std::isfinite(sampleRate))
        return 0;
    // At 120 bpm, code 4 and 48000 Hz: 2000 ms, halved, gives 48000 samples.
    const float samples = (60.0f / bpm) * 4000.0f * noteFactor(code) * sampleRate * 0.001f;
    // As a float the limit rounds up to 2^31, so equality must saturate too.
    if (!(samples < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(samples);
}

} // namespace DSP
