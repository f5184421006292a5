#include "orvek/ProcessData.h"

#include <algorithm>

namespace Orvek {
namespace {

int attachedCount(int pairs) noexcept
{
    return std::clamp(pairs, 0, ProcessData::kMaxBuses);
}

void attachPairs(AudioStereoBus (&buses)[ProcessData::kMaxBuses], float* const* channels, int pairs,
                 int frames) noexcept
{
    const int attached = channels ? attachedCount(pairs) : 0;
    for (int i = 0; i < ProcessData::kMaxBuses; ++i) {
        if (i < attached)
            buses[i].attach(channels[2 * i], channels[2 * i + 1], frames);
        else
            buses[i].release();
    }
}

void advancePairs(AudioStereoBus (&buses)[ProcessData::kMaxBuses], int pairs, int frames) noexcept
{
    for (int i = 0; i < attachedCount(pairs); ++i)
        buses[i].advance(frames);
}

} // namespace

void ProcessData::setup(float* const* inputChannels, int inputPairs, float* const* outputChannels,
                        int outputPairs, int samples) noexcept
{
    attachPairs(inputs, inputChannels, inputPairs, samples);
    attachPairs(outputs, outputChannels, outputPairs, samples);
    numInputBuses = inputPairs;
    numOutputBuses = outputPairs;
    numSamples = samples;
}

void ProcessData::advanceInputs(int frames) noexcept
{
    advancePairs(inputs, numInputBuses, frames);
}

void ProcessData::advanceOutputs(int frames) noexcept
{
    advancePairs(outputs, numOutputBuses, frames);
}

int ProcessData::attachedInputBuses() const noexcept
{
    return attachedCount(numInputBuses);
}

int ProcessData::attachedOutputBuses() const noexcept
{
    return attachedCount(numOutputBuses);
}

} // namespace Orvek
