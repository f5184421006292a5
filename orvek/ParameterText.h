#pragma once

#include <cstddef>

namespace Orvek {

// Unit kinds of a parameter: they pick its label, its display text and how typed text
// is read back.
enum UnitKind : int {
    kUnitMilliseconds = 0,
    kUnitPercent = 1,
    kUnitPercentPlain = 2,
    kUnitGainDb = 3,
    kUnitDecibels = 4,
    kUnitHertz = 5,
    kUnitSignedPercent = 6,
    kUnitSemitones = 7,
    kUnitSwitch = 8,
    kUnitPan = 9,
    kUnitPlain = 10,
    kUnitText = 11,
    kUnitNote = 12,
    kUnitInteger = 13,
    kUnitRatio = 14,
};

// The label setUnitKind gives: "ms", "%", "dB", "Hz" or "".
const char* unitLabelOfKind(int unitKind) noexcept;

// Writes the display text of `value` for the kind into `out` (capacity bytes, always
// terminated); precise picks the finer of the two forms.
void formatUnitValue(int unitKind, float value, float minimum, float maximum, bool precise, char* out,
                     std::size_t capacity) noexcept;

// Reads typed text by the kind's rules (not clamped). Text that is not a number reads
// as 0. The text kind is the owner's business and reads as 0 here.
float parseUnitText(int unitKind, const char* text, float minimum, float maximum) noexcept;

// A stepped value's whole number: truncation of value + 0.02 (value - 0.02 below 0), so
// that float noise never shows the step below.
int steppedInt(float value) noexcept;

// Truncation towards zero, saturated to the int range (NaN gives 0).
int truncateToInt(double value) noexcept;

} // namespace Orvek
