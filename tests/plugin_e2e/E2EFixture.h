/*
 * Shared base of the plug-in tests. OpenedLibrary loads a library and starts effects against the
 * scripted host, PluginTest supplies that host, and the free functions wrap the raw AEffect calls.
 * An effect belongs to the OpenedLibrary that started it and must not be used after that object
 * ends.
 */
#pragma once

#include "hosts/vst2/sdk/AEffect.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tests/hosts_adapter/ScriptedHost.h"
#include "tests/support/TempDir.h"
#include "tools/zentra-host/PluginLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The four paths are macros that the build has to define.
inline const std::string kPlugin = ZX_PLUGIN_PATH;
inline const std::string kProbePlugin = ZX_PROBE_PLUGIN_PATH;
inline const std::string kZentraHost = ZX_ZENTRA_HOST;
inline const std::string kFactoryPreset = ZX_FACTORY_PRESET;

constexpr int32_t kZentraId = vstFourCC('Q', 'k', 'r', 'w');
constexpr int32_t kNumParameters = 49;

// One plug-in library opened with dlopen, and the effects its entry gave our scripted
// host; every effect is closed before the library goes.
class OpenedLibrary {
public:
    explicit OpenedLibrary(const std::string& path)
    {
        std::string error;
        module_ = ZentraHost::PluginModule::open(path, error);
        // A failed load is recorded but does not stop the test. module_ stays null, so symbol and
        // start answer null and the caller has to check.
        EXPECT_TRUE(module_) << error;
    }
    ~OpenedLibrary()
    {
        // Runs before the members are destroyed, so effClose still finds the library's code
        // loaded. Tests must not close these effects themselves, or they would be closed twice.
        for (AEffect* effect : effects_)
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;

    template <typename Proc>
    Proc symbol(const char* name) const
    {
        // The cast is unchecked: Proc must match the real signature of the exported function.
        return module_ ? reinterpret_cast<Proc>(module_->symbol(name)) : nullptr;
    }

    // The effect an entry answers; null stays null.
    AEffect* start(const char* entryName = "VSTPluginMain")
    {
        auto entry = symbol<VstPluginMainProc>(entryName);
        if (!entry)
            return nullptr;
        AEffect* effect = entry(adaptertest::ScriptedHost::callback);
        if (effect) {
            // Opened here, so the caller gets an effect that has already handled effOpen, and
            // recorded for closing.
            effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
            effects_.push_back(effect);
        }
        return effect;
    }

private:
    std::unique_ptr<ZentraHost::PluginModule> module_;
    std::vector<AEffect*> effects_;
};

inline intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                         float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

inline std::string textOf(AEffect* effect, int32_t opcode, int32_t index = 0)
{
    // Zeroed, so an opcode that writes nothing gives an empty string; the forced zero below ends a
    // text that fills the whole buffer.
    char buffer[512] = {};
    dispatch(effect, opcode, index, 0, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

inline std::vector<float> allParameters(AEffect* effect)
{
    std::vector<float> values;
    // Relies on the effect's own parameter count, not on kNumParameters.
    for (int32_t i = 0; i < effect->numParams; ++i)
        values.push_back(effect->getParameter(effect, i));
    return values;
}

// Runs frames of a stereo ramp through processReplacing; answers the left output.
inline std::vector<float> processRamp(AEffect* effect, int32_t frames)
{
    std::vector<float> left(frames), right(frames), outLeft(frames), outRight(frames);
    for (int32_t i = 0; i < frames; ++i) {
        // The ramp climbs from 0 to 0.499 and starts over every 500 frames. Each call begins at 0
        // again, and the right channel is the left one negated.
        left[i] = 0.001f * static_cast<float>(i % 500);
        right[i] = -left[i];
    }
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processReplacing(effect, inputs, outputs, frames);
    return outLeft;
}

// The members exist before the test body runs and outlive its locals, so an OpenedLibrary in a
// test closes its effects while the host is still there.
class PluginTest : public ::testing::Test {
protected:
    zxtest::IsolatedHome home;
    adaptertest::ScriptedHost host;
};

} // namespace e2e
