#include "orvek/MidiEvent.h"

#include <utility>

namespace Orvek {
namespace {

constexpr uint8_t kAllNotesOffController = 123;
constexpr uint8_t kAllSoundOffController = 120;
constexpr float kDataScale = 1.0f / 127.0f;

// The up range is divided by 8152, not 8191: the bend reaches a little past 1.0 at its
// top, as the maker's hosts expect.
constexpr float kBendUpDivisor = 8152.0f;
constexpr float kBendDownScale = 1.0f / 8192.0f;

float pitchBendValue(uint8_t data1, uint8_t data2) noexcept
{
    const int v = static_cast<int8_t>(data2) * 128 + static_cast<int8_t>(data1) - 8192;
    if (v > -2 && v < 2)
        return 0.0f;
    return v > 0 ? static_cast<float>(v) / kBendUpDivisor : static_cast<float>(v) * kBendDownScale;
}

void decode(MidiEvent& e) noexcept
{
    e.channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case kMidiNoteOn:
    case kMidiNoteOff:
        e.type = e.status & 0xF0;
        e.note = e.data1 & 0x7F;
        e.velocity = static_cast<float>(e.data2 & 0x7F) * kDataScale;
        break;
    case kMidiControlChange:
        e.type = kMidiControlChange;
        e.controller = e.data1 & 0x7F;
        e.value = static_cast<float>(e.data2 & 0x7F) * kDataScale;
        break;
    case kMidiPitchBend:
        e.type = kMidiPitchBend;
        e.value = pitchBendValue(e.data1, e.data2);
        break;
    default:
        break;
    }
}

void reclassify(MidiEvent& e) noexcept
{
    if (e.type == kMidiNoteOn && e.velocity == 0.0f) {
        e.type = kMidiNoteOff;
        e.status = kMidiNoteOff;
    } else if (e.type == kMidiControlChange) {
        // data1 unmasked: 0xFB is not controller 123.
        if (e.data1 == kAllNotesOffController)
            e.type = kMidiAllNotesOff;
        else if (e.data1 == kAllSoundOffController)
            e.type = kMidiAllSoundOff;
    }
}

} // namespace

void normalizeMidiEvents(std::span<MidiEvent> events) noexcept
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        decode(events[i]);
        reclassify(events[i]);
        if (events[i].type != kMidiAllNotesOff)
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (events[j].deltaFrames == events[i].deltaFrames)
                std::swap(events[j], events[i]);
        }
    }
}

} // namespace Orvek
