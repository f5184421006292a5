/*
 * Passes each setting and each stereo block on to a single FilterChannel, which does the
 * designing, caching and filtering.
 */
#include "effect/FilterSection.h"

void FilterSection::setFrequency(double hz) noexcept
{
    channel_.setFrequency(hz);
}

void FilterSection::setSlope(int32_t dbPerOctave) noexcept
{
    channel_.setSlope(dbPerOctave);
}

void FilterSection::setComplementary(bool on) noexcept
{
    channel_.setComplementary(on);
}

void FilterSection::setNotch(bool on) noexcept
{
    channel_.setNotch(on);
}

void FilterSection::setSampleRate(double rate) noexcept
{
    channel_.setSampleRate(rate);
}

void FilterSection::clearStates() noexcept
{
    channel_.clearStates();
}

void FilterSection::clearFilterCache() noexcept
{
    channel_.clearFilterCache();
}

void FilterSection::process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                            int32_t n) noexcept
{
    // Both signals go through in one call, so the left and right states advance over the same n
    // frames.
    channel_.processStereo(inLeft, inRight, outLeft, outRight, n);
}
