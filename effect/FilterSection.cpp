#include "effect/FilterSection.h"

void FilterSection::setFrequency(double hz) noexcept
{
    left_.setFrequency(hz);
    right_.setFrequency(hz);
}

void FilterSection::setSlope(int32_t dbPerOctave) noexcept
{
    left_.setSlope(dbPerOctave);
    right_.setSlope(dbPerOctave);
}

void FilterSection::setComplementary(bool on) noexcept
{
    left_.setComplementary(on);
    right_.setComplementary(on);
}

void FilterSection::setNotch(bool on) noexcept
{
    left_.setNotch(on);
    right_.setNotch(on);
}

void FilterSection::setSampleRate(double rate) noexcept
{
    left_.setSampleRate(rate);
    right_.setSampleRate(rate);
}

void FilterSection::clearStates() noexcept
{
    left_.clearStates();
    right_.clearStates();
}

void FilterSection::clearFilterCache() noexcept
{
    left_.clearFilterCache();
    right_.clearFilterCache();
}

void FilterSection::process(const float* inLeft, const float* inRight, float* outLeft,
                            float* outRight, int32_t n) noexcept
{
    left_.process(inLeft, outLeft, n);
    right_.process(inRight, outRight, n);
}
