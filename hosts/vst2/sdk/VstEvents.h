#pragma once

#include <cstdint>

// Timed events a host hands over with effProcessEvents (and a plug-in with
// audioMasterProcessEvents).

enum VstEventTypes : int32_t {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// The common head of every event; byteSize counts the bytes after the first eight.
struct VstEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames; // offset into the current block
    int32_t flags;
    char data[16];
};

struct VstMidiEvent {
    int32_t type; // kVstMidiType
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags; // VstMidiEventFlags
    int32_t noteLength; // frames, 0 when unknown
    int32_t noteOffset;
    char midiData[4]; // status and two data bytes, the fourth is zero
    char detune; // -64 to +63 cents
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

enum VstMidiEventFlags : int32_t {
    kVstMidiEventIsRealtime = 1,
};

struct VstMidiSysexEvent {
    int32_t type; // kVstSysExType
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t dumpBytes;
    intptr_t resvd1;
    char* sysexDump;
    intptr_t resvd2;
};

// A list of event pointers; events holds numEvents entries (the array grows past two).
struct VstEvents {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];
};

#if INTPTR_MAX == INT64_MAX
static_assert(sizeof(VstEvent) == 32 && sizeof(VstMidiEvent) == 32, "VstEvent layout");
static_assert(sizeof(VstEvents) == 32, "VstEvents layout");
#endif
