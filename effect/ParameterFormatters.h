#pragma once

#include <cstddef>
#include <optional>

namespace Orvek {
class ParameterProperty;
}

// Display texts of the effect's parameters that the unit kinds cannot give. Plain
// formatters fit ParameterProperty's textFormatter hook, linked ones (taking the
// parameter itself and its textBuffer pointer) its textFormatterEx hook. Each writes at
// most `capacity` bytes, terminator included, and nothing when capacity is 0.

// "Bandpass" at exactly 0, otherwise "Notch".
void formatFilterMode(float value, char* buffer, std::size_t capacity, bool withUnit);
// "All" up to 100 Hz, then hertz below 1000 and kilohertz above, two decimals.
void formatMeasurePoint(float value, char* buffer, std::size_t capacity, bool withUnit);
// The LFO waveform's name for steps 0..5; empty for any other step.
void formatLfoShape(float value, char* buffer, std::size_t capacity, bool withUnit);
// "Host" below 30 (the host's tempo is used), otherwise the tempo as a whole number.
void formatLfoBpm(float value, char* buffer, std::size_t capacity, bool withUnit);
// "pre Filter" at exactly 0, otherwise "post Filter".
void formatPrePost(float value, char* buffer, std::size_t capacity, bool withUnit);
// "Auto" up to 1 ms (automatic release), otherwise whole milliseconds.
void timeValueToText(float value, char* buffer, std::size_t capacity, bool withUnit);
// "Preset" when the preset's limiter setting applies, otherwise "Gbl.OFF".
void formatGlobalLimiter(float value, char* buffer, std::size_t capacity, bool withUnit);

// "Off" at exactly 0, otherwise the share of the range's end on the value's side, signed.
void formatLinkPercent(Orvek::ParameterProperty* parameter, float value, char* buffer, std::size_t capacity,
                       bool withUnit, char* textBuffer);
// textBuffer carries the "LFO Sync" parameter: synced, the note length of the rate's
// step; free, the rate in hertz. "Error" without the linked parameter.
void formatLfoRate(Orvek::ParameterProperty* parameter, float value, char* buffer, std::size_t capacity,
                   bool withUnit, char* textBuffer);

// The note length of sync step 1..24 ("4/1" .. "1/16D"); empty for any other step.
const char* syncNoteText(int note) noexcept;

// Typed text read back as each formatter above writes it (fitting ParameterProperty's
// textParser hook): the formatter's words ("Notch", "Auto", "Host", "Off", "1/4T") or a
// number with the parameter's unit or none. The plain value, or nothing for text that
// does not read.
std::optional<float> parseFilterMode(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parseMeasurePoint(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parseLfoShape(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parseLfoBpm(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parsePrePost(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parseTimeValue(Orvek::ParameterProperty* parameter, const char* text);
std::optional<float> parseLinkPercent(Orvek::ParameterProperty* parameter, const char* text);
// Synced (the "LFO Sync" parameter in the text buffer pointer, as for formatLfoRate), a
// note length; free, hertz.
std::optional<float> parseLfoRate(Orvek::ParameterProperty* parameter, const char* text);
