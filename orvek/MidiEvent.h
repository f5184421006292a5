#pragma once

#include <cstdint>
#include <span>

namespace Orvek {

// One MIDI event as the host adapters hand it to an instance.
struct MidiEvent {
    int32_t deltaFrames = 0; // sample offset in the block
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    int32_t note = 0;
    int32_t type = 0;
    float velocity = 0.0f;
    float value = 0.0f;
    int32_t controller = 0;
    uint8_t channel = 0;
};

enum MidiEventType : int32_t {
    kMidiNoteOff = 0x80,
    kMidiNoteOn = 0x90,
    kMidiControlChange = 0xB0,
    kMidiPitchBend = 0xE0,
    kMidiAllNotesOff = 0xFF01,  // controller 123
    kMidiAllSoundOff = 0xFF02,  // controller 120
};

// Fills type, note, velocity, controller, value and channel from the raw bytes; a
// note-on of velocity 0 becomes a note-off; all-notes-off moves ahead of the earlier
// events at its sample offset, which keep their order.
void normalizeMidiEvents(std::span<MidiEvent> events) noexcept;

} // namespace Orvek
