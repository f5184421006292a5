/*
 * Checks the factory presets as text and as an embedded list, without rendering sound. The fixture
 * reads every preset source from the folder before each of its tests, and the tests then compare
 * that list with the embedded entries and hold it to rules on categories, names, descriptions and
 * settings. A table of predicates makes sure that each listed feature of the effect is used by at
 * least one preset. A last, separate test needs no folder: it feeds short preset texts through the
 * parser and then the compiler to pin down when a link amount is refused.
 */
#include "effect/HostParameters.h"
#include "effect/ParameterTable.h"
#include "tests/factory_library/EmbeddedPrograms.h"
#include "tests/factory_library/PeakBound.h"
#include "tests/factory_library/PresetSources.h"
#include "tools/preset-compiler/PresetCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace factorytest {
namespace {

// The factory library's size: the Init preset and the presets of our own.
constexpr std::size_t kFactoryEntries = 133;
// The Init preset has no text source among those read here, so the tests add its entry and its
// name by hand.
constexpr auto kInitEntry = "presets/Init Preset.fxp";
// These limits have to fit the library's size: 132 presets besides Init fill 12 categories of 8
// (96) with room to spare, while 8 categories average 16.5 presets each.
constexpr std::size_t kMinCategories = 8;
constexpr std::size_t kMaxCategories = 12;
constexpr std::size_t kMinPresetsPerCategory = 8;
constexpr std::size_t kMaxDescriptionLength = 160;
constexpr float kHostTempoBpm = 30.0f; // "LFO BPM" below this follows the host

// What a description must name: the material the preset is for.
const char* const kMaterials[] = {"drum", "percussion", "hats", "kick", "snare", "bass", "pad", "string", "vocal",
                                  "voice", "speech", "guitar", "keys", "piano", "clavinet", "synth", "lead",
                                  "chord", "full mix", "bus", "loop", "horn", "drone", "noise", "effects",
                                  "acoustic"};

class FactoryLibrary : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a folder
    // that was read successfully.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(readPresetSources(presetFolder(), sources, error)) << error;
    }

    std::vector<PresetSource> sources;
};

// Works byte by byte on its own copy. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which a plain char can hold for bytes from 0x80 up.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Portable file names: what the preset folder may hold on any system a user copies it to.
bool validFileName(const std::string& name)
{
    // The empty check must come first, since front() and back() are undefined on an empty string.
    // A leading dot passes and a trailing one does not: ".Pad" is accepted, "Pad." is refused.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        // With an unsigned byte, characters outside ASCII are 0x80 or more and pass; as negative
        // chars they would fall under the test for control codes below 0x20.
        return c < 0x20 || c == 0x7F || std::string_view("<>:\"/\\|?*").find(char(c)) != std::string_view::npos;
    });
}

TEST_F(FactoryLibrary, BlobListsInitAndEveryTextPresetUnderItsCategory)
{
    EmbeddedPrograms programs;
    const std::vector<std::string> embedded = programs.presetEntries();
    std::set<std::string> expected = {kInitEntry};
    for (const PresetSource& source : sources)
        expected.insert(source.entryName());
    // Comparing sets shows missing and surplus entries but hides repeats, so both sizes are
    // checked as well. An entry embedded twice raises embedded.size(), and two sources with the
    // same entry name, or one that takes Init's, leave expected.size() short.
    EXPECT_EQ(std::set<std::string>(embedded.begin(), embedded.end()), expected);
    EXPECT_EQ(embedded.size(), kFactoryEntries);
    EXPECT_EQ(expected.size(), kFactoryEntries);
}

TEST_F(FactoryLibrary, CategoriesAreEachWorthBrowsing)
{
    // Categories exist here only through their presets, so the count below is of categories that
    // hold at least one.
    std::map<std::string, std::size_t> perCategory;
    for (const PresetSource& source : sources)
        ++perCategory[source.category];
    EXPECT_GE(perCategory.size(), kMinCategories);
    EXPECT_LE(perCategory.size(), kMaxCategories);
    for (const auto& [category, count] : perCategory) {
        EXPECT_TRUE(validFileName(category)) << category;
        EXPECT_GE(count, kMinPresetsPerCategory) << category;
    }
}

TEST_F(FactoryLibrary, NamesAreUniqueShortAndTheirFileNames)
{
    // Starting with Init's name keeps a text preset from reusing it in any mix of case. Names are
    // compared in lower case, so "Warm Pad" and "warm pad" would collide at the insert below.
    std::set<std::string> seen = {lowered("Init Preset")};
    for (const PresetSource& source : sources) {
        SCOPED_TRACE(source.entryName());
        // This comparison does respect case: the name inside the file and the file's stem must
        // match exactly.
        EXPECT_EQ(source.preset.name, source.fileStem);
        EXPECT_LE(source.preset.name.size(), kMaxPresetNameLength);
        EXPECT_TRUE(validFileName(source.preset.name));
        // Unique without regard to case, so the library survives a copy to any file system.
        EXPECT_TRUE(seen.insert(lowered(source.preset.name)).second) << "name used twice";
    }
}

TEST_F(FactoryLibrary, EveryPresetSaysInOneLineWhatItIsForAndOnWhat)
{
    for (const PresetSource& source : sources) {
        SCOPED_TRACE(source.entryName());
        EXPECT_FALSE(source.description.empty()) << "no description after the name";
        EXPECT_LE(source.description.size(), kMaxDescriptionLength);
        const std::string text = lowered(source.description);
        // A plain substring search over lower-case text, so "drum" also accepts "Drums" and
        // "string" accepts "strings". New entries in kMaterials must be lower case or they can
        // never match.
        EXPECT_TRUE(std::any_of(std::begin(kMaterials), std::end(kMaterials),
                                [&](const char* material) { return text.find(material) != std::string::npos; }))
            << "names no material: " << source.description;
    }
}

TEST_F(FactoryLibrary, SettingsFollowTheLibraryRules)
{
    for (const PresetSource& source : sources) {
        SCOPED_TRACE(source.entryName());
        // Switches are stored as floats and count as on from 0.5. A synced preset needs a tempo
        // strictly below 30, because 30 itself would already be a tempo of its own.
        if (source.value("LFO Sync") >= 0.5f) {
            EXPECT_LT(source.value("LFO BPM"), kHostTempoBpm) << "a synced LFO follows the host tempo";
        }
        // Despite the identifier, a value of 0.5 or more means the limiter is working; the limiter
        // rows of kFeatures read it the same way. Ceiling and overshoot are linear gains, so their
        // product is the highest peak to expect and 1.0 is full scale: with an overshoot of 1.25,
        // say, the ceiling could be at most 0.8.
        if (source.value("LimiterBypass") >= 0.5f) {
            EXPECT_LE(limiterCeiling(source) * limiterOvershoot(), 1.0) << "no headroom for the limiter's attack";
        }
        // An amount left behind a switched-off link would have no effect yet look like a setting.
        // The compiler enforces the same rule, which RefusesLinkAmountsWhoseSwitchIsOff tests.
        if (source.value("RinkModLinkFreq") < 0.5f) {
            EXPECT_EQ(source.value("RinkModLinkFreqPerc."), 0.0f);
        }
        if (source.value("FreqModLinkFreq") < 0.5f) {
            EXPECT_EQ(source.value("FreqModLinkFreqPerc."), 0.0f);
        }
        EXPECT_EQ(source.value("kBypass"), 0.0f) << "a factory preset never bypasses the effect";
    }
}

// The sync note "LFO Rate" selects (1..24), as the effect reads it.
int syncNote(const PresetSource& source)
{
    // Built on the first call and kept for the rest of the run, since the feature predicates call
    // this for many presets and only need the table for its value conversion.
    static const std::unique_ptr<Orvek::CPropertyManager> parameters = createHostParameters(nullptr);
    const float normalized = parameters->parameter(ZentraParameter::kLfoRate)->toNormalized(source.value("LFO Rate"));
    // Rounds the normalized rate to one of 24 equal steps: 0 gives note 1, 1 gives note 24, and
    // 0.5 gives floor(11.5 + 0.5) + 1 = 13.
    return static_cast<int>(std::floor(normalized * 23.0f + 0.5f)) + 1;
}

// Both ends of the note range are included. The feature table splits the 24 notes into 1 to 8, 9
// to 16 and 17 to 24, so note 13 counts as a triplet.
bool synced(const PresetSource& s, int firstNote, int lastNote)
{
    // An LFO counts only when it moves at least one of the two filters; a negative strength moves
    // it too, hence the test against 0 and not for a positive value.
    const bool moving = s.value("LP StrengthLFO") != 0.0f || s.value("HP StrengthLFO") != 0.0f;
    const int note = syncNote(s);
    return moving && s.value("LFO Sync") >= 0.5f && note >= firstNote && note <= lastNote;
}

// Shapes are whole numbers held in floats, so exact comparison works. Passing a preset's own shape
// makes that half of the test true and leaves only the question whether the LFO moves a filter,
// which is how the free-running feature uses it.
bool lfoShape(const PresetSource& s, float shape)
{
    return (s.value("LP StrengthLFO") != 0.0f || s.value("HP StrengthLFO") != 0.0f) && s.value("LFO Shape") == shape;
}

// One part of the effect together with the test that tells whether a preset uses it.
struct Feature {
    // Completes the failure message "no preset uses the ...".
    const char* what;
    std::function<bool(const PresetSource&)> used;
};

// Most predicates pair a setting with the condition that makes it matter: a low-pass slope counts
// only with the cutoff below 20000, and a distortion position only with a level above 0. Without
// the second half, a preset that merely stores the value would count as using the feature. One
// preset may satisfy several rows.
const Feature kFeatures[] = {
    {"12 dB low-pass", [](const PresetSource& s) { return s.value("LOWPASSSLOPE") == 1.0f && s.value("LOWPASSFREQ") < 20000.0f; }},
    {"48 dB low-pass", [](const PresetSource& s) { return s.value("LOWPASSSLOPE") == 3.0f && s.value("LOWPASSFREQ") < 20000.0f; }},
    {"96 dB low-pass", [](const PresetSource& s) { return s.value("LOWPASSSLOPE") == 4.0f && s.value("LOWPASSFREQ") < 20000.0f; }},
    {"12 dB high-pass", [](const PresetSource& s) { return s.value("HIGHPASSSLOPE") == 1.0f && s.value("HIGHPASSFREQ") > 20.0f; }},
    {"48 dB high-pass", [](const PresetSource& s) { return s.value("HIGHPASSSLOPE") == 3.0f && s.value("HIGHPASSFREQ") > 20.0f; }},
    {"96 dB high-pass", [](const PresetSource& s) { return s.value("HIGHPASSSLOPE") == 4.0f && s.value("HIGHPASSFREQ") > 20.0f; }},
    {"notch mode", [](const PresetSource& s) { return s.value("FILTERMODE") == 1.0f; }},
    {"linked filters", [](const PresetSource& s) { return s.value("LINKFILTERS") == 1.0f; }},
    {"narrow resonance", [](const PresetSource& s) { return s.value("LOWPASSQ") > 0.0f && s.value("LOWPASSQWIDTH") < 0.7f; }},
    {"wide resonance", [](const PresetSource& s) { return s.value("HIGHPASSQ") > 0.0f && s.value("HIGHPASSQWIDTH") > 1.2f; }},
    {"filter inertia", [](const PresetSource& s) { return s.value("FilterInteria") < 1.0f; }},
    {"low-pass envelope", [](const PresetSource& s) { return s.value("LP Strength") != 0.0f && s.value("LP Attack") != 50.0f; }},
    {"high-pass envelope", [](const PresetSource& s) { return s.value("HP Strength") != 0.0f && s.value("HP Release") != 50.0f; }},
    {"falling envelope", [](const PresetSource& s) { return s.value("LP Strength") < 0.0f || s.value("HP Strength") < 0.0f; }},
    {"envelope boost", [](const PresetSource& s) { return s.value("ENV_BOOST") > 6.0f; }},
    {"envelope cut", [](const PresetSource& s) { return s.value("ENV_BOOST") < 0.0f; }},
    {"whole-signal envelope", [](const PresetSource& s) { return s.value("MEASUREPOINT") <= 100.0f && s.value("LP Strength") != 0.0f; }},
    {"sine LFO", [](const PresetSource& s) { return lfoShape(s, 0.0f); }},
    {"triangle LFO", [](const PresetSource& s) { return lfoShape(s, 1.0f); }},
    {"saw LFO", [](const PresetSource& s) { return lfoShape(s, 2.0f); }},
    {"double sine LFO", [](const PresetSource& s) { return lfoShape(s, 3.0f); }},
    {"folded sine LFO", [](const PresetSource& s) { return lfoShape(s, 4.0f); }},
    {"square LFO", [](const PresetSource& s) { return lfoShape(s, 5.0f); }},
    {"free-running LFO", [](const PresetSource& s) { return lfoShape(s, s.value("LFO Shape")) && s.value("LFO Sync") < 0.5f; }},
    {"straight note sync", [](const PresetSource& s) { return synced(s, 1, 8); }},
    {"triplet sync", [](const PresetSource& s) { return synced(s, 9, 16); }},
    {"dotted sync", [](const PresetSource& s) { return synced(s, 17, 24); }},
    {"LFO phase shift", [](const PresetSource& s) { return s.value("LFO Shift") > 0.0f; }},
    {"distortion before the filters", [](const PresetSource& s) { return s.value("DISTLEVEL") > 0.0f && s.value("DISTPREPOST") == 0.0f; }},
    {"distortion after the filters", [](const PresetSource& s) { return s.value("DISTLEVEL") > 0.0f && s.value("DISTPREPOST") == 1.0f; }},
    {"rate reduction before the filters", [](const PresetSource& s) { return s.value("RATEREDUCE_LEVEL") < 1.0f && s.value("RATE_PREPOST") == 0.0f; }},
    {"rate reduction after the filters", [](const PresetSource& s) { return s.value("RATEREDUCE_LEVEL") < 1.0f && s.value("RATE_PREPOST") == 1.0f; }},
    {"rate linked to the low-pass", [](const PresetSource& s) { return s.value("RATE_LPLINK") == 1.0f && s.value("RATE_LINK_AMOUNT") > 0.0f; }},
    {"flipped rate link", [](const PresetSource& s) { return s.value("RATE_LPLINK") == 1.0f && s.value("RATE_LINK_AMOUNT") < 0.0f; }},
    {"ring modulator", [](const PresetSource& s) { return s.value("RingModeStrength") > 0.0f; }},
    {"ring modulator link", [](const PresetSource& s) { return s.value("RingModeStrength") > 0.0f && s.value("RinkModLinkFreqPerc.") > 0.0f; }},
    {"inverse ring modulator link", [](const PresetSource& s) { return s.value("RingModeStrength") > 0.0f && s.value("RinkModLinkFreqPerc.") < 0.0f; }},
    {"frequency modulator", [](const PresetSource& s) { return s.value("FreqModeStrength") > 0.0f; }},
    {"frequency modulator rate link", [](const PresetSource& s) { return s.value("FreqModeStrength") > 0.0f && s.value("FreqModLinkFreqPerc.") != 0.0f; }},
    {"frequency modulator depth link", [](const PresetSource& s) { return s.value("FreqModLinkMixPercent") != 0.0f; }},
    {"limiter, automatic release", [](const PresetSource& s) { return s.value("LimiterBypass") == 1.0f && s.value("LimitRelease") <= 1.0f; }},
    {"limiter, set release", [](const PresetSource& s) { return s.value("LimiterBypass") == 1.0f && s.value("LimitRelease") > 1.0f; }},
    {"dry/wet blend", [](const PresetSource& s) { return s.value("kDryWetMix") < 1.0f; }},
    {"input gain", [](const PresetSource& s) { return s.value("INPUTGAIN") != 1.0f; }},
    {"output gain", [](const PresetSource& s) { return s.value("OUTPUTGAIN") != 1.0f; }},
};

TEST_F(FactoryLibrary, UsesEveryPartOfTheEffect)
{
    // A non-fatal check, so one run lists every feature that no preset covers.
    for (const Feature& feature : kFeatures)
        EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), feature.used)) << "no preset uses the " << feature.what;
}

// A preset text and whether the compiler should accept it.
struct LinkCase {
    const char* what;
    const char* text;
    bool accepted;
};

// The rows without a switch line depend on the defaults: the ring link is on by default, so its
// amount is accepted, while the frequency link is off by default, so the same amount is refused.
// An amount of 0 is fine with the switch off.
const LinkCase kLinkCases[] = {
    {"ring link amount with the link off", "P\nRinkModLinkFreq = 0\nRinkModLinkFreqPerc. = 0.5\n", false},
    {"ring link amount with the link on", "P\nRinkModLinkFreq = 1\nRinkModLinkFreqPerc. = -0.5\n", true},
    {"ring link amount with the default link", "P\nRinkModLinkFreqPerc. = 0.5\n", true},
    {"frequency link amount with the default link", "P\nFreqModLinkFreqPerc. = 0.5\n", false},
    {"frequency link amount with the link on", "P\nFreqModLinkFreq = 1\nFreqModLinkFreqPerc. = 0.5\n", true},
    {"link off and amount 0", "P\nRinkModLinkFreq = 0\nFreqModLinkFreqPerc. = 0\n", true},
};

TEST(FactoryPresetCompiler, RefusesLinkAmountsWhoseSwitchIsOff)
{
    for (const LinkCase& link : kLinkCases) {
        // Declared inside the loop so that no settings or error text carry over from the row
        // before.
        PresetText preset;
        std::vector<unsigned char> chunk;
        std::string error;
        // Even the refused texts must parse: the link rule belongs to the compile step, and a
        // parse failure would mean the case never reached it.
        ASSERT_TRUE(parsePresetText(link.text, preset, error)) << link.what << ": " << error;
        EXPECT_EQ(compilePreset(preset, chunk, error), link.accepted) << link.what << ": " << error;
        // A refusal counts only if it is made for the link rule; a compile that failed for some
        // other reason would otherwise pass unnoticed.
        if (!link.accepted) {
            EXPECT_NE(error.find("must be 0 while"), std::string::npos) << link.what << ": " << error;
        }
    }
}

} // namespace
} // namespace factorytest
