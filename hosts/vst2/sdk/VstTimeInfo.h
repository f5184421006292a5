#pragma once

#include <cstdint>

// Transport state a host answers to audioMasterGetTime.
struct VstTimeInfo {
    double samplePos; // frames since the song start
    double sampleRate;
    double nanoSeconds; // system time
    double ppqPos; // quarter notes since the song start
    double tempo; // beats per minute
    double barStartPos; // ppq position of the last bar start
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock; // frames to the next MIDI clock (24 per quarter)
    int32_t flags; // VstTimeInfoFlags
};

// Flags of VstTimeInfo::flags; the "Valid" bits are also the request filter of
// audioMasterGetTime.
enum VstTimeInfoFlags : int32_t {
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo layout");
#endif
