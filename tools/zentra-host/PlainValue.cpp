/*
 * Finds the parameter position whose displayed text shows a wanted number. setPlainValue supplies
 * a reader that moves the real parameter and parses its display, and findNormalisedForPlain
 * bisects through that reader without knowing about plug-ins. Because probing changes the plug-in,
 * setPlainValue saves the old value first, then sets either the result or, on failure, the old
 * value.
 */
#include "tools/zentra-host/PlainValue.h"

#include "core/DisplayNumber.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ZentraHost {

namespace {

// Each step halves a width that starts at 1, and 2^-20 is about 9.5e-7, so 20 steps reach this
// width. The step limit is a backstop.
constexpr double kResolution = 1e-6;
constexpr int kMaxSteps = 40;

std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A position with the number shown there, kept together so that the final choice needs no further
// display reads.
struct Probe {
    float normalised;
    double plain;
};

} // namespace

std::optional<double> parseDisplayNumber(const std::string& text)
{
    const std::optional<Core::DisplayNumber> number = Core::readDisplayNumber(text);
    if (!number)
        return std::nullopt;
    return number->value;
}

std::optional<double> parsePlainText(const std::string& text)
{
    const std::optional<Core::DisplayNumber> number = Core::readDisplayNumber(text);
    if (!number)
        return std::nullopt;
    // An empty unit passes. Anything but ASCII letters and '%' is refused, so a unit of "dB/oct"
    // fails at the slash.
    for (char c : number->unit) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != '%')
            return std::nullopt;
    }
    return number->value;
}

bool findNormalisedForPlain(const DisplayReader& readDisplay, double plain, float& normalised, std::string& error)
{
    Probe low{0.0f, 0.0};
    Probe high{1.0f, 0.0};
    const std::optional<double> lowPlain = readDisplay(low.normalised);
    const std::optional<double> highPlain = readDisplay(high.normalised);
    if (!lowPlain || !highPlain) {
        error = "its display shows no number at both ends of its range";
        return false;
    }
    low.plain = *lowPlain;
    high.plain = *highPlain;
    const double minimum = std::min(low.plain, high.plain);
    const double maximum = std::max(low.plain, high.plain);
    // NaN would pass both range comparisons, so finiteness is tested first.
    if (!std::isfinite(plain) || plain < minimum || plain > maximum) {
        error = numberText(plain) + " lies outside the displayed range " + numberText(minimum) + " to "
                + numberText(maximum);
        return false;
    }
    const bool rising = high.plain >= low.plain;
    for (int step = 0; step < kMaxSteps && high.normalised - low.normalised > kResolution; ++step) {
        const float middle = 0.5f * (low.normalised + high.normalised);
        // When rounding puts the middle on one of the ends, the interval can shrink no further.
        if (middle <= low.normalised || middle >= high.normalised)
            break;
        const std::optional<double> shown = readDisplay(middle);
        if (!shown) {
            error = "its display shows no number at " + numberText(middle);
            return false;
        }
        if (*shown == plain) {
            normalised = middle;
            return true;
        }
        // Keeps the half that holds the target, in either direction. If the display falls from 100
        // to 0 and 30 is wanted, the middle shows 50: not below 30 and not rising, so low moves to
        // 0.5.
        if ((*shown < plain) == rising)
            low = {middle, *shown};
        else
            high = {middle, *shown};
    }
    // Without an exact hit the end with the nearer display wins, and a tie goes to low. With 10
    // and 20 shown at the ends, 14 picks the end showing 10.
    normalised = std::fabs(low.plain - plain) <= std::fabs(high.plain - plain) ? low.normalised : high.normalised;
    return true;
}

bool setPlainValue(LoadedPlugin& plugin, int32_t index, double plain, std::string& error)
{
    const float original = plugin.getParameter(index);
    const DisplayReader readDisplay = [&plugin, index](float normalised) {
        // The display request carries no value, so the parameter has to be moved before its text
        // can be read.
        plugin.setParameter(index, normalised);
        return parseDisplayNumber(plugin.text(effGetParamDisplay, index));
    };
    float normalised = original;
    if (!findNormalisedForPlain(readDisplay, plain, normalised, error)) {
        plugin.setParameter(index, original);
        return false;
    }
    // The last probe need not be the chosen position, so the result is set once more.
    plugin.setParameter(index, normalised);
    return true;
}

} // namespace ZentraHost
