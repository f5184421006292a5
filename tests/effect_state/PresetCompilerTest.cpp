/*
 * Follows a preset text through the compiler: parsePresetText reads the name and settings,
 * compilePreset turns them into a chunk, and writeProgramFile wraps that chunk in a program file.
 * Bad texts must stop with a message and leave no chunk behind. Good ones are loaded into a real
 * effect and saved again, which ties the compiler's bytes to those the effect writes itself. The
 * file test reads its result back through CPresetFormatFXP to show that the chunk survives
 * unchanged.
 */
#include "effect/PresetState.h"
#include "orvek/CPresetFormatFXP.h"
#include "tests/effect_state/StateFixture.h"
#include "tools/preset-compiler/PresetCompiler.h"
#include "tools/preset-compiler/PresetText.h"

#include <string>
#include <vector>

namespace statetest {
namespace {

// A text that must be refused, with a label for the failure output.
struct BadPreset {
    const char* what;
    const char* text;
    const char* message; // a part of the refusal
};

const BadPreset kBadPresets[] = {
    {"empty text", "", "no preset name"},
    {"only comments", "# nothing\n\n   # here\n", "no preset name"},
    {"name too long", "0123456789012345678901234567890123456789X\n", "longer than 40"},
    {"no equals sign", "Name\nLOWPASSFREQ 500\n", "line 2: expected"},
    {"no identifier", "Name\n = 500\n", "line 2: missing parameter identifier"},
    {"no value", "Name\nLOWPASSFREQ =\n", "line 2: \"\" is not a number"},
    {"not a number", "Name\nLOWPASSFREQ = loud\n", "is not a number"},
    {"trailing text", "Name\nLOWPASSFREQ = 500Hz\n", "is not a number"},
    {"infinite value", "Name\nLOWPASSFREQ = inf\n", "is not a number"},
    {"NaN value", "Name\nLOWPASSFREQ = nan\n", "is not a number"},
    {"duplicate setting", "Name\nLOWPASSFREQ = 500\nLOWPASSFREQ = 600\n", "line 3: \"LOWPASSFREQ\" is already set on line 2"},
    {"unknown identifier", "Name\nLOWPASFREQ = 500\n", "line 2: unknown parameter \"LOWPASFREQ\""},
    {"identifiers are case sensitive", "Name\nlowpassfreq = 500\n", "unknown parameter"},
    {"not a table parameter", "Name\nGLOBAL.LIMITER = 0\n", "unknown parameter"},
    {"below the range", "Name\nLOWPASSFREQ = 39\n", "line 2: \"LOWPASSFREQ\" = 39"},
    {"above the range", "Name\n# comment\nLFO Shape = 6\n", "line 3: \"LFO Shape\" = 6"},
    {"flip contradicting the amount", "Name\nRATE_LINK_AMOUNT = -0.5\nRATE_FLIP = 0\n", "line 3: RATE_FLIP must be 1"},
};

bool compileText(const std::string& text, std::vector<unsigned char>& chunk, std::string& error)
{
    PresetText preset;
    // The second stage runs only if the first succeeds, so error holds the message of whichever
    // stage refused.
    return parsePresetText(text, preset, error) && compilePreset(preset, chunk, error);
}

TEST(PresetCompiler, RefusesBadPresetsWithAMessage)
{
    for (const BadPreset& bad : kBadPresets) {
        std::vector<unsigned char> chunk;
        std::string error;
        EXPECT_FALSE(compileText(bad.text, chunk, error)) << bad.what;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.what << ": " << error;
        // A refused preset must not leave a partly built chunk that a caller could write out.
        EXPECT_TRUE(chunk.empty()) << bad.what;
    }
}

TEST(PresetText, ReadsNameSettingsAndComments)
{
    PresetText preset;
    std::string error;
    // Mixes CRLF endings, indentation, trailing comments, spacing around the equals sign and a
    // last line without a line end.
    ASSERT_TRUE(parsePresetText("# leading comment\r\n  My Preset  # named\r\n\r\nLFO Rate = 0.25 # slow\r\n"
                                "LOWPASSFREQ=1e3",
                                preset, error))
        << error;
    EXPECT_EQ(preset.name, "My Preset");
    ASSERT_EQ(preset.settings.size(), 2u);
    EXPECT_EQ(preset.settings[0].identifier, "LFO Rate");
    EXPECT_FLOAT_EQ(preset.settings[0].value, 0.25f);
    EXPECT_EQ(preset.settings[0].line, 4);
    EXPECT_EQ(preset.settings[1].identifier, "LOWPASSFREQ");
    EXPECT_FLOAT_EQ(preset.settings[1].value, 1000.0f);
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class CompiledPreset : public StateTest {};

TEST_F(CompiledPreset, LoadsLikeAStateTheEffectSaved)
{
    std::vector<unsigned char> chunk;
    std::string error;
    ASSERT_TRUE(compileText("Compiled\nLOWPASSFREQ = 500\nRATE_LINK_AMOUNT = -0.5\nkDryWetMix = 0.25\n", chunk, error))
        << error;
    auto effect = makeEffect();
    // Moved off 1 first, so the 1 expected after loading must come from the chunk being loaded.
    effect->globalLimiterProperty().setValue(0.0f);
    ASSERT_TRUE(effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_STREQ(effect->getPresetName(), "Compiled");
    EXPECT_EQ(parameter(*effect, ZentraParameter::kLowPassFreq).value(), 500.0f);
    EXPECT_EQ(parameter(*effect, ZentraParameter::kRateLinkAmount).value(), -0.5f);
    // The text never sets RATE_FLIP; it follows from the negative link amount.
    EXPECT_EQ(parameter(*effect, ZentraParameter::kRateFlip).value(), 1.0f);
    EXPECT_EQ(parameter(*effect, ZentraParameter::kDryWetMix).value(), 0.25f);
    // Not in the text either, so it must hold its default of 50.
    EXPECT_EQ(parameter(*effect, ZentraParameter::kLpRelease).value(), 50.0f);
    EXPECT_EQ(effect->globalLimiterProperty().value(), 1.0f);

    // Saved again, the effect writes the same bytes: the compiler uses its writer.
    EXPECT_EQ(saveChunk(*effect), chunk);
}

TEST_F(CompiledPreset, InitPresetHoldsEveryDefault)
{
    std::vector<unsigned char> chunk;
    std::string error;
    ASSERT_TRUE(compileInitPreset(chunk, error)) << error;
    auto effect = makeEffect();
    // Construction has already loaded the defaults, so the values are moved to their minimums
    // first. Otherwise a chunk that set nothing would pass too.
    for (int32_t i = 0; i < ZentraParameter::kParameterCount; ++i)
        parameter(*effect, i).setValue(parameter(*effect, i).minimum());
    ASSERT_TRUE(effect->setPresetChunk(chunk.data(), static_cast<int32_t>(chunk.size())));
    EXPECT_STREQ(effect->getPresetName(), "Init Preset");
    for (int32_t i = 0; i < ZentraParameter::kParameterCount; ++i)
        EXPECT_EQ(parameter(*effect, i).value(), kParameterTable[i].defaultValue) << kParameterTable[i].identifier;
}

TEST(PresetCompiler, WritesAProgramFileTheFormatReadsBack)
{
    zxtest::TempDir dir;
    std::vector<unsigned char> chunk;
    std::string error;
    ASSERT_TRUE(compileInitPreset(chunk, error)) << error;
    const std::string path = (dir.path() / "Init Preset.fxp").string();
    ASSERT_TRUE(writeProgramFile(path, chunk, error)) << error;
    // Given the same plugin id that the effect's program files carry in their header.
    Orvek::CPresetFormatFXP format(PresetState::kPluginId);
    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(format.load(path.c_str(), &data, &size));
    // Load hands back the chunk alone, without the file header, so it must equal the compiler's
    // output byte for byte.
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size),
              chunk);
    // The buffer came from format and goes back to it, after the comparison has copied the bytes.
    format.freeData(data);
    // A missing folder is not created: writing fails and says so.
    EXPECT_FALSE(writeProgramFile((dir.path() / "missing" / "x.fxp").string(), chunk, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

} // namespace
} // namespace statetest
