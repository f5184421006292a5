/*
 * Loads a VST 2.4 plug-in, checks the record it returns, and drives it through its dispatcher
 * until it is closed. load opens the library, runs the entry point with a loading context set,
 * validates the record, stores the host context in it and only then sends effOpen. After that
 * start and stop bracket processing, while text and info query the plug-in through dispatch.
 * Destruction runs the other way: stop, effClose, then release of the host context and lastly of
 * the library.
 */
#include "tools/zentra-host/PluginLoader.h"

#include "hosts/vst2/sdk/VstOpcodes.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>

namespace ZentraHost {

namespace {

// Far more than any published text limit, so a plug-in that overruns its limit still
// stays inside the buffer.
constexpr std::size_t kTextBufferSize = 512;
// Longer answers are cut here, well inside the buffer.
constexpr std::size_t kMaxTextLength = 255;

bool plausibleCount(int32_t count, int32_t maximum) noexcept
{
    return count >= 0 && count <= maximum;
}

// Returns an empty string when the record is usable. The magic number comes first, since the other
// fields mean nothing without it. The bounds matter because info() loops over these counts.
std::string checkRecord(const AEffect* effect)
{
    if (effect->magic != kEffectMagic)
        return "the plug-in's effect record has no valid magic number";
    if (!effect->dispatcher)
        return "the plug-in's effect record has no dispatcher";
    if (!plausibleCount(effect->numInputs, LoadedPlugin::kMaxChannels)
        || !plausibleCount(effect->numOutputs, LoadedPlugin::kMaxChannels))
        return "the plug-in announces an implausible number of channels";
    if (!plausibleCount(effect->numParams, LoadedPlugin::kMaxParameters)
        || !plausibleCount(effect->numPrograms, LoadedPlugin::kMaxPrograms))
        return "the plug-in announces an implausible number of parameters or programs";
    return {};
}

} // namespace

std::unique_ptr<PluginModule> PluginModule::open(const std::string& path, std::string& error)
{
    // RTLD_NOW resolves the library's functions at once, so a missing one fails here with a
    // message, not in a later call. RTLD_LOCAL keeps its symbols from being used by libraries
    // loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror also clears it, so the text is fetched once and kept.
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<PluginModule>(new PluginModule(handle));
}

PluginModule::~PluginModule()
{
    dlclose(handle_);
}

void* PluginModule::symbol(const char* name) const noexcept
{
    return dlsym(handle_, name);
}

VstPluginMainProc PluginModule::entry() const noexcept
{
    void* found = symbol("VSTPluginMain");
    if (!found)
        found = symbol("main");
    return reinterpret_cast<VstPluginMainProc>(found);
}

std::unique_ptr<LoadedPlugin> LoadedPlugin::load(const std::string& path, std::string& error)
{
    std::unique_ptr<PluginModule> module = PluginModule::open(path, error);
    if (!module)
        return nullptr;
    VstPluginMainProc entry = module->entry();
    if (!entry) {
        error = path + " is not a VST 2.4 plug-in (no VSTPluginMain or main)";
        return nullptr;
    }
    // Held on the heap so that its address, soon stored in the effect record, stays the same when
    // ownership moves into the LoadedPlugin.
    auto host = std::make_unique<HostContext>();
    // The entry point may call the host before its record exists, so this thread's context must be
    // in place first. It is reset straight afterwards, so later calls are answered through resvd1.
    setLoadingContext(host.get());
    AEffect* effect = entry(hostCallback);
    setLoadingContext(nullptr);
    if (!effect) {
        error = path + ": the plug-in did not start (its entry answered no effect)";
        return nullptr;
    }
    if (std::string problem = checkRecord(effect); !problem.empty()) {
        // A record we cannot trust is not closed through it; unloading is all we can do.
        error = path + ": " + problem;
        return nullptr;
    }
    // Has to come before effOpen: the loading context is already null, and requests made while
    // opening find their host only through this field.
    effect->resvd1 = reinterpret_cast<intptr_t>(host.get());
    std::unique_ptr<LoadedPlugin> plugin(new LoadedPlugin(std::move(module), std::move(host), effect));
    plugin->dispatch(effOpen);
    return plugin;
}

// Members are destroyed in reverse order of declaration, so the library in module_ goes last,
// after the host context.
LoadedPlugin::LoadedPlugin(std::unique_ptr<PluginModule> module, std::unique_ptr<HostContext> host,
                           AEffect* effect) noexcept
    : module_(std::move(module)), host_(std::move(host)), effect_(effect)
{
}

LoadedPlugin::~LoadedPlugin()
{
    // A running plug-in is suspended before it is closed. Both dispatches need the library loaded,
    // which holds because members are destroyed only after this body.
    stop();
    dispatch(effClose);
    effect_ = nullptr;
}

intptr_t LoadedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (!effect_)
        return 0;
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string LoadedPlugin::text(int32_t opcode, int32_t index, intptr_t value)
{
    std::array<char, kTextBufferSize> buffer{};
    dispatch(opcode, index, value, buffer.data());
    // Ends the text even if the plug-in filled the whole buffer. A plug-in that writes nothing
    // leaves the zeroes, which read as an empty string.
    buffer.back() = '\0';
    return printableText(buffer.data(), kMaxTextLength);
}

PluginInfo LoadedPlugin::info()
{
    PluginInfo info{};
    info.name = text(effGetEffectName);
    info.vendor = text(effGetVendorString);
    info.product = text(effGetProductString);
    info.vendorVersion = static_cast<int32_t>(dispatch(effGetVendorVersion));
    info.version = effect_->version;
    info.uniqueId = effect_->uniqueID;
    info.numInputs = effect_->numInputs;
    info.numOutputs = effect_->numOutputs;
    // Read from the record at the time of the call, so a latency the plug-in updated in start() is
    // the one reported.
    info.latency = effect_->initialDelay;
    info.hasEditor = (effect_->flags & effFlagsHasEditor) != 0;
    info.programsAreChunks = (effect_->flags & effFlagsProgramChunks) != 0;
    for (int32_t i = 0; i < effect_->numParams; ++i)
        info.parameters.push_back({i, text(effGetParamName, i), text(effGetParamDisplay, i),
                                   text(effGetParamLabel, i)});
    for (int32_t i = 0; i < effect_->numPrograms; ++i)
        info.programs.push_back(text(effGetProgramNameIndexed, i, -1));
    return info;
}

std::string LoadedPlugin::parameterName(int32_t index)
{
    return text(effGetParamName, index);
}

// With duplicate names the lowest index wins. The comparison uses the printable form, so a name
// with a control byte matches only when written with '?' in its place.
int32_t LoadedPlugin::findParameter(const std::string& name)
{
    for (int32_t i = 0; i < effect_->numParams; ++i) {
        if (parameterName(i) == name)
            return i;
    }
    return -1;
}

void LoadedPlugin::setParameter(int32_t index, float value)
{
    // checkRecord demands only the dispatcher, so this pointer and getParameter are tested where
    // they are used.
    if (effect_->setParameter)
        effect_->setParameter(effect_, index, value);
}

float LoadedPlugin::getParameter(int32_t index)
{
    return effect_->getParameter ? effect_->getParameter(effect_, index) : 0.0f;
}

// Stops first, so the rate and block size never change while the plug-in runs. The host context is
// updated before the dispatches, so a plug-in that asks for the rate, block size or time during
// them gets the new values. The rate travels in opt and the block size in value.
void LoadedPlugin::start(double sampleRate, int32_t blockSize)
{
    stop();
    host_->setSampleRate(sampleRate);
    host_->setBlockSize(blockSize);
    host_->rewind();
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    running_ = true;
}

// Undoes start in reverse order. It does nothing when not running, so start and the destructor can
// call it unconditionally.
void LoadedPlugin::stop()
{
    if (!running_)
        return;
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    running_ = false;
}

std::string printableText(const char* text, std::size_t maxLength)
{
    std::string result;
    for (std::size_t i = 0; text && i < maxLength && text[i] != '\0'; ++i) {
        // As unsigned, bytes from 0x80 up are not mistaken for control bytes and pass unchanged,
        // which keeps UTF-8 text. "A", tab, "B" and two blanks come out as "A?B".
        const auto byte = static_cast<unsigned char>(text[i]);
        result.push_back(byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte));
    }
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

std::string fourCCText(int32_t code)
{
    std::string text;
    // Takes the highest byte first: 0x516B7277 gives 'Q', 'k', 'r', 'w'. One byte outside
    // printable ASCII drops the text gathered so far and returns the whole code in hex, so 1
    // becomes "0x00000001".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(static_cast<uint32_t>(code) >> shift);
        if (byte < 0x20 || byte > 0x7E) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(code));
            return hex;
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

} // namespace ZentraHost
