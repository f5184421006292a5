/*
 * Turns the command line's parameter settings and preset path into changes on a loaded plug-in.
 * Settings are parsed to ParameterSetting values without needing a plug-in, and their names are
 * resolved later, when they are applied. A preset goes from file bytes through parseFxp to
 * applyProgram.
 */
#include "tools/zentra-host/ProgramOptions.h"

#include "tools/zentra-host/Arguments.h"
#include "tools/zentra-host/FxpFile.h"
#include "tools/zentra-host/PlainValue.h"
#include "tools/zentra-host/PresetTransfer.h"

#include <optional>

namespace ZentraHost {

namespace {

// 64 shifted left by 20 is 67108864 bytes, the limit passed on when a preset is read.
constexpr std::size_t kMaxPresetBytes = std::size_t{64} << 20;

// The parameter's index by exact name, else by its number; -1 when neither fits.
int32_t resolveParameter(LoadedPlugin& plugin, const std::string& parameter)
{
    // The name is tried first, so a parameter that is called "3" wins over the one at index 3.
    const int32_t byName = plugin.findParameter(parameter);
    if (byName >= 0)
        return byName;
    const std::optional<long long> index = parseInteger(parameter);
    // The range is checked on the long long, before the cast could cut a large number down to a
    // valid-looking index.
    if (index && *index >= 0 && *index < plugin.effect()->numParams)
        return static_cast<int32_t>(*index);
    return -1;
}

} // namespace

bool parseParameterSetting(const std::string& option, const std::string& text, ParameterSetting& setting,
                           std::string& error)
{
    // Splitting at the last '=' lets a name contain one: "A=B=0.5" gives the name "A=B" and the
    // value 0.5. A text that starts with its sole '=' has no name and is rejected.
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        error = option + " needs NAME=VALUE, got '" + text + "'";
        return false;
    }
    const bool plain = option == "--set-plain";
    const std::string valueText = text.substr(equals + 1);
    const std::optional<double> value = plain ? parsePlainText(valueText) : parseNumber(valueText);
    if (!value || (!plain && (*value < 0.0 || *value > 1.0))) {
        error = option + " value must be " + (plain ? "a number" : "a number from 0 to 1") + ", got '"
                + text.substr(equals + 1) + "'";
        return false;
    }
    setting = {text.substr(0, equals), *value, plain};
    return true;
}

bool applyParameterSettings(LoadedPlugin& plugin, const std::vector<ParameterSetting>& settings, std::string& error)
{
    // When a parameter is given twice, the later value stands. Settings made before a failing one
    // are not undone.
    for (const ParameterSetting& setting : settings) {
        const int32_t index = resolveParameter(plugin, setting.parameter);
        if (index < 0) {
            error = "the plug-in has no parameter '" + setting.parameter + "'";
            return false;
        }
        if (!setting.plain) {
            plugin.setParameter(index, static_cast<float>(setting.value));
            continue;
        }
        if (!setPlainValue(plugin, index, setting.value, error)) {
            error = "cannot set '" + setting.parameter + "' to a plain value: " + error;
            return false;
        }
    }
    return true;
}

bool loadPresetFile(LoadedPlugin& plugin, const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    FxpProgram program;
    if (!readFileBytes(path, kMaxPresetBytes, bytes, error))
        return false;
    if (!parseFxp(bytes, program, error) || !applyProgram(plugin, program, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace ZentraHost
