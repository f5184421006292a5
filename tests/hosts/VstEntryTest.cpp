/*
 * Tests how a plug-in library is entered and loaded. VstEntryTest opens the library and calls its
 * entry function directly, with ScriptedHost as the host, once for each exported symbol name. The
 * remaining tests go through LoadedPlugin and check what it accepts and how it explains a refusal.
 */
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"
#include "tests/support/TempDir.h"

#include "hosts/vst2/sdk/VstOpcodes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ZentraHost::LoadedPlugin;
using ZentraHost::PluginModule;

// A host callback whose version answer a test chooses; it counts every request.
struct ScriptedHost {
    // Static because the callback is a plain function pointer with no place for an object. The
    // values outlast a test, so SetUp resets the count and each entry test sets its own version.
    static inline intptr_t version = 2400;
    static inline int requests = 0;

    static intptr_t callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        ++requests;
        return opcode == audioMasterVersion ? version : 0;
    }
};

class VstEntryTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string error;
        module_ = PluginModule::open(hosttest::kGainPlugin, error);
        ASSERT_TRUE(module_) << error;
        ScriptedHost::requests = 0;
    }

    // The address lies inside the library, so it may be used only while module_ is open.
    VstPluginMainProc entry() const { return reinterpret_cast<VstPluginMainProc>(module_->symbol(GetParam())); }

private:
    std::unique_ptr<PluginModule> module_;
};

TEST_P(VstEntryTest, HostVersionZeroCreatesNothing)
{
    ScriptedHost::version = 0;
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()(ScriptedHost::callback), nullptr);
    // Exactly one request: after the version answer of 0 the plug-in must stop asking and return
    // null.
    EXPECT_EQ(ScriptedHost::requests, 1);
}

TEST_P(VstEntryTest, GivesTheEffectRecord)
{
    ScriptedHost::version = 2400;
    AEffect* effect = entry()(ScriptedHost::callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, TestGain::kUniqueId);
    EXPECT_EQ(effect->numParams, TestGain::kNumParams);
    EXPECT_EQ(effect->initialDelay, TestGain::kLatency);
    // No LoadedPlugin owns this record, so the test closes the effect itself, while the library is
    // still loaded.
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
}

INSTANTIATE_TEST_SUITE_P(BothSymbols, VstEntryTest, ::testing::Values("VSTPluginMain", "main"));

TEST(VstLoading, LibraryWithOnlyMainLoads)
{
    std::string error;
    auto plugin = LoadedPlugin::load(hosttest::kLegacyPlugin, error);
    ASSERT_TRUE(plugin) << error;
    EXPECT_EQ(plugin->info().name, "ZX Test Gain");
}

TEST(VstLoading, RefusalsSayWhy)
{
    zxtest::TempDir dir;
    const std::string notALibrary = dir.str() + "/not-a-plugin.so";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(notALibrary) << "plain text";
    // The messages keep two failures apart: a file that cannot be loaded as a library, and a
    // library that loads but yields no running plug-in.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {hosttest::kNullPlugin, "did not start"},
        {dir.str() + "/missing.so", "cannot load"},
        {notALibrary, "cannot load"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadedPlugin::load(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(VstLoading, IoChangedIsHeldBackUntilTheHostHasTheRecord)
{
    std::string error;
    auto plugin = LoadedPlugin::load(hosttest::kGainPlugin, error);
    ASSERT_TRUE(plugin) << error;
    EXPECT_EQ(plugin->host().ioChangedCount(), 0);
    EXPECT_EQ(plugin->dispatch(effVendorSpecific, TestGain::kIoChangedRequest), 1);
    // The same counter moves on a request made after loading, so the 0 above was not just a
    // message that never arrives.
    EXPECT_EQ(plugin->host().ioChangedCount(), 1);
}

} // namespace
