/*
 * Checks the embedded factory presets against the text files they correspond to, by loading them
 * into a real effect. The fixture opens the program's resource blob before a test and closes it
 * afterwards, and loadEntry carries one entry from the store through header checks into
 * setPresetChunk. One test walks the source tree and looks up an embedded entry for each text
 * file; another walks the store itself, so an entry that no longer loads is noticed from either
 * side. Both also demand a minimum count, because a loop over nothing would otherwise pass.
 */
#include "effect/PresetState.h"
#include "core/ByteOrder.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"
#include "tests/effect_state/StateFixture.h"
#include "tools/preset-compiler/PresetText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace statetest {
namespace {

namespace fs = std::filesystem;

// Both are four ASCII characters read as a big-endian word: the bytes 43 63 6E 4B spell CcnK.
constexpr uint32_t kChunkMagic = 0x43636E4B;   // CcnK
constexpr uint32_t kProgramMagic = 0x46504368; // FPCh

// ZX_SOURCE_DIR, else the tree this file was compiled from.
fs::path presetSources()
{
    const char* root = std::getenv("ZX_SOURCE_DIR");
    if (root && *root)
        return fs::path(root) / "presets";
    // Three steps up: from the file to effect_state, then tests, then the root that holds presets.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "presets";
}

std::string readText(const fs::path& path)
{
    // Binary mode hands line endings to the parser unchanged. A file that cannot be opened reads
    // as empty text, which the parser refuses for having no name.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FactoryPresets : public StateTest {
protected:
    void SetUp() override
    {
        const ResourceBlob blob = mainResourceBlob();
        ASSERT_TRUE(store.openResources(blob.data, blob.size));
    }
    void TearDown() override { store.closeResources(); }

    // Loads an embedded program file into the effect; false when missing or refused.
    bool loadEntry(CZentra& effect, const std::string& name)
    {
        int size = 0;
        const void* data = store.findResource(name.c_str(), &size);
        // A file of exactly the header size is refused too, so the chunk length passed on below is
        // at least 1.
        if (!data || size <= PresetState::kProgramFileHeaderSize)
            return false;
        const auto* bytes = static_cast<const unsigned char*>(data);
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A wrong magic
        // fails the test, yet the load is still tried.
        EXPECT_EQ(Core::readBE32(bytes), kChunkMagic) << name;
        EXPECT_EQ(Core::readBE32(bytes + 8), kProgramMagic) << name;
        EXPECT_EQ(Core::readBE32(bytes + 16), PresetState::kPluginId) << name;
        const bool loaded = effect.setPresetChunk(bytes + PresetState::kProgramFileHeaderSize,
                                                  size - PresetState::kProgramFileHeaderSize);
        // Released only after loading, because bytes points into this data.
        store.releaseResource(data);
        return loaded;
    }

    ResourceStore store;
};

TEST_F(FactoryPresets, ConstructionLoadsTheEmbeddedInitPreset)
{
    auto effect = makeEffect();
    EXPECT_STREQ(effect->getPresetName(), "Init Preset");
    // Registration leaves the clamped initial values; the Init preset brings the defaults.
    for (int32_t i = 0; i < ZentraParameter::kParameterCount; ++i)
        EXPECT_EQ(parameter(*effect, i).value(), kParameterTable[i].defaultValue) << kParameterTable[i].identifier;
}

TEST_F(FactoryPresets, EveryTextPresetIsEmbeddedAndLoadsItsSettings)
{
    auto effect = makeEffect();
    std::set<std::string> folders;
    int presets = 0;
    for (const auto& file : fs::recursive_directory_iterator(presetSources())) {
        if (file.path().extension() != ".txt")
            continue;
        const fs::path relative = fs::relative(file.path(), presetSources());
        // Presets/Lo-Fi/Inverted Link Crunch.txt becomes "presets/Lo-Fi/Inverted Link Crunch.fxp".
        // Text files must sit in a subfolder: one directly under presets would give a doubled
        // slash.
        const std::string entryName = "presets/" + relative.parent_path().string() + "/"
            + relative.stem().string() + ".fxp";
        SCOPED_TRACE(entryName);
        PresetText preset;
        std::string error;
        ASSERT_TRUE(parsePresetText(readText(file.path()), preset, error)) << error;

        ASSERT_TRUE(loadEntry(*effect, entryName));
        EXPECT_EQ(effect->getPresetName(), preset.name);
        // Only settings the text lists are compared; the effect is shared by all files of the
        // loop.
        for (const PresetSetting& setting : preset.settings) {
            Orvek::ParameterProperty* p = effect->findParameterByIdentifier(setting.identifier.c_str());
            ASSERT_NE(p, nullptr) << setting.identifier;
            EXPECT_FLOAT_EQ(p->value(), setting.value) << setting.identifier;
        }
        folders.insert(relative.parent_path().string());
        ++presets;
    }
    EXPECT_GE(presets, 12);
    EXPECT_GE(folders.size(), 3u);
}

TEST_F(FactoryPresets, EveryEmbeddedPresetLoads)
{
    auto effect = makeEffect();
    int found = 0;
    for (int i = 0; i < store.resourceCount(); ++i) {
        const std::string name = store.resourceAt(i)->name;
        // With start position 0, rfind can match only at the beginning, so this is a prefix test.
        if (name.rfind("presets/", 0) != 0)
            continue;
        EXPECT_TRUE(loadEntry(*effect, name)) << name;
        ++found;
    }
    EXPECT_GE(found, 13);
    EXPECT_TRUE(loadEntry(*effect, "presets/Init Preset.fxp"));
}

TEST_F(FactoryPresets, NegativeRateLinkPresetKeepsItsFlip)
{
    auto effect = makeEffect();
    ASSERT_TRUE(loadEntry(*effect, "presets/Lo-Fi/Inverted Link Crunch.fxp"));
    // The sign of the amount and the flip go together: a negative amount needs a flip of 1.
    EXPECT_LT(parameter(*effect, ZentraParameter::kRateLinkAmount).value(), 0.0f);
    EXPECT_EQ(parameter(*effect, ZentraParameter::kRateFlip).value(), 1.0f);
}

} // namespace
} // namespace statetest
