#pragma once

#include "orvek/AudioStereoBus.h"
#include "orvek/TimeInfo.h"

#include <cstdint>

namespace Orvek {

// One block handed from a host adapter to the plug-in: its buses, length and transport.
struct ProcessData {
    static constexpr int kMaxBuses = 24;

    ProcessData() noexcept = default;
    ProcessData(const ProcessData&) = delete;
    ProcessData& operator=(const ProcessData&) = delete;

    // Attaches bus i to channels 2i and 2i + 1 for i below min(pairs, kMaxBuses); the
    // counts are stored as given. The channel arrays must hold 2 × pairs pointers of
    // numSamples frames each.
    void setup(float* const* inputChannels, int inputPairs, float* const* outputChannels, int outputPairs,
               int samples) noexcept;

    // Advance the attached buses only, however many pairs were given.
    void advanceInputs(int frames) noexcept;
    void advanceOutputs(int frames) noexcept;

    int attachedInputBuses() const noexcept;
    int attachedOutputBuses() const noexcept;

    AudioStereoBus inputs[kMaxBuses];
    AudioStereoBus outputs[kMaxBuses];
    int32_t numInputBuses = 0;
    int32_t numOutputBuses = 0;
    int32_t numSamples = 0;
    TimeInfo time;
};

} // namespace Orvek
