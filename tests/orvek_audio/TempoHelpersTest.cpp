#include "orvek/TempoHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct BeatCase {
    double tempo;
    double ppqPos;
    double sampleRate;
    int32_t expected;
};

class SamplesToNextBeat : public ::testing::TestWithParam<BeatCase> {};

TEST_P(SamplesToNextBeat, Answers)
{
    const auto& c = GetParam();
    EXPECT_EQ(Orvek::samplesToNextBeat(c.tempo, c.ppqPos, c.sampleRate), c.expected)
        << "tempo " << c.tempo << " ppq " << c.ppqPos;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Table, SamplesToNextBeat,
    ::testing::Values(
        BeatCase{120.0, 0.0, 44100.0, 22050},     // on a beat: a whole beat
        BeatCase{120.0, 1.0, 44100.0, 22050},
        BeatCase{120.0, 1.5, 44100.0, 11025},
        BeatCase{120.0, 1.75, 44100.0, 5513},     // 22050 × 1.75 = 38587.5, truncated
        BeatCase{5.0, 0.5, 44100.0, 132300},      // below 10 BPM counts as 10
        BeatCase{0.0, 0.0, 44100.0, 264600},
        BeatCase{120.0, -0.5, 44100.0, 11025},    // pre-roll: the beat at 0 is half a beat away
        BeatCase{120.0, -1.0, 44100.0, 22050},
        BeatCase{120.0, -2.25, 44100.0, 5513},   // -49612.5 samples: whole sample -49613
        BeatCase{120.0, 1.0e6, 44100.0, 22050},   // far beyond 32 bits of samples
        BeatCase{120.0, 1.0, 0.0, 0},             // no whole sample per beat
        BeatCase{kNaN, 1.0, 44100.0, 0},
        BeatCase{120.0, kNaN, 44100.0, 0}));

struct NoteCase {
    double samplePos;
    double tempo;
    double sampleRate;
    int code;
    int32_t expected;
};

class SamplesToNextNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(SamplesToNextNote, Answers)
{
    const auto& c = GetParam();
    EXPECT_EQ(Orvek::samplesToNextNote(c.samplePos, c.tempo, c.sampleRate, c.code), c.expected)
        << "pos " << c.samplePos << " tempo " << c.tempo << " code " << c.code;
}

INSTANTIATE_TEST_SUITE_P(Table, SamplesToNextNote,
    ::testing::Values(
        NoteCase{22050, 120.0, 44100.0, 2, 0},        // on a quarter boundary
        NoteCase{11025, 120.0, 44100.0, 2, 11025},
        NoteCase{11025, 120.0, 44100.0, 0, 77175},    // whole note
        NoteCase{11025, 120.0, 44100.0, 1, 33075},    // half
        NoteCase{1000, 120.0, 44100.0, 3, 10025},     // 8th: 11025
        NoteCase{1000, 120.0, 44100.0, 4, 4512},      // 16th: 5512.5
        NoteCase{1000, 120.0, 44100.0, 5, 1756},      // 32nd: 2756.25
        NoteCase{11025, 120.0, 44100.0, 9, 11025},    // unknown code: a quarter
        NoteCase{5512.5, 120.0, 44100.0, 4, 0},       // exactly on a fractional 16th
        NoteCase{11025, 120.0, 44100.0, 4, 0},        // two fractional 16ths
        NoteCase{44100.0 * 60.0 / 130.0, 130.0, 44100.0, 2, 0}, // fractional quarter
        NoteCase{-11025, 120.0, 44100.0, 2, 11025},   // pre-roll
        NoteCase{-22050, 120.0, 44100.0, 2, 0},
        NoteCase{-1, 120.0, 44100.0, 2, 1},
        NoteCase{2.205e12, 120.0, 44100.0, 2, 0},     // 64-bit song positions
        NoteCase{2.205e12 + 50, 120.0, 44100.0, 2, 22000},
        NoteCase{100, 0.0, 44100.0, 2, 0},            // no usable note length
        NoteCase{100, -120.0, 44100.0, 2, 0},
        NoteCase{100, 120.0, 0.0, 2, 0}));

} // namespace
