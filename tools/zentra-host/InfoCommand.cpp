#include "tools/zentra-host/Commands.h"

#include <cstdio>

namespace ZentraHost {

namespace {

void printInfo(const PluginInfo& info)
{
    std::printf("name: %s\n", info.name.c_str());
    std::printf("vendor: %s\n", info.vendor.c_str());
    std::printf("product: %s\n", info.product.c_str());
    std::printf("vendor version: %d\n", info.vendorVersion);
    std::printf("version: %d\n", info.version);
    std::printf("unique id: %s (%d)\n", fourCCText(info.uniqueId).c_str(), info.uniqueId);
    std::printf("inputs: %d\n", info.numInputs);
    std::printf("outputs: %d\n", info.numOutputs);
    std::printf("latency: %d\n", info.latency);
    std::printf("editor: %s\n", info.hasEditor ? "yes" : "no");
    std::printf("programs: %zu\n", info.programs.size());
    for (std::size_t i = 0; i < info.programs.size(); ++i)
        std::printf("  program %zu: %s\n", i, info.programs[i].c_str());
    std::printf("parameters: %zu\n", info.parameters.size());
    for (const ParameterInfo& parameter : info.parameters)
        std::printf("  %d: %s = %s%s%s\n", parameter.index, parameter.name.c_str(), parameter.display.c_str(),
                    parameter.label.empty() ? "" : " ", parameter.label.c_str());
}

} // namespace

void printError(const std::string& message)
{
    std::fprintf(stderr, "zentra-host: %s\n", message.c_str());
}

std::unique_ptr<LoadedPlugin> loadOnlyArgument(const std::vector<std::string>& args, const char* command,
                                               int& exitCode)
{
    if (args.size() != 1) {
        printError(std::string(command) + " takes one argument, the plug-in");
        exitCode = kExitUsage;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::load(args[0], error);
    if (!plugin) {
        printError(error);
        exitCode = kExitFailure;
    }
    return plugin;
}

int runInfo(const std::vector<std::string>& args)
{
    int exitCode = kExitOk;
    std::unique_ptr<LoadedPlugin> plugin = loadOnlyArgument(args, "info", exitCode);
    if (plugin)
        printInfo(plugin->info());
    return exitCode;
}

} // namespace ZentraHost
