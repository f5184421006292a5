#pragma once

#include <cstddef>
#include <optional>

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

// Reads typed text by the kind's rules, as the kind's display writes it: a number with
// the kind's unit or none ("1k", "1 kHz", "-3 dB", "50 %", "1.5 s" for milliseconds) or
// the kind's words ("On", "Left 25", "-oo"). The plain value, not clamped; nothing for
// text the kind does not read, and for the text kind, which is the owner's business.
std::optional<float> parseUnitText(int unitKind, const char* text, float minimum, float maximum) noexcept;

// A percentage as the percent kinds show it: positive values as a share of the maximum,
// negative ones of the minimum (when the range has negative values).
float plainOfPercent(double percent, float minimum, float maximum) noexcept;

// A stepped value's whole number: truncation of value + 0.02 (value - 0.02 below 0), so
// that float noise never shows the step below.
int steppedInt(float value) noexcept;

// Truncation towards zero, saturated to the int range (NaN gives 0).
int truncateToInt(double value) noexcept;

} // namespace Orvek
