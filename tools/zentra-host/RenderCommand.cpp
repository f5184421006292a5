/*
 * Carries out the render command: arguments become RenderOptions, the input file is read, the
 * plug-in is loaded and set up, and the audio is run through it and written out. Preset, rate and
 * block size, parameter settings and start follow in that order, because later steps build on
 * earlier ones. Errors are printed here and turned into an exit code, while the helpers just fill
 * an error string.
 */
#include "tools/zentra-host/Arguments.h"
#include "tools/zentra-host/BlockRenderer.h"
#include "tools/zentra-host/Commands.h"
#include "tools/zentra-host/FxpFile.h"
#include "tools/zentra-host/PresetTransfer.h"
#include "tools/zentra-host/ProgramOptions.h"
#include "tools/zentra-host/RenderSummary.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace ZentraHost {

namespace {

// Shorter renders finish before a bar would tell anything.
constexpr double kProgressAfterSeconds = 5.0;

// The parsed command line. An unset rate means the input file's own rate, and an empty fxp or
// saveFxp means that step is skipped.
struct RenderOptions {
    std::string plugin;
    std::string input;
    std::string output;
    int32_t block = kDefaultBlock;
    std::optional<double> rate;
    std::vector<ParameterSetting> settings;
    std::string fxp;
    std::string saveFxp;
    bool quiet = false;
    bool align = false;
};

// Handles the options that take a value. A repeated option replaces the earlier value, except
// --set and --set-plain, which add to one shared list and so keep their order relative to each
// other.
bool parseOption(const std::string& name, const std::string& value, RenderOptions& options, std::string& error)
{
    if (name == "--block") {
        const std::optional<int32_t> block = parseBlockOption(value, error);
        if (block)
            options.block = *block;
        return block.has_value();
    }
    if (name == "--rate") {
        options.rate = parseRateOption(value, error);
        return options.rate.has_value();
    }
    if (name == "--set" || name == "--set-plain") {
        ParameterSetting setting;
        if (!parseParameterSetting(name, value, setting, error))
            return false;
        options.settings.push_back(setting);
        return true;
    }
    if (name == "--fxp" || name == "--save-fxp") {
        (name == "--fxp" ? options.fxp : options.saveFxp) = value;
        return true;
    }
    error = "unknown option '" + name + "'";
    return false;
}

// Options without a value; false when the name is none of them.
bool parseFlag(const std::string& name, RenderOptions& options)
{
    if (name == "--quiet") {
        options.quiet = true;
        return true;
    }
    if (name == "--align") {
        options.align = true;
        return true;
    }
    return false;
}

bool parseRenderArgs(const std::vector<std::string>& args, RenderOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Anything that does not begin with two dashes is positional, so the three paths may stand
        // before, between or after the options.
        if (args[i].rfind("--", 0) != 0) {
            positional.push_back(args[i]);
            continue;
        }
        // Flags are tried first; otherwise --quiet would swallow the next argument as its value.
        if (parseFlag(args[i], options))
            continue;
        if (i + 1 >= args.size()) {
            error = "option '" + args[i] + "' needs a value";
            return false;
        }
        if (!parseOption(args[i], args[i + 1], options, error))
            return false;
        // Steps over the value just used. It is taken as it stands, even if it begins with "--".
        ++i;
    }
    if (positional.size() != 3) {
        error = "render takes the plug-in, the input file and the output file";
        return false;
    }
    options.plugin = positional[0];
    options.input = positional[1];
    options.output = positional[2];
    return true;
}

// Captures the plug-in's state as it is at the call; render calls this after the audio has run, so
// the preset includes the --fxp and --set changes.
bool savePreset(LoadedPlugin& plugin, const std::string& path, std::string& error)
{
    FxpProgram program;
    if (!captureProgram(plugin, program, error))
        return false;
    return writeFileBytes(path, writeFxp(program), error);
}

// The bar only on a terminal and only for inputs long enough to wait for.
RenderProgress progressFor(const RenderOptions& options, const AudioData& input, double sampleRate)
{
    // The length is that of the audio at the render's rate, not the expected waiting time. For
    // example, 240000 frames at 48000 Hz are exactly 5 seconds and get no bar.
    const double seconds = static_cast<double>(input.numFrames()) / sampleRate;
    if (options.quiet || seconds <= kProgressAfterSeconds || !isatty(STDERR_FILENO))
        return {};
    return progressBar();
}

int render(const RenderOptions& options)
{
    std::string error;
    AudioData input;
    if (!readAudioFile(options.input, input, error)) {
        printError(error);
        return kExitFailure;
    }
    const double sampleRate = options.rate.value_or(input.sampleRate);
    // Only the file's own rate is checked here, since parseRateOption has already handled one
    // given with --rate.
    if (!options.rate && !validRate(sampleRate)) {
        printError(options.input + ": its sample rate " + std::to_string(input.sampleRate)
                   + " is outside 1000 to 768000; give --rate");
        return kExitFailure;
    }
    std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::load(options.plugin, error);
    if (!plugin) {
        printError(error);
        return kExitFailure;
    }
    // State goes in while the plug-in is still suspended, as hosts do on loading a song.
    if (!options.fxp.empty() && !loadPresetFile(*plugin, options.fxp, error)) {
        printError(error);
        return kExitFailure;
    }
    // Displays may depend on the rate (a cut-off up to Nyquist), so plain values are read
    // with the render's rate and block already known.
    plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    plugin->dispatch(effSetBlockSize, 0, options.block);
    // Applied after the preset, so a --set value overrides what the preset stored for that
    // parameter. A failure here counts as a usage error, unlike the file and plug-in failures
    // around it.
    if (!applyParameterSettings(*plugin, options.settings, error)) {
        printError(error);
        return kExitUsage;
    }
    plugin->start(sampleRate, options.block);
    // The latency the plug-in reports once running is what a host would compensate.
    const int32_t latency = plugin->effect()->initialDelay;
    AudioData output;
    const auto started = std::chrono::steady_clock::now();
    // With --align the reported latency is passed on to be dropped from the output; without it 0
    // is passed and the delay stays in the file.
    if (!renderThrough(*plugin, input, options.block, output, error, progressFor(options, input, sampleRate),
                       options.align ? latency : 0)) {
        printError(error);
        return kExitFailure;
    }
    // Taken before any file is written, so the real-time factor covers the rendering without disk
    // time.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // The audio is written first: if that fails, no preset is saved, and if just the preset fails,
    // the audio file is already there.
    if (!writeAudioFile(options.output, output, error)
        || (!options.saveFxp.empty() && !savePreset(*plugin, options.saveFxp, error))) {
        printError(error);
        return kExitFailure;
    }
    if (!options.quiet) {
        const RenderSummary summary{input.numFrames(), sampleRate, latency, options.align, peakOf(input),
                                    peakOf(output), elapsed.count()};
        std::printf("%s\n", summaryLine(summary).c_str());
    }
    return kExitOk;
}

} // namespace

int runRender(const std::vector<std::string>& args)
{
    RenderOptions options;
    std::string error;
    if (!parseRenderArgs(args, options, error)) {
        printError(error);
        return kExitUsage;
    }
    return render(options);
}

} // namespace ZentraHost
