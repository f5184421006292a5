/*
 * Works out the linear peak a preset's render may reach, from its limiter settings and a model of
 * how the limiter's gain closes in on a new peak.
 */
#include "tests/factory_library/PeakBound.h"

#include "dsp/Decibels.h"
#include "dsp/FXLimiter.h"
#include "tests/factory_library/PresetRender.h"

#include <algorithm>
#include <cmath>

namespace factorytest {

namespace {

constexpr double kLimiterAttackMs = 1.0;
constexpr double kClipMarginDb = 0.1;

} // namespace

double limiterOvershoot()
{
    const double attack = 1.0 - std::pow(2.0, -1.0 / (kLimiterAttackMs * 0.001 * kSampleRate));
    // The gap halves once per millisecond, so a 5 ms window would leave 1/32 of it and give a
    // factor of 32/31.
    const double missing = std::pow(1.0 - attack, CFXLimiter::lookaheadFrames(kSampleRate));
    return 1.0 / (1.0 - missing);
}

double limiterCeiling(const PresetSource& source)
{
    return DSP::gainFromDb(source.value("LimiterOutGain")) * source.value("OUTPUTGAIN");
}

double peakBoundWithoutLimiter()
{
    return DSP::gainFromDb(kClipMarginDb);
}

double peakBound(const PresetSource& source)
{
    if (source.value("LimiterBypass") < 0.5f)
        return peakBoundWithoutLimiter();
    // A ceiling of 1.0 with overshoot comes to about 1.03, so the clip bound of about 1.012 wins
    // there.
    return std::min(limiterCeiling(source) * limiterOvershoot(), peakBoundWithoutLimiter());
}

} // namespace factorytest
