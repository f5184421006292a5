#pragma once

#include "hosts/vst2/sdk/AEffect.h"
#include "tools/zentra-host/HostContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZentraHost {

// A shared library opened with dlopen, closed with the object.
class PluginModule {
public:
    // Null with error set when the library cannot be opened.
    static std::unique_ptr<PluginModule> open(const std::string& path, std::string& error);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    void* symbol(const char* name) const noexcept;
    // VSTPluginMain, or the older "main"; null when the library has neither.
    VstPluginMainProc entry() const noexcept;

private:
    explicit PluginModule(void* handle) noexcept : handle_(handle) {}
    void* handle_;
};

struct ParameterInfo {
    int32_t index;
    std::string name;
    std::string display;
    std::string label;
};

struct PluginInfo {
    std::string name;
    std::string vendor;
    std::string product;
    int32_t vendorVersion;
    int32_t version;
    int32_t uniqueId;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t latency;
    bool hasEditor;
    bool programsAreChunks;
    std::vector<ParameterInfo> parameters;
    std::vector<std::string> programs;
};

// One plug-in as the runner drives it: loaded through its entry with our host callback,
// opened, and closed (effClose, then dlclose) on destruction. Nothing the plug-in writes
// into a text buffer is trusted: buffers are large, zeroed, cut and made printable.
class LoadedPlugin {
public:
    static constexpr int32_t kMaxChannels = 256;
    static constexpr int32_t kMaxParameters = 100000;
    static constexpr int32_t kMaxPrograms = 100000;

    static std::unique_ptr<LoadedPlugin> load(const std::string& path, std::string& error);
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    AEffect* effect() noexcept { return effect_; }
    HostContext& host() noexcept { return *host_; }
    const PluginModule& module() const noexcept { return *module_; }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    // A text answer of the plug-in, made printable.
    std::string text(int32_t opcode, int32_t index = 0, intptr_t value = 0);

    PluginInfo info();
    std::string parameterName(int32_t index);
    // Index of the parameter with exactly this name, else -1.
    int32_t findParameter(const std::string& name);
    void setParameter(int32_t index, float value);
    float getParameter(int32_t index);

    // Sample rate, block size and resume, as a host does before the first block.
    void start(double sampleRate, int32_t blockSize);
    void stop();
    bool isRunning() const noexcept { return running_; }

private:
    LoadedPlugin(std::unique_ptr<PluginModule> module, std::unique_ptr<HostContext> host,
                 AEffect* effect) noexcept;

    std::unique_ptr<PluginModule> module_;
    std::unique_ptr<HostContext> host_;
    AEffect* effect_;
    bool running_ = false;
};

// Makes text from a plug-in safe to print: control bytes become '?', and trailing blanks go.
std::string printableText(const char* text, std::size_t maxLength);

// 'Qkrw' for a printable code, else the number in hex.
std::string fourCCText(int32_t code);

} // namespace ZentraHost
