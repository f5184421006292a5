/*
 * Filters out unusable rates and frequencies before storing them and running the virtual update,
 * and fills blocks by calling the virtual tick of the derived oscillator once per element.
 */
#include "dsp/GeneratorBase.h"

#include <cmath>

namespace DSP::Generators {

void GeneratorBase::setSampleRate(double sampleRate) noexcept
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0)
        return;
    sampleRate_ = sampleRate;
    update();
}

void GeneratorBase::setFrequency(double frequency) noexcept
{
    if (!std::isfinite(frequency))
        return;
    frequency_ = frequency;
    update();
}

void GeneratorBase::fill(float* destination, int count) noexcept
{
    // A count of zero or less writes nothing.
    for (int i = 0; i < count; ++i)
        destination[i] = tick();
}

void GeneratorBase::fillDouble(double* destination, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] = tickDouble();
}

} // namespace DSP::Generators
