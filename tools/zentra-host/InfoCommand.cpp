/*
 * Prints a report about one plug-in, and holds two helpers for command code: printError and
 * loadOnlyArgument. runInfo parses its arguments, loads the plug-in, starts it if a rate or block
 * size was given, then prints what info() gathers. Bad arguments end with kExitUsage before
 * anything is loaded, and a failed load ends with kExitFailure.
 */
#include "tools/zentra-host/Arguments.h"
#include "tools/zentra-host/Commands.h"

#include <cstdio>
#include <optional>

namespace ZentraHost {

namespace {

// The plug-in, and the rate and block it is to run at when either is given.
struct InfoOptions {
    std::string plugin;
    // Left empty when the option is not given, which is how runInfo knows whether to start the
    // plug-in.
    std::optional<double> rate;
    std::optional<int32_t> block;
};

// Options may stand before or after the plug-in, and a repeated option keeps its last value. On
// failure options may be partly filled, so the caller must not use it.
bool parseInfoArgs(const std::vector<std::string>& args, InfoOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--rate" && args[i] != "--block") {
            // Searching from position 0 only makes this a prefix test. A word with a single dash,
            // such as "-x", counts as a positional argument.
            if (args[i].rfind("--", 0) == 0) {
                error = "unknown option '" + args[i] + "'";
                return false;
            }
            positional.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + args[i] + "' needs a value";
            return false;
        }
        // Steps onto the value, so the option's name is now at i - 1. The value is taken whatever
        // it looks like: in "--rate --block", "--block" goes to the rate parser.
        const std::string& value = args[++i];
        if (args[i - 1] == "--rate") {
            options.rate = parseRateOption(value, error);
            if (!options.rate)
                return false;
        } else {
            options.block = parseBlockOption(value, error);
            if (!options.block)
                return false;
        }
    }
    // Tested after the loop, so a bad option is reported ahead of a missing or extra plug-in.
    if (positional.size() != 1) {
        error = "info takes one argument, the plug-in";
        return false;
    }
    options.plugin = positional[0];
    return true;
}

// The rate and block lines appear only when set, so a plug-in that was not started is not shown
// with a made-up rate.
void printInfo(const PluginInfo& info, const std::optional<double>& rate, const std::optional<int32_t>& block)
{
    std::printf("name: %s\n", info.name.c_str());
    std::printf("vendor: %s\n", info.vendor.c_str());
    std::printf("product: %s\n", info.product.c_str());
    std::printf("vendor version: %d\n", info.vendorVersion);
    std::printf("version: %d\n", info.version);
    std::printf("unique id: %s (%d)\n", fourCCText(info.uniqueId).c_str(), info.uniqueId);
    std::printf("inputs: %d\n", info.numInputs);
    std::printf("outputs: %d\n", info.numOutputs);
    if (rate)
        std::printf("sample rate: %g\n", *rate);
    if (block)
        std::printf("block size: %d\n", *block);
    std::printf("latency: %d\n", info.latency);
    std::printf("editor: %s\n", info.hasEditor ? "yes" : "no");
    std::printf("programs: %zu\n", info.programs.size());
    for (std::size_t i = 0; i < info.programs.size(); ++i)
        std::printf("  program %zu: %s\n", i, info.programs[i].c_str());
    std::printf("parameters: %zu\n", info.parameters.size());
    // The blank before the label is printed only when there is a label: "  0: Gain = -6.0 dB", but
    // "  1: Mode = Soft" with nothing trailing.
    for (const ParameterInfo& parameter : info.parameters)
        std::printf("  %d: %s = %s%s%s\n", parameter.index, parameter.name.c_str(), parameter.display.c_str(),
                    parameter.label.empty() ? "" : " ", parameter.label.c_str());
}

} // namespace

// Goes to stderr, which keeps messages out of a report redirected from stdout.
void printError(const std::string& message)
{
    std::fprintf(stderr, "zentra-host: %s\n", message.c_str());
}

// exitCode is written only when null is returned, so callers should read it only then. It tells a
// wrong argument count from a failed load.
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
    InfoOptions options;
    std::string error;
    if (!parseInfoArgs(args, options, error)) {
        printError(error);
        return kExitUsage;
    }
    std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::load(options.plugin, error);
    if (!plugin) {
        printError(error);
        return kExitFailure;
    }
    // The latency may depend on the rate: it is read from the running plug-in.
    if (options.rate || options.block) {
        // Giving one option fills in the default for the other, because start needs both. With
        // only "--rate 48000" the report also shows the block size that was used.
        options.rate = options.rate.value_or(kDefaultRate);
        options.block = options.block.value_or(kDefaultBlock);
        plugin->start(*options.rate, *options.block);
    }
    // A started plug-in is still running while it is queried; its destructor stops and closes it
    // when this function returns.
    printInfo(plugin->info(), options.rate, options.block);
    return kExitOk;
}

} // namespace ZentraHost
