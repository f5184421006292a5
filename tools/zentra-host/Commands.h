#pragma once

#include "tools/zentra-host/PluginLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace ZentraHost {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1, // a file, the plug-in or a preset failed
    kExitUsage = 2, // bad arguments, or no display for the editor
};

// Each takes the arguments after the command word and answers the exit code; messages go
// to standard error prefixed with "zentra-host: ".
int runInfo(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runEdit(const std::vector<std::string>& args);

void printError(const std::string& message);

// Loads the one plug-in a command takes; null after printing why, with exitCode set.
std::unique_ptr<LoadedPlugin> loadOnlyArgument(const std::vector<std::string>& args, const char* command,
                                               int& exitCode);

} // namespace ZentraHost
