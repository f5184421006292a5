#pragma once

#include <cstdint>

namespace Orvek {

// Samples from ppqPos to the next beat; a position exactly on a beat answers a whole
// beat. Tempos below 10 BPM count as 10. Positions before the song start (pre-roll)
// count towards the beat at or after them. 0 for unusable input.
int32_t samplesToNextBeat(double tempo, double ppqPos, double sampleRate) noexcept;

// Note value codes of samplesToNextNote.
enum NoteValueCode : int {
    kWholeNote = 0,
    kHalfNote = 1,
    kQuarterNote = 2,
    kEighthNote = 3,
    kSixteenthNote = 4,
    kThirtySecondNote = 5,
};

// Whole samples from samplePos to the next boundary of the note value `code` (any other
// code is a quarter note); 0 on a boundary or when the note length is not a positive
// finite number.
int32_t samplesToNextNote(double samplePos, double tempo, double sampleRate, int code) noexcept;

} // namespace Orvek
