/*
 * Checks the effect as an object seen from outside: its parameter table, its sampler interface,
 * the editor it gets from a factory, the latency it reports and the sample rates it accepts. Most
 * tests build an instance through makeEffect; those that need an editor factory, or the state
 * right after construction, call the constructor themselves. StandInEditor records the calls that
 * reach it, which shows what the effect passes on to an editor and what it holds back.
 */
#include "tests/effect_engine/EngineFixture.h"

#include "core/Registry.h"
#include "effect/SamplerEffect.h"
#include "orvek/PluginEditor.h"

namespace enginetest {
namespace {

struct SubBlockCase {
    float sampleRate;
    int32_t frames;
};

class SubBlockSize : public EngineTest, public ::testing::WithParamInterface<SubBlockCase> {};

TEST_P(SubBlockSize, IsTheWholePartOfTheRateOver500)
{
    auto effect = makeEffect(GetParam().sampleRate);
    EXPECT_EQ(effect->getMaxSubBlockSize(), GetParam().frames);
}

// 44100 / 500 is 88.2 and gives 88. At 200 Hz the quotient is 0.4, which would round down to an
// empty block, so the size is held at 1.
INSTANTIATE_TEST_SUITE_P(Rates, SubBlockSize,
                         ::testing::Values(SubBlockCase{44100.0f, 88}, SubBlockCase{48000.0f, 96},
                                           SubBlockCase{96000.0f, 192}, SubBlockCase{200.0f, 1}));

TEST_F(EngineTest, HostParametersAreTheTableRows)
{
    auto effect = makeEffect();
    ASSERT_EQ(effect->getNumParameters(), ZentraParameter::kParameterCount);
    EXPECT_EQ(effect->getNumHostParameters(), ZentraParameter::kParameterCount);
    for (int32_t row = 0; row < ZentraParameter::kParameterCount; ++row) {
        Orvek::ParameterProperty* p = effect->getHostParameter(row);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->index(), row);
        EXPECT_EQ(effect->findParameterByIdentifier(kParameterTable[row].identifier), p);
    }
    // The index 49 is written out and does not follow kParameterCount, so adding rows to the table
    // means revisiting it.
    EXPECT_EQ(effect->findParameterByIndex(49), nullptr);
    EXPECT_EQ(effect->findParameterByIndex(-1), nullptr);
}

TEST_F(EngineTest, SamplerFaceOfTheEffect)
{
    auto effect = makeEffect();
    // Goes through the base pointer because that is what getSamplerInterface takes; it has to find
    // the ISamplerEffect part of the object from there.
    Orvek::OrvekOS* instance = effect.get();
    EXPECT_EQ(getSamplerInterface(instance), static_cast<ISamplerEffect*>(effect.get()));
}

TEST_F(EngineTest, NoSamplerFaceOnOtherInstances)
{
    Orvek::OrvekOS plain(&host);
    EXPECT_EQ(getSamplerInterface(&plain), nullptr);
    EXPECT_EQ(getSamplerInterface(nullptr), nullptr);
}

// An editor without a toolkit, as a factory hands the effect one: it remembers what the
// effect asked of it.
class StandInEditor : public Orvek::IPluginEditor {
public:
    static constexpr Orvek::EditorRect kRect{0.0, 0.0, 534.0, 488.0};

    bool open(void* systemWindow) override
    {
        openedIn = systemWindow;
        // Assigns and returns true for whatever window it gets, null included, so a refusal seen
        // in a test comes from the effect.
        return opened = true;
    }
    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    void idle() override {}
    bool getEditorRect(Orvek::EditorRect& rect) override
    {
        rect = kRect;
        return true;
    }
    bool onKeyDown(const Orvek::EditorKey&) override { return false; }
    bool onKeyUp(const Orvek::EditorKey&) override { return false; }
    bool onWheel(float) override { return false; }

    void* openedIn = nullptr;
    bool opened = false;
};

// The caller receives ownership. Tests keep only a raw pointer to the editor, valid no longer than
// the effect that holds it.
std::unique_ptr<Orvek::IPluginEditor> makeStandInEditor(CZentra&)
{
    return std::make_unique<StandInEditor>();
}

TEST_F(EngineTest, TheEditorComesFromTheFactoryItIsHanded)
{
    EXPECT_EQ(makeEffect()->Orvek::OrvekOS::editor(), nullptr);
    auto effect = std::make_unique<CZentra>(&host, makeStandInEditor);
    EXPECT_NE(dynamic_cast<StandInEditor*>(effect->Orvek::OrvekOS::editor()), nullptr);
}

TEST_F(EngineTest, SamplerOperationsReachTheEditor)
{
    auto effect = std::make_unique<CZentra>(&host, makeStandInEditor);
    // An unchecked cast, right only because this effect was built with makeStandInEditor.
    auto* editor = static_cast<StandInEditor*>(effect->Orvek::OrvekOS::editor());
    ISamplerEffect* face = getSamplerInterface(effect.get());
    // Starts 2 wide and 2 high, so the 534 by 488 checked below must have been written by the
    // call.
    Orvek::EditorRect rect{1.0, 2.0, 3.0, 4.0};
    face->getEditorRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 534.0);
    EXPECT_EQ(rect.bottom - rect.top, 488.0);
    face->openEditor(nullptr);
    EXPECT_FALSE(editor->isOpen());
    // Only its address matters: it stands for a window handle and is compared, not used.
    int parent = 0;
    face->openEditor(&parent);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->openedIn, &parent);
    face->closeEditor();
    EXPECT_FALSE(editor->isOpen());
}

TEST_F(EngineTest, SamplerOperationsWithoutEditorDoNothing)
{
    auto effect = makeEffect();
    ISamplerEffect* face = getSamplerInterface(effect.get());
    // Four different values, so a write to any side of the rectangle would show.
    Orvek::EditorRect rect{1.0, 2.0, 3.0, 4.0};
    face->getEditorRect(&rect);
    face->getEditorRect(nullptr);
    int parent = 0;
    face->openEditor(&parent);
    face->openEditor(nullptr);
    face->closeEditor();
    EXPECT_EQ(rect.left, 1.0);
    EXPECT_EQ(rect.top, 2.0);
    EXPECT_EQ(rect.right, 3.0);
    EXPECT_EQ(rect.bottom, 4.0);
}

TEST_F(EngineTest, ReportsLookaheadPlusModulatorDelay)
{
    auto effect = makeEffect();
    EXPECT_EQ(effect->getLatency(), 221 + CZentra::kFrequencyModulatorDelay);
}

TEST_F(EngineTest, HostHearsOfLatencyChangesAfterConstruction)
{
    // Built without makeEffect, which sets a sample rate and could cause a report before the count
    // is checked.
    auto effect = std::make_unique<CZentra>(&host);
    EXPECT_EQ(host.latencyReports, 0);
    effect->setSampleRate(96000.0f);
    EXPECT_EQ(host.latency, 481 + CZentra::kFrequencyModulatorDelay);
    EXPECT_EQ(host.latency, effect->getLatency());
}

TEST_F(EngineTest, RefusesUnusableSampleRates)
{
    auto effect = makeEffect(48000.0f);
    const int32_t latency = effect->getLatency();
    // NaN fails every ordered comparison and infinity passes a test for "greater than zero", so
    // checking the sign alone would not refuse all four.
    for (float rate : {0.0f, -44100.0f, std::nanf(""), INFINITY})
        effect->setSampleRate(rate);
    EXPECT_EQ(effect->getSampleRate(), 48000.0f);
    EXPECT_EQ(effect->getLatency(), latency);
}

TEST_F(EngineTest, RecordsTheLibraryUnderRegisteredPlugins)
{
    // Not used again: creating the instance is what leaves the registry entry read below.
    auto effect = makeEffect();
    std::string path;
    // The test binary is the module here; the value names the host interface.
    EXPECT_TRUE(Core::readRegistryString("Software\\MORVALENT\\RegisteredPlugins\\", "Zentra XL VST", path, ""));
    EXPECT_FALSE(path.empty());
}

} // namespace
} // namespace enginetest
