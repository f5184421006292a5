/*
 * Turns a parameter value into display text and typed text back into a value, with one rule set
 * per unit kind. formatUnitValue and parseUnitText are the two dispatchers: each switches on the
 * kind and hands over to a helper in the unnamed namespace. The helpers share constants but no
 * state, so calls may come in any order. Parsers split text into number and unit through
 * Core::readDisplayNumber and answer an empty optional for what they refuse. Percent and pan texts
 * are shares of the range, so a value survives the round trip only if both directions get the same
 * limits.
 */
#include "orvek/ParameterText.h"

#include "core/DisplayNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace Orvek {
namespace {

// Padded to two characters, so the octave follows at a fixed column ("C 3", "C#3"). kNoteKeys has
// no padding because parseNote strips blanks before it compares.
constexpr const char* kNoteNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
constexpr const char* kNoteKeys[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Parsed notes sit just above their whole number, see steppedInt.
constexpr double kStepNudge = 0.02;

// Single-precision octaves put a whole note number a hair below its name (61 would read
// 11.9999 twelfths into the octave below, "C 3"); the nudge keeps it on its own name, the
// clamp keeps the index inside the table.
constexpr float kNoteNameNudge = 1e-3f;
constexpr int kLastNoteName = 11;

// The format must hold exactly one floating-point conversion. Text that does not fit is cut at
// capacity and still terminated.
void print(char* out, std::size_t capacity, const char* format, double number) noexcept
{
    std::snprintf(out, capacity, format, number);
}

void formatPlain(float value, bool precise, char* out, std::size_t capacity) noexcept
{
    print(out, capacity, precise ? "%.1f" : "%.0f", value);
}

void formatPercent(float v, float minimum, float maximum, bool precise, char* out, std::size_t capacity) noexcept
{
    // Value and minimum are both negative here, so their quotient is positive and the format
    // supplies the minus: -5 in -10..10 gives 0.5 * 100 and reads "-50".
    if (v < 0.0f) {
        print(out, capacity, precise ? "-%.2f" : "-%.0f", v / minimum * 100.0f);
        return;
    }
    const float percent = v / maximum * 100.0f;
    // The plus sign appears only when the range reaches below zero: 25 reads "25" in 0..100 but
    // "+25" in -100..100, where zero reads "+0".
    if (minimum >= 0.0f)
        print(out, capacity, precise ? "%.2f" : "%.0f", percent);
    else
        print(out, capacity, precise ? "+%.2f" : "+%.0f", percent);
}

void formatGainDb(float v, bool precise, char* out, std::size_t capacity) noexcept
{
    // The value is a linear gain: 1.0 reads "+0" and 0.5 reads "-6", or "-6.02" when precise. Zero
    // gives minus infinity and a negative gain gives NaN; both fail the two comparisons below and
    // reach the last branch, as does anything under -99 dB.
    const float db = 20.0f * std::log10(v);
    if (db >= 0.0f)
        print(out, capacity, precise ? "+%2.2f" : "+%2.0f", db);
    else if (db >= -99.0f)
        print(out, capacity, precise ? "%2.2f" : "%2.0f", db);
    else
        std::snprintf(out, capacity, "-oo"); // silence, and the logarithm of a negative gain
}

// Writes the percent sign into the text itself, since unitLabelOfKind gives this kind an empty
// label.
void formatSignedPercent(float v, float minimum, float maximum, bool precise, char* out,
                         std::size_t capacity) noexcept
{
    if (v > 0.0f) {
        print(out, capacity, precise ? "+%2.2f%%" : "+%2.0f%%", v / maximum * 100.0f);
        return;
    }
    // Multiplying by -100 restores the sign that dividing by a negative minimum removes: -5 with
    // minimum -10 gives "-50%". The zero test prevents a division by zero when the range starts at
    // 0.
    const float percent = minimum == 0.0f ? 0.0f : v / minimum * -100.0f;
    print(out, capacity, precise ? "%2.2f%%" : "%.0f%%", percent);
}

void formatSemitones(float v, char* out, std::size_t capacity) noexcept
{
    if (v > 0.0f) {
        const float whole = std::floor(v);
        std::snprintf(out, capacity, "+%i +%i cent", truncateToInt(whole), truncateToInt((v - whole) * 100.0f));
    } else {
        const float whole = std::ceil(v);
        std::snprintf(out, capacity, "%i %i cent", truncateToInt(whole), truncateToInt((v - whole) * 100.0f));
    }
}

// Both sides are scaled by maximum, so the range is taken as symmetric around 0: -0.25 with
// maximum 1 reads "Left 25".
void formatPan(float v, float maximum, char* out, std::size_t capacity) noexcept
{
    if (v > 0.0f)
        print(out, capacity, "Right %2.0f", v / maximum * 100.0f);
    else if (v < 0.0f)
        print(out, capacity, "Left %2.0f", v / maximum * -100.0f);
    else
        std::snprintf(out, capacity, "Center");
}

void formatNote(float v, char* out, std::size_t capacity) noexcept
{
    // Twelve notes make an octave and note 0 lies in octave -2, so 60 gives 60 / 12 - 2 = 3, "C
    // 3".
    const float octaves = static_cast<float>(static_cast<double>(v) / 12.0 - 2.0);
    // floor rather than truncation keeps the remainder positive below octave 0: 21 gives -0.25,
    // octave -1, remainder 0.75 * 12 = 9, and reads "A-1".
    const float octave = std::floor(octaves);
    int name = truncateToInt((octaves - octave) * 12.0f + kNoteNameNudge);
    if (name < 0)
        name = 0;
    if (name > kLastNoteName)
        name = kLastNoteName;
    std::snprintf(out, capacity, "%s%i", kNoteNames[name], truncateToInt(octave));
}

void formatRatio(float v, char* out, std::size_t capacity) noexcept
{
    // From 10 upwards the text is "inf" whatever the value, and parseRatio reads that word back as
    // the maximum.
    if (v < 10.0f)
        print(out, capacity, " 1 : %.2f", v);
    else
        std::snprintf(out, capacity, " 1 : inf");
}

constexpr double kPercent = 100.0;
constexpr double kSecondInMs = 1000.0;

// The number of a text whose unit, if any, is one of `units`.
std::optional<double> numberWithUnit(const char* text, std::initializer_list<std::string_view> units) noexcept
{
    const std::optional<Core::DisplayNumber> number = Core::readDisplayNumber(text);
    if (!number)
        return std::nullopt;
    // A bare number is accepted for every list. An empty list therefore means that a number with
    // any unit is refused.
    if (number->unit.empty())
        return number->value;
    for (std::string_view unit : units) {
        if (Core::equalsIgnoringCase(number->unit, unit))
            return number->value;
    }
    return std::nullopt;
}

// Keeps an empty result empty while a present one drops from double to float.
std::optional<float> narrow(std::optional<double> value) noexcept
{
    if (!value)
        return std::nullopt;
    return static_cast<float>(*value);
}

// "20 ms", "20", "1.5 s".
std::optional<float> parseMilliseconds(const char* text) noexcept
{
    // Reads the number itself instead of using numberWithUnit, because the unit decides the scale:
    // "1.5 s" becomes 1500 while "20 ms" stays 20.
    const std::optional<Core::DisplayNumber> number = Core::readDisplayNumber(text);
    if (!number)
        return std::nullopt;
    if (number->unit.empty() || Core::equalsIgnoringCase(number->unit, "ms"))
        return static_cast<float>(number->value);
    if (Core::equalsIgnoringCase(number->unit, "s"))
        return static_cast<float>(number->value * kSecondInMs);
    return std::nullopt;
}

std::optional<float> parsePercent(const char* text, float minimum, float maximum) noexcept
{
    const std::optional<double> percent = numberWithUnit(text, {"%"});
    if (!percent)
        return std::nullopt;
    return plainOfPercent(*percent, minimum, maximum);
}

std::optional<float> parseGainDb(const char* text) noexcept
{
    // Silence, as the display writes it ("-oo", with the unit "-oodB").
    const std::string_view word = Core::trimSpaces(text);
    // Tried before the number, since these words stand for a gain of exactly 0, which no finite
    // decibel figure reaches.
    for (std::string_view silence : {"-oo", "-inf"}) {
        // The length test comes first so that the substr after the word never starts beyond the
        // end, which would throw inside a noexcept function.
        if (word.size() < silence.size() || !Core::equalsIgnoringCase(word.substr(0, silence.size()), silence))
            continue;
        // Only blanks or "dB" may follow, so "-oops" is not taken for silence.
        const std::string_view unit = Core::trimSpaces(word.substr(silence.size()));
        if (unit.empty() || Core::equalsIgnoringCase(unit, "dB"))
            return 0.0f;
    }
    const std::optional<double> db = numberWithUnit(text, {"dB"});
    if (!db)
        return std::nullopt;
    // Inverse of 20 * log10(gain), as 0.05 is 1/20: -6 dB gives 10^-0.3, about 0.501.
    return std::pow(10.0f, static_cast<float>(*db) * 0.05f);
}

// "+1 +50 cent", "-2", "0.5".
std::optional<float> parseSemitones(const char* text) noexcept
{
    const std::optional<Core::DisplayNumber> whole = Core::readDisplayNumber(text);
    if (!whole)
        return std::nullopt;
    if (whole->unit.empty())
        return static_cast<float>(whole->value);
    // The text after the first number arrives as its unit and is read as a second number with the
    // unit "cent".
    const std::optional<Core::DisplayNumber> cents = Core::readDisplayNumber(whole->unit);
    if (!cents || !Core::equalsIgnoringCase(cents->unit, "cent"))
        return std::nullopt;
    // Each part keeps its own sign: "-1 -50 cent" is -1.5, but "-1 50 cent" is -0.5.
    return static_cast<float>(whole->value + cents->value / kPercent);
}

std::optional<float> parseSwitch(const char* text) noexcept
{
    const std::string_view word = Core::trimSpaces(text);
    if (Core::equalsIgnoringCase(word, "On"))
        return 1.0f;
    if (Core::equalsIgnoringCase(word, "Off"))
        return 0.0f;
    // A number passes through unchanged, so 0.7 stays 0.7; formatUnitValue shows it as "On" from
    // 0.5 upwards.
    return narrow(numberWithUnit(text, {}));
}

// "Center", "Left 25", "Right 50", or the signed share.
std::optional<float> parsePan(const char* text, float maximum) noexcept
{
    const std::string_view word = Core::trimSpaces(text);
    if (Core::equalsIgnoringCase(word, "Center") || Core::equalsIgnoringCase(word, "Centre"))
        return 0.0f;
    double side = 1.0;
    std::string_view number = word;
    for (const auto& [name, sign] : {std::pair<std::string_view, double>{"Left", -1.0}, {"Right", 1.0}}) {
        // The word must be longer than the side name, so "Left" without a figure is not cut down
        // to an empty number.
        if (word.size() > name.size() && Core::equalsIgnoringCase(word.substr(0, name.size()), name)) {
            side = sign;
            number = word.substr(name.size());
        }
    }
    const std::optional<Core::DisplayNumber> share = Core::readDisplayNumber(number);
    if (!share || !(share->unit.empty() || share->unit == "%"))
        return std::nullopt;
    // The side multiplies the typed sign: with maximum 1, "Left 25" and "-25" both give -0.25.
    return static_cast<float>(side * share->value / kPercent * maximum);
}

// "C#3", "C 3", "A-1"; a name the table lacks reads as C. A bare number is the note.
std::optional<float> parseNote(const char* text) noexcept
{
    // Tried first, so "60" means note 60 and is never split into a name and an octave.
    if (const std::optional<double> number = numberWithUnit(text, {}))
        return static_cast<float>(*number);
    std::string compact;
    for (const char* c = text; *c; ++c) {
        if (*c != ' ' && *c != '\t')
            compact.push_back(*c);
    }
    // A sharp as second character makes the name two long. Something must follow the name, so "C"
    // and "C#" alone are refused.
    const std::size_t nameLength = compact.size() > 1 && compact[1] == '#' ? 2 : 1;
    if (compact.size() <= nameLength)
        return std::nullopt;
    const std::string name = compact.substr(0, nameLength);
    const char* digits = compact.c_str() + nameLength;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older ERANGE would otherwise refuse
    // a good octave.
    errno = 0;
    const long octave = std::strtol(digits, &end, 10);
    // Octaves far past any display are typing slips, not notes.
    constexpr long kOctaveLimit = 100;
    // Refuses a name without digits, characters after the octave, and numbers outside the range of
    // long or of the limit.
    if (end == digits || *end != '\0' || errno == ERANGE || octave < -kOctaveLimit || octave > kOctaveLimit)
        return std::nullopt;
    int position = 0;
    for (int i = 0; i < 12; ++i) {
        if (name == kNoteKeys[i])
            position = i;
    }
    // Reverses formatNote: "C#3" gives (3 + 2) * 12 + 1 = 61, plus the nudge 61.02, which
    // steppedInt cuts to 61.
    return static_cast<float>((static_cast<double>(octave) + 2.0) * 12.0 + position + kStepNudge);
}

std::optional<float> parseRatio(const char* text, float minimum, float maximum) noexcept
{
    std::string_view rest = Core::trimSpaces(text);
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        // The left side must be a number but its value is not used: "1 : 4" and "2 : 4" both give
        // 4.
        if (!Core::readDisplayNumber(rest.substr(0, colon)))
            return std::nullopt;
        rest = Core::trimSpaces(rest.substr(colon + 1));
    }
    // The infinity words map to the ends of the range, so they have to be handled before the text
    // is read as a number.
    if (Core::equalsIgnoringCase(rest, "-inf"))
        return minimum;
    if (Core::equalsIgnoringCase(rest, "inf"))
        return maximum;
    const std::optional<Core::DisplayNumber> ratio = Core::readDisplayNumber(rest);
    if (!ratio || !ratio->unit.empty())
        return std::nullopt;
    return static_cast<float>(ratio->value);
}

} // namespace

int steppedInt(float value) noexcept
{
    // Nudges away from zero before cutting: 2.99 becomes 3.01 and gives 3, -2.99 becomes -3.01 and
    // gives -3.
    return truncateToInt(value >= 0.0f ? value + kStepNudge : value - kStepNudge);
}

int truncateToInt(double value) noexcept
{
    // NaN fails every ordered comparison and would slip past both limits to the cast, which is
    // undefined for NaN and for values outside int.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

const char* unitLabelOfKind(int unitKind) noexcept
{
    switch (unitKind) {
    case kUnitMilliseconds:
        return "ms";
    case kUnitPercent:
    case kUnitPercentPlain:
        return "%";
    case kUnitGainDb:
    case kUnitDecibels:
        return "dB";
    case kUnitHertz:
        return "Hz";
    // Also covers kinds whose text already says everything, such as pan, note and signed percent,
    // and unknown numbers.
    default:
        return "";
    }
}

void formatUnitValue(int unitKind, float value, float minimum, float maximum, bool precise, char* out,
                     std::size_t capacity) noexcept
{
    if (!out || capacity == 0)
        return;
    out[0] = '\0';
    switch (unitKind) {
    case kUnitPercent:
        formatPercent(value, minimum, maximum, precise, out, capacity);
        break;
    case kUnitGainDb:
        formatGainDb(value, precise, out, capacity);
        break;
    case kUnitSignedPercent:
        formatSignedPercent(value, minimum, maximum, precise, out, capacity);
        break;
    case kUnitSemitones:
        formatSemitones(value, out, capacity);
        break;
    case kUnitSwitch:
        std::snprintf(out, capacity, "%s", value >= 0.5f ? "On" : "Off");
        break;
    case kUnitPan:
        formatPan(value, maximum, out, capacity);
        break;
    case kUnitNote:
        formatNote(value, out, capacity);
        break;
    case kUnitInteger:
        std::snprintf(out, capacity, "%i", steppedInt(value));
        break;
    case kUnitRatio:
        formatRatio(value, out, capacity);
        break;
    // Milliseconds, plain percent, decibels, hertz, plain, text and unknown kinds all show the
    // bare number; the unit is not part of it.
    default:
        formatPlain(value, precise, out, capacity);
        break;
    }
}

float plainOfPercent(double percent, float minimum, float maximum) noexcept
{
    // The percentage keeps its sign, so the minimum is negated: -50 in -20..10 gives -0.5 * 20 =
    // -10. In 0..10 the maximum serves both signs and -50 gives -5, outside the range.
    const double end = percent < 0.0 && minimum < 0.0 ? -static_cast<double>(minimum) : maximum;
    return static_cast<float>(percent / kPercent * end);
}

std::optional<float> parseUnitText(int unitKind, const char* text, float minimum, float maximum) noexcept
{
    if (!text)
        return std::nullopt;
    switch (unitKind) {
    case kUnitMilliseconds:
        return parseMilliseconds(text);
    case kUnitPercent:
    case kUnitSignedPercent:
        return parsePercent(text, minimum, maximum);
    case kUnitPercentPlain:
        return narrow(numberWithUnit(text, {"%"}));
    case kUnitGainDb:
        return parseGainDb(text);
    case kUnitDecibels:
        return narrow(numberWithUnit(text, {"dB"}));
    case kUnitHertz:
        return narrow(numberWithUnit(text, {"Hz"}));
    case kUnitSemitones:
        return parseSemitones(text);
    case kUnitSwitch:
        return parseSwitch(text);
    case kUnitPan:
        return parsePan(text, maximum);
    case kUnitText:
        return std::nullopt;
    case kUnitNote:
        return parseNote(text);
    case kUnitRatio:
        return parseRatio(text, minimum, maximum);
    // Plain, integer and unknown kinds take a number without a unit.
    default:
        return narrow(numberWithUnit(text, {}));
    }
}

} // namespace Orvek
