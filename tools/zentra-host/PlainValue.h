#pragma once

#include "tools/zentra-host/PluginLoader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ZentraHost {

// VST 2.4 has no way to set a parameter by its plain value, so the runner finds the
// normalised value whose display text reads it, assuming the display is monotonic.

// The number a display text starts with ("4.00kHz", " -6.0 dB", "+12"), a 'k' right after
// it (spaces allowed) multiplying by 1000; nothing when the text starts otherwise.
std::optional<double> parseDisplayNumber(const std::string& text);

// A plain value as typed on the command line, read as the displays are ("1k", "1000 Hz",
// "-6 dB"); nothing when it is not a number or what follows is not a unit word.
std::optional<double> parsePlainText(const std::string& text);

// The plain value the display shows at a normalised value; nothing when not numeric.
using DisplayReader = std::function<std::optional<double>(float normalised)>;

// Bisects 0..1 for the normalised value showing `plain`, rising or falling as the two ends
// say; stops at a width of 1e-6 or after 40 steps. False with error set when an end is not
// numeric or `plain` lies outside the displayed range.
bool findNormalisedForPlain(const DisplayReader& readDisplay, double plain, float& normalised, std::string& error);

// Sets the parameter to the normalised value whose display reads `plain`. On refusal the
// parameter keeps the value it had and error says why.
bool setPlainValue(LoadedPlugin& plugin, int32_t index, double plain, std::string& error);

} // namespace ZentraHost
