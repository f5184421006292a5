/*
 * Checks the two jobs of `normalizeMidiEvents`: completing an event's decoded fields from its raw
 * bytes, and moving an all-notes-off ahead of events at the same frame offset. The table test
 * passes one event at a time, so order plays no part there. The order tests pass short vectors and
 * read the result in place.
 */
#include "orvek/MidiEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvek::MidiEvent;

// Builds an event as it stands before normalisation: `type` is the upper half of the status byte
// and `velocity` uses the low seven bits of data2, so 0xFF gives 127 / 127 = 1. Channel, note,
// controller and value are left to the function under test.
MidiEvent raw(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2)
{
    MidiEvent e;
    e.deltaFrames = deltaFrames;
    e.status = status;
    e.data1 = data1;
    e.data2 = data2;
    e.type = status & 0xF0;
    e.velocity = static_cast<float>(data2 & 0x7F) / 127.0f;
    return e;
}

// The first three fields are the input bytes; the rest are the values expected afterwards.
struct Normalisation {
    uint8_t status, data1, data2;
    int32_t type;
    uint8_t statusAfter;
    uint8_t channel;
    int32_t note;
    float velocity;
    int32_t controller;
    float value;
};

class MidiNormalisation : public testing::TestWithParam<Normalisation> {};

TEST_P(MidiNormalisation, FillsTheEventFromItsBytes)
{
    const Normalisation& n = GetParam();
    MidiEvent e = raw(0, n.status, n.data1, n.data2);
    Orvek::normalizeMidiEvents({&e, 1});
    EXPECT_EQ(e.type, n.type);
    EXPECT_EQ(e.status, n.statusAfter);
    EXPECT_EQ(e.channel, n.channel);
    EXPECT_EQ(e.note, n.note);
    EXPECT_FLOAT_EQ(e.velocity, n.velocity);
    EXPECT_EQ(e.controller, n.controller);
    EXPECT_FLOAT_EQ(e.value, n.value);
}

// A note-on with velocity 0 turns into a note-off: 0x95 becomes status 0x80, and channel 5
// survives only in `channel`. Note numbers lose their top bit, so 0xC0 gives 0x40. Controllers 123
// and 120 get types of their own, but 0xFB, which masks to 123, stays a plain controller. Pitch
// bend is measured from the centre, 8192: bytes 0x7D, 0x3F give 63 * 128 + 125 = 8189, so -3 /
// 8192, while one step either side of the centre counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MidiNormalisation,
    testing::Values(Normalisation{0x93, 60, 127, 0x90, 0x93, 3, 60, 1.0f, 0, 0.0f},
                    Normalisation{0x95, 64, 0, 0x80, 0x80, 5, 64, 0.0f, 0, 0.0f},
                    Normalisation{0x81, 0xC0, 0xFF, 0x80, 0x81, 1, 0x40, 1.0f, 0, 0.0f},
                    Normalisation{0xB2, 7, 127, 0xB0, 0xB2, 2, 0, 1.0f, 7, 1.0f},
                    Normalisation{0xB0, 123, 0, 0xFF01, 0xB0, 0, 0, 0.0f, 123, 0.0f},
                    Normalisation{0xB0, 120, 0, 0xFF02, 0xB0, 0, 0, 0.0f, 120, 0.0f},
                    Normalisation{0xB0, 0xFB, 0, 0xB0, 0xB0, 0, 0, 0.0f, 123, 0.0f},
                    Normalisation{0xE0, 0x00, 0x40, 0xE0, 0xE0, 0, 0, 64 / 127.0f, 0, 0.0f},
                    Normalisation{0xE0, 0x7F, 0x7F, 0xE0, 0xE0, 0, 0, 1.0f, 0, 8191.0f / 8152.0f},
                    Normalisation{0xE0, 0x00, 0x00, 0xE0, 0xE0, 0, 0, 0.0f, 0, -1.0f},
                    Normalisation{0xE0, 0x01, 0x40, 0xE0, 0xE0, 0, 0, 64 / 127.0f, 0, 0.0f},
                    Normalisation{0xE0, 0x80, 0x40, 0xE0, 0xE0, 0, 0, 64 / 127.0f, 0, -128.0f / 8192.0f},
                    Normalisation{0xE0, 0x7F, 0x3F, 0xE0, 0xE0, 0, 0, 0x3F / 127.0f, 0, 0.0f},
                    Normalisation{0xE0, 0x7D, 0x3F, 0xE0, 0xE0, 0, 0, 0x3F / 127.0f, 0, -3.0f / 8192.0f},
                    Normalisation{0xF8, 1, 2, 0xF0, 0xF8, 8, 0, 2 / 127.0f, 0, 0.0f}));

TEST(MidiOrder, AllNotesOffMovesAheadOfEarlierEventsAtItsOffset)
{
    std::vector<MidiEvent> events = {raw(5, 0x90, 1, 100), raw(5, 0x90, 2, 100), raw(5, 0xB0, 123, 0)};
    Orvek::normalizeMidiEvents(events);
    // The all-notes-off came last but goes first; the two notes move back one place and keep their
    // order.
    EXPECT_EQ(events[0].type, Orvek::kMidiAllNotesOff);
    EXPECT_EQ(events[1].note, 1);
    EXPECT_EQ(events[2].note, 2);
}

TEST(MidiOrder, AllNotesOffAtAnotherOffsetStays)
{
    // No other event has offset 7, so there is nothing to overtake.
    std::vector<MidiEvent> events = {raw(3, 0x90, 1, 100), raw(5, 0x90, 2, 100), raw(7, 0xB0, 123, 0)};
    Orvek::normalizeMidiEvents(events);
    EXPECT_EQ(events[0].note, 1);
    EXPECT_EQ(events[1].note, 2);
    EXPECT_EQ(events[2].type, Orvek::kMidiAllNotesOff);
}

TEST(MidiOrder, OnlyEventsSharingTheOffsetAreOvertaken)
{
    // The events are not sorted by offset. The all-notes-off takes the first place held by offset
    // 5, index 0; notes 1 and 3 move on to indices 2 and 3, while note 2, at offset 2, keeps index
    // 1.
    std::vector<MidiEvent> events = {raw(5, 0x90, 1, 100), raw(2, 0x90, 2, 100), raw(5, 0x90, 3, 100),
                                     raw(5, 0xB0, 123, 0)};
    Orvek::normalizeMidiEvents(events);
    EXPECT_EQ(events[0].type, Orvek::kMidiAllNotesOff);
    EXPECT_EQ(events[1].note, 2);
    EXPECT_EQ(events[2].note, 1);
    EXPECT_EQ(events[3].note, 3);
}

} // namespace
