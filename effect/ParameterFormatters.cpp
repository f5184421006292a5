/*
 * Turns parameter values into display text and typed text back into plain values. Formatters
 * choose a word or a number format and send it through writeText, which bounds the output. Parsers
 * try the formatter's words through wordIndex first and hand other text to unitValue, except that
 * a synced rate takes note names alone. A formatter and its parser must agree on the spelling of
 * their words, or displayed text no longer reads back.
 */
#include "effect/ParameterFormatters.h"

#include "core/DisplayNumber.h"

#include "orvek/ParameterProperty.h"
#include "orvek/ParameterText.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

constexpr float kMeasurePointAll = 100.0f;
constexpr float kKilo = 1000.0f;
constexpr float kLfoBpmHost = 30.0f;
constexpr float kAutoRelease = 1.0f;
// Whole numbers are read with a little headroom so float noise never shows the step below.
constexpr float kStepHeadroom = 0.1f;
// The 24 notes sit at the ends of 23 equal intervals, so the entry at position p has the
// normalized value p / 23.
constexpr int kSyncSteps = 23;

constexpr const char* kLfoShapes[] = {"Sine", "Triangle", "Saw", "Dbl Sine", "Mod. Sine", "Square"};
// The order carries meaning: eight straight lengths, the same eight with T, then with D. A note's
// position is its step, so moving or inserting one changes the text of existing rate values.
constexpr const char* kSyncNotes[] = {"4/1",  "3/1",  "2/1",  "1/1",  "1/2",  "1/4",  "1/8",  "1/16",
                                      "4/1T", "3/1T", "2/1T", "1/1T", "1/2T", "1/4T", "1/8T", "1/16T",
                                      "4/1D", "3/1D", "2/1D", "1/1D", "1/2D", "1/4D", "1/8D", "1/16D"};

// vsnprintf cuts text that does not fit and still terminates it; the format attribute lets the
// compiler check the arguments.
__attribute__((format(printf, 3, 4))) void writeText(char* buffer, std::size_t capacity, const char* format, ...)
{
    if (!buffer || capacity == 0)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, capacity, format, arguments);
    va_end(arguments);
}

// Adds 0.1 and rounds down, so 119.95 reads as 120 while 119.5 stays 119.
int wholeSteps(float value) noexcept
{
    return Orvek::truncateToInt(std::floor(double(value) + kStepHeadroom));
}

// The unit kind's own reading: numbers with the parameter's unit.
std::optional<float> unitValue(Orvek::ParameterProperty* parameter, const char* text)
{
    return Orvek::parseUnitText(parameter->unitKind(), text, parameter->minimum(), parameter->maximum());
}

// The position of a word among `words` (case-insensitive), or -1.
template <std::size_t N>
int wordIndex(const char* const (&words)[N], const char* text) noexcept
{
    const std::string_view typed = Core::trimSpaces(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (Core::equalsIgnoringCase(typed, words[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// One of two words for 0 and 1, else the unit kind's reading.
std::optional<float> twoWords(Orvek::ParameterProperty* parameter, const char* text, const char* zero,
                              const char* one)
{
    const char* const words[] = {zero, one};
    const int at = wordIndex(words, text);
    return at >= 0 ? static_cast<float>(at) : unitValue(parameter, text);
}

// The word for the bottom of the range ("All", "Host", "Auto"), else the unit kind's reading.
std::optional<float> bottomWord(Orvek::ParameterProperty* parameter, const char* text, const char* word)
{
    const char* const words[] = {word};
    return wordIndex(words, text) == 0 ? parameter->minimum() : unitValue(parameter, text);
}

} // namespace

const char* syncNoteText(int note) noexcept
{
    // Notes count from 1 and the array from 0: note 14 is entry 13, "1/4T".
    constexpr int count = static_cast<int>(sizeof kSyncNotes / sizeof kSyncNotes[0]);
    return note >= 1 && note <= count ? kSyncNotes[note - 1] : "";
}

void formatFilterMode(float value, char* buffer, std::size_t capacity, bool)
{
    writeText(buffer, capacity, "%s", value == 0.0f ? "Bandpass" : "Notch");
}

void formatMeasurePoint(float value, char* buffer, std::size_t capacity, bool withUnit)
{
    // The k stays even without the unit, so 2500 gives "2.50k" and not a bare 2.50.
    if (value <= kMeasurePointAll)
        writeText(buffer, capacity, "All");
    else if (value < kKilo)
        writeText(buffer, capacity, withUnit ? "%.2fHz" : "%.2f", double(value));
    else
        writeText(buffer, capacity, withUnit ? "%.2fkHz" : "%.2fk", double(value / kKilo));
}

void formatLfoShape(float value, char* buffer, std::size_t capacity, bool)
{
    // A value of 2.95 becomes 3.05 and so step 3, "Dbl Sine"; the range test below keeps the index
    // inside the array.
    const int shape = Orvek::truncateToInt(double(value) + kStepHeadroom);
    constexpr int count = static_cast<int>(sizeof kLfoShapes / sizeof kLfoShapes[0]);
    writeText(buffer, capacity, "%s", shape >= 0 && shape < count ? kLfoShapes[shape] : "");
}

void formatLfoBpm(float value, char* buffer, std::size_t capacity, bool)
{
    // The raw value decides, so 29.95 says "Host" although wholeSteps would make it 30.
    if (value < kLfoBpmHost)
        writeText(buffer, capacity, "Host");
    else
        writeText(buffer, capacity, "%i", wholeSteps(value));
}

void formatPrePost(float value, char* buffer, std::size_t capacity, bool)
{
    writeText(buffer, capacity, "%s", value == 0.0f ? "pre Filter" : "post Filter");
}

void timeValueToText(float value, char* buffer, std::size_t capacity, bool withUnit)
{
    if (value <= kAutoRelease)
        writeText(buffer, capacity, "Auto");
    else
        writeText(buffer, capacity, withUnit ? "%i ms" : " %i", wholeSteps(value));
}

void formatGlobalLimiter(float value, char* buffer, std::size_t capacity, bool)
{
    writeText(buffer, capacity, "%s", value >= 1.0f ? "Preset" : "Gbl.OFF");
}

void formatLinkPercent(Orvek::ParameterProperty* parameter, float value, char* buffer, std::size_t capacity, bool,
                       char*)
{
    if (!parameter) {
        writeText(buffer, capacity, "%s", "");
        return;
    }
    const float minimum = parameter->minimum();
    const float maximum = parameter->maximum();
    // Each side is measured against its own end of the range: with -24 to 12, 6 gives "+50.00%"
    // and -6 gives "-25.00%". The quotient of two negatives is positive, so the minus sign comes
    // from the format string. The plus sign appears only when the range reaches below 0, and an
    // end at 0 gives 0% instead of a division by zero.
    if (value > 0.0f) {
        const double percent = maximum != 0.0f ? double(value) / maximum * 100.0 : 0.0;
        writeText(buffer, capacity, minimum < 0.0f ? "+%.2f%%" : "%.2f%%", percent);
    } else if (value < 0.0f) {
        const double percent = minimum != 0.0f ? double(value) / minimum * 100.0 : 0.0;
        writeText(buffer, capacity, "-%.2f%%", percent);
    } else {
        // Also NaN, which compares false both ways.
        writeText(buffer, capacity, "Off");
    }
}

void formatLfoRate(Orvek::ParameterProperty* parameter, float value, char* buffer, std::size_t capacity,
                   bool withUnit, char* textBuffer)
{
    auto* sync = reinterpret_cast<Orvek::ParameterProperty*>(textBuffer);
    if (!sync || !parameter) {
        writeText(buffer, capacity, "Error");
        return;
    }
    // parseLfoRate tests the same 0.5, so display and typed input switch between notes and hertz
    // together.
    if (sync->value() >= 0.5f) {
        const double normalized = parameter->toNormalized(value);
        // Rounds to the nearest of the 23 intervals' ends, then counts from 1: normalized 0.25
        // gives 5.75, rounds to 6 and becomes note 7, "1/8". The top, 1.0, gives note 24.
        const int note = Orvek::truncateToInt(std::floor(normalized * kSyncSteps + 0.5)) + 1;
        writeText(buffer, capacity, "%s", syncNoteText(note));
        return;
    }
    const char* unit = withUnit ? "Hz" : "";
    // Slow rates get a third decimal: 0.125 shows "0.125Hz", 2.5 shows "2.50Hz".
    writeText(buffer, capacity, value < 1.0f ? "%0.3f%s" : "%.2f%s", double(value), unit);
}

std::optional<float> parseFilterMode(Orvek::ParameterProperty* parameter, const char* text)
{
    return twoWords(parameter, text, "Bandpass", "Notch");
}

std::optional<float> parseMeasurePoint(Orvek::ParameterProperty* parameter, const char* text)
{
    return bottomWord(parameter, text, "All");
}

std::optional<float> parseLfoShape(Orvek::ParameterProperty* parameter, const char* text)
{
    const int shape = wordIndex(kLfoShapes, text);
    return shape >= 0 ? static_cast<float>(shape) : unitValue(parameter, text);
}

std::optional<float> parseLfoBpm(Orvek::ParameterProperty* parameter, const char* text)
{
    return bottomWord(parameter, text, "Host");
}

std::optional<float> parsePrePost(Orvek::ParameterProperty* parameter, const char* text)
{
    const char* const shortWords[] = {"pre", "post"};
    // wordIndex matches whole texts, so the short forms need a list of their own beside the full
    // words.
    if (const int at = wordIndex(shortWords, text); at >= 0)
        return static_cast<float>(at);
    return twoWords(parameter, text, "pre Filter", "post Filter");
}

std::optional<float> parseTimeValue(Orvek::ParameterProperty* parameter, const char* text)
{
    return bottomWord(parameter, text, "Auto");
}

std::optional<float> parseLinkPercent(Orvek::ParameterProperty* parameter, const char* text)
{
    const char* const off[] = {"Off"};
    return wordIndex(off, text) == 0 ? 0.0f : unitValue(parameter, text);
}

std::optional<float> parseLfoRate(Orvek::ParameterProperty* parameter, const char* text)
{
    Orvek::ParameterProperty* sync = reinterpret_cast<Orvek::ParameterProperty*>(parameter->textBuffer());
    // Without the linked parameter the text is read as a unit value, where formatLfoRate shows
    // "Error".
    if (!sync || sync->value() < 0.5f)
        return unitValue(parameter, text);
    // "1/4T" is entry 13 and becomes 13 / 23 of the range, which formatLfoRate rounds back to 13
    // and shows as note 14. A number typed while synced matches no note and is refused.
    const int note = wordIndex(kSyncNotes, text);
    if (note < 0)
        return std::nullopt;
    // The middle of the note's step, as formatLfoRate rounds it.
    return parameter->toPlain(static_cast<double>(note) / kSyncSteps);
}
