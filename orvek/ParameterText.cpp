#include "orvek/ParameterText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Orvek {
namespace {

constexpr const char* kNoteNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
constexpr const char* kNoteKeys[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Parsed notes sit just above their whole number, see steppedInt.
constexpr double kStepNudge = 0.02;

// Single-precision octaves put a whole note number a hair below its name (61 would read
// 11.9999 twelfths into the octave below, "C 3"); the nudge keeps it on its own name, the
// clamp keeps the index inside the table.
constexpr float kNoteNameNudge = 1e-3f;
constexpr int kLastNoteName = 11;

double readNumber(const char* text) noexcept
{
    return std::strtod(text, nullptr);
}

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
    if (v < 0.0f) {
        print(out, capacity, precise ? "-%.2f" : "-%.0f", v / minimum * 100.0f);
        return;
    }
    const float percent = v / maximum * 100.0f;
    if (minimum >= 0.0f)
        print(out, capacity, precise ? "%.2f" : "%.0f", percent);
    else
        print(out, capacity, precise ? "+%.2f" : "+%.0f", percent);
}

void formatGainDb(float v, bool precise, char* out, std::size_t capacity) noexcept
{
    const float db = 20.0f * std::log10(v);
    if (db >= 0.0f)
        print(out, capacity, precise ? "+%2.2f" : "+%2.0f", db);
    else if (db >= -99.0f)
        print(out, capacity, precise ? "%2.2f" : "%2.0f", db);
    else
        std::snprintf(out, capacity, "-oo"); // silence, and the logarithm of a negative gain
}

void formatSignedPercent(float v, float minimum, float maximum, bool precise, char* out,
                         std::size_t capacity) noexcept
{
    if (v > 0.0f) {
        print(out, capacity, precise ? "+%2.2f%%" : "+%2.0f%%", v / maximum * 100.0f);
        return;
    }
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
    const float octaves = static_cast<float>(static_cast<double>(v) / 12.0 - 2.0);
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
    if (v < 10.0f)
        print(out, capacity, " 1 : %.2f", v);
    else
        std::snprintf(out, capacity, " 1 : inf");
}

float parseNote(const char* text) noexcept
{
    if (std::strlen(text) < 2)
        return static_cast<float>(readNumber(text));
    std::string compact;
    for (const char* c = text; *c; ++c) {
        if (*c != ' ' && *c != '\t')
            compact.push_back(*c);
    }
    if (compact.empty())
        return 0.0f;
    const std::size_t nameLength = compact.size() > 1 && compact[1] == '#' ? 2 : 1;
    const std::string name = compact.substr(0, nameLength);
    const long octave = std::strtol(compact.c_str() + nameLength, nullptr, 10);
    int position = 0;
    for (int i = 0; i < 12; ++i) {
        if (name == kNoteKeys[i])
            position = i;
    }
    return static_cast<float>((static_cast<double>(octave) + 2.0) * 12.0 + position + kStepNudge);
}

float parseRatio(const char* text, float minimum, float maximum) noexcept
{
    if (const char* separator = std::strstr(text, ": ")) {
        const char* after = separator + 2;
        if (std::strstr(after, "-inf"))
            return minimum;
        if (std::strstr(after, "inf"))
            return maximum;
        return static_cast<float>(readNumber(after));
    }
    if (const char* colon = std::strchr(text, ':'))
        return static_cast<float>(readNumber(colon + 1));
    return static_cast<float>(readNumber(text));
}

} // namespace

int steppedInt(float value) noexcept
{
    return truncateToInt(value >= 0.0f ? value + kStepNudge : value - kStepNudge);
}

int truncateToInt(double value) noexcept
{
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
    default:
        formatPlain(value, precise, out, capacity);
        break;
    }
}

float parseUnitText(int unitKind, const char* text, float minimum, float maximum) noexcept
{
    if (!text)
        return 0.0f;
    switch (unitKind) {
    case kUnitPercent:
    case kUnitPan:
        return static_cast<float>(readNumber(text)) / 100.0f;
    case kUnitGainDb:
        return std::pow(10.0f, static_cast<float>(readNumber(text)) * 0.05f);
    case kUnitText:
        return 0.0f;
    case kUnitNote:
        return parseNote(text);
    case kUnitRatio:
        return parseRatio(text, minimum, maximum);
    default:
        return static_cast<float>(readNumber(text));
    }
}

} // namespace Orvek
