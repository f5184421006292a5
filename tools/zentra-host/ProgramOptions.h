#pragma once

#include "tools/zentra-host/PluginLoader.h"

#include <string>
#include <vector>

namespace ZentraHost {

// A --set or --set-plain option: a parameter's name or index and its value.
struct ParameterSetting {
    std::string parameter;
    double value = 0.0;
    bool plain = false; // the value as the display shows it, not normalised
};

// Reads "NAME=VALUE" of the option (--set takes 0 to 1, --set-plain any number).
bool parseParameterSetting(const std::string& option, const std::string& text, ParameterSetting& setting,
                           std::string& error);

// Sets each parameter in order; stops at the first that the plug-in lacks or refuses.
bool applyParameterSettings(LoadedPlugin& plugin, const std::vector<ParameterSetting>& settings, std::string& error);

// Hands the program of a .fxp file to the plug-in; a bad file changes nothing.
bool loadPresetFile(LoadedPlugin& plugin, const std::string& path, std::string& error);

} // namespace ZentraHost
