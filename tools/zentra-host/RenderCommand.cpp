#include "tools/zentra-host/BlockRenderer.h"
#include "tools/zentra-host/Commands.h"
#include "tools/zentra-host/FxpFile.h"
#include "tools/zentra-host/PlainValue.h"
#include "tools/zentra-host/PresetTransfer.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace ZentraHost {

namespace {

constexpr int32_t kDefaultBlock = 512;
constexpr int32_t kMaxBlock = 1 << 16;
constexpr double kMinRate = 1000.0;
constexpr double kMaxRate = 768000.0;
constexpr std::size_t kMaxPresetBytes = std::size_t{64} << 20;

struct ParameterSetting {
    std::string parameter;
    double value;
    bool plain; // the value as the display shows it, not normalised
};

struct RenderOptions {
    std::string plugin;
    std::string input;
    std::string output;
    int32_t block = kDefaultBlock;
    std::optional<double> rate;
    std::vector<ParameterSetting> settings;
    std::string fxp;
    std::string saveFxp;
};

std::optional<long long> parseInteger(const std::string& text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool validRate(double rate) noexcept
{
    return rate >= kMinRate && rate <= kMaxRate;
}

bool parseSetting(const std::string& option, const std::string& text, ParameterSetting& setting,
                  std::string& error)
{
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        error = option + " needs NAME=VALUE, got '" + text + "'";
        return false;
    }
    const bool plain = option == "--set-plain";
    const std::optional<double> value = parseNumber(text.substr(equals + 1));
    if (!value || (!plain && (*value < 0.0 || *value > 1.0))) {
        error = option + " value must be " + (plain ? "a number" : "a number from 0 to 1") + ", got '"
                + text.substr(equals + 1) + "'";
        return false;
    }
    setting = {text.substr(0, equals), *value, plain};
    return true;
}

bool parseOption(const std::string& name, const std::string& value, RenderOptions& options, std::string& error)
{
    if (name == "--block") {
        const std::optional<long long> block = parseInteger(value);
        if (!block || *block < 1 || *block > kMaxBlock) {
            error = "--block must be a whole number from 1 to " + std::to_string(kMaxBlock);
            return false;
        }
        options.block = static_cast<int32_t>(*block);
        return true;
    }
    if (name == "--rate") {
        const std::optional<double> rate = parseNumber(value);
        if (!rate || !validRate(*rate)) {
            error = "--rate must be a sample rate from 1000 to 768000";
            return false;
        }
        options.rate = *rate;
        return true;
    }
    if (name == "--set" || name == "--set-plain") {
        ParameterSetting setting;
        if (!parseSetting(name, value, setting, error))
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

bool parseRenderArgs(const std::vector<std::string>& args, RenderOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            positional.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + args[i] + "' needs a value";
            return false;
        }
        if (!parseOption(args[i], args[i + 1], options, error))
            return false;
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

// The parameter's index by exact name, else by its number; -1 when neither fits.
int32_t resolveParameter(LoadedPlugin& plugin, const std::string& parameter)
{
    const int32_t byName = plugin.findParameter(parameter);
    if (byName >= 0)
        return byName;
    const std::optional<long long> index = parseInteger(parameter);
    if (index && *index >= 0 && *index < plugin.effect()->numParams)
        return static_cast<int32_t>(*index);
    return -1;
}

bool applySettings(LoadedPlugin& plugin, const RenderOptions& options, std::string& error)
{
    for (const ParameterSetting& setting : options.settings) {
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

bool loadPreset(LoadedPlugin& plugin, const std::string& path, std::string& error)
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

bool savePreset(LoadedPlugin& plugin, const std::string& path, std::string& error)
{
    FxpProgram program;
    if (!captureProgram(plugin, program, error))
        return false;
    return writeFileBytes(path, writeFxp(program), error);
}

RenderProgress terminalProgress()
{
    if (!isatty(STDERR_FILENO))
        return {};
    return [](int64_t done, int64_t total) {
        constexpr int kWidth = 40;
        const int filled = total > 0 ? static_cast<int>(done * kWidth / total) : kWidth;
        std::fprintf(stderr, "\rrendering [%-*.*s] %3d%%", kWidth, filled,
                     "########################################", filled * 100 / kWidth);
        if (done >= total)
            std::fputc('\n', stderr);
    };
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
    if (!options.fxp.empty() && !loadPreset(*plugin, options.fxp, error)) {
        printError(error);
        return kExitFailure;
    }
    // Displays may depend on the rate (a cut-off up to Nyquist), so plain values are read
    // with the render's rate and block already known.
    plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    plugin->dispatch(effSetBlockSize, 0, options.block);
    if (!applySettings(*plugin, options, error)) {
        printError(error);
        return kExitUsage;
    }
    plugin->start(sampleRate, options.block);
    AudioData output;
    if (!renderThrough(*plugin, input, options.block, output, error, terminalProgress())
        || !writeAudioFile(options.output, output, error)
        || (!options.saveFxp.empty() && !savePreset(*plugin, options.saveFxp, error))) {
        printError(error);
        return kExitFailure;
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
