/*
 * Gives the host tests the paths of the built test plug-ins and the runner, which the build passes
 * in as macros, and a fixture that loads the gain plug-in.
 */
#pragma once

#include "tools/zentra-host/PluginLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hosttest {

inline const std::string kGainPlugin = ZX_TEST_GAIN_PLUGIN;
inline const std::string kLegacyPlugin = ZX_TEST_LEGACY_PLUGIN;
inline const std::string kNullPlugin = ZX_TEST_NULL_PLUGIN;
inline const std::string kZentraHost = ZX_ZENTRA_HOST;

// The test gain plug-in, loaded through the runner's loader.
class GainPluginTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so parameters start at their defaults. If
    // loading fails, the test body is skipped and plugin() never dereferences a null pointer.
    void SetUp() override
    {
        std::string error;
        plugin_ = ZentraHost::LoadedPlugin::load(kGainPlugin, error);
        ASSERT_TRUE(plugin_) << error;
    }

    ZentraHost::LoadedPlugin& plugin() { return *plugin_; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return plugin_->dispatch(opcode, index, value, ptr, opt);
    }

private:
    std::unique_ptr<ZentraHost::LoadedPlugin> plugin_;
};

} // namespace hosttest
