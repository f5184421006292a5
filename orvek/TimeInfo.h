#pragma once

#include <cstdint>

namespace Orvek {

// Transport state of one block as the host reported it.
struct TimeInfo {
    double samplePos = 0.0;   // position in samples
    double ppqPos = 0.0;      // position in quarter notes
    double barStartPos = 0.0; // quarter-note position of the bar start
    float tempo = 0.0f;       // beats per minute
    int32_t samplesToNextBeat = 0;
    uint8_t transportChanged = 0;
    uint8_t playing = 0;
    uint8_t cycleActive = 0;
    uint8_t recording = 0;
    uint8_t automationWriting = 0;
    uint8_t automationReading = 0;
};

} // namespace Orvek
