#include "tests/hosts_adapter/AdapterFixture.h"

#include <string>
#include <vector>

// What the host hears of parameter changes: each real change once, inside a gesture, and
// nothing of its own requests.
namespace adaptertest {
namespace {

using Edits = std::vector<std::string>;

Edits gestureOn(int32_t index)
{
    const std::string n = std::to_string(index);
    return {"begin " + n, "automate " + n, "end " + n};
}

// A chunk of the stand-in's three values.
std::vector<char> chunkOf(float gain, float flip, float mix)
{
    StandInEffect::Chunk chunk{StandInEffect::kChunkMagic, {gain, flip, mix}};
    const auto* bytes = reinterpret_cast<const char*>(&chunk);
    return std::vector<char>(bytes, bytes + sizeof chunk);
}

// Stands in for the effect's puts-back: a change of Mix sets Gain again to the value it
// holds, as leaving the rate link sets the rate level again.
class MixSetsGainAgain : public Orvek::ParameterChangeListener {
public:
    explicit MixSetsGainAgain(StandInEffect& effect) : effect_(effect)
    {
        effect_.parameter(StandInEffect::kMix).addListener(this, false);
    }
    ~MixSetsGainAgain() override { effect_.parameter(StandInEffect::kMix).removeListener(this); }
    void parameterChanged(Orvek::ParameterProperty*) override
    {
        Orvek::ParameterProperty& gain = effect_.parameter(StandInEffect::kGain);
        gain.setValue(gain.value());
    }

private:
    StandInEffect& effect_;
};

// The editor's way: begin, the value set (its listener tells the adapter), performEdit
// (the plug-in's automate), end.
TEST_F(AdapterTest, AnEditorEditReachesTheHostOnce)
{
    makeAdapter();
    Orvek::ParameterProperty& gain = effect->parameter(StandInEffect::kGain);
    effect->beginEdit(&gain);
    gain.setNormalizedValue(0.8f);
    effect->automate(&gain);
    effect->endEdit(&gain);
    EXPECT_EQ(host.edits, gestureOn(StandInEffect::kGain));
}

TEST_F(AdapterTest, AGestureIsBegunAndEndedOnceWhoeverAsks)
{
    makeAdapter();
    Orvek::ParameterProperty& gain = effect->parameter(StandInEffect::kGain);
    effect->endEdit(&gain);
    effect->beginEdit(&gain);
    effect->beginEdit(&gain);
    gain.setNormalizedValue(0.8f);
    effect->endEdit(&gain);
    effect->endEdit(&gain);
    EXPECT_EQ(host.edits, gestureOn(StandInEffect::kGain));
}

TEST_F(AdapterTest, AChangeOutsideAGestureComesInsideItsOwn)
{
    makeAdapter();
    effect->parameter(StandInEffect::kMix).setNormalizedValue(0.75f);
    EXPECT_EQ(host.edits, gestureOn(StandInEffect::kMix));
}

TEST_F(AdapterTest, AValueSetAgainIsNoNews)
{
    makeAdapter();
    const int displayUpdates = host.updateDisplay;
    for (int row : {StandInEffect::kGain, StandInEffect::kFlip, StandInEffect::kMix}) {
        Orvek::ParameterProperty& parameter = effect->parameter(row);
        parameter.setValue(parameter.value());
    }
    EXPECT_TRUE(host.edits.empty());
    EXPECT_EQ(host.updateDisplay, displayUpdates);
}

// A host restoring a session value by value hears nothing back, also when the effect sets
// a value again that did not change.
TEST_F(AdapterTest, AHostRestoringValuesOneByOneHearsNothing)
{
    makeAdapter();
    MixSetsGainAgain putsBack(*effect);
    const int displayUpdates = host.updateDisplay;
    record->setParameter(record, StandInEffect::kGain, 0.3f);
    record->setParameter(record, StandInEffect::kFlip, 1.0f);
    record->setParameter(record, StandInEffect::kMix, 0.2f);
    EXPECT_TRUE(host.edits.empty());
    EXPECT_EQ(host.updateDisplay, displayUpdates);
}

// A load of the plug-in's own (the editor's preset list) tells the host of each value that
// changed, each in a gesture of its own, and asks it once to re-read the display.
TEST_F(AdapterTest, APlugInsLoadReportsOnlyTheChangedValuesAndOneDisplayUpdate)
{
    makeAdapter();
    const float mix = effect->parameter(StandInEffect::kMix).value();
    const std::vector<char> state = chunkOf(0.3f, 1.0f, mix);
    const int displayUpdates = host.updateDisplay;
    ASSERT_TRUE(effect->setPresetChunk(state.data(), static_cast<int32_t>(state.size())));
    EXPECT_EQ(host.edits, gestureOn(StandInEffect::kGain));
    EXPECT_EQ(host.updateDisplay, displayUpdates + 1);

    host.edits.clear();
    ASSERT_TRUE(effect->setPresetChunk(state.data(), static_cast<int32_t>(state.size())));
    EXPECT_TRUE(host.edits.empty()) << "the same state again changes nothing";
}

// The host's own chunk, bank or program: it re-reads the display once, nothing comes back.
TEST_F(AdapterTest, TheHostsOwnLoadIsNotReportedBack)
{
    makeAdapter();
    std::vector<char> state = chunkOf(0.3f, 1.0f, 20.0f);
    for (int32_t isPreset : {1, 0}) {
        SCOPED_TRACE(isPreset ? "preset" : "bank");
        const int displayUpdates = host.updateDisplay;
        const auto size = static_cast<intptr_t>(state.size());
        ASSERT_EQ(dispatch(effSetChunk, isPreset, size, state.data()), size);
        EXPECT_TRUE(host.edits.empty());
        EXPECT_EQ(host.updateDisplay, displayUpdates + 1);
        state = chunkOf(0.6f, 0.0f, 70.0f);
    }
    // What the host loaded is its own: a later edit of another value is the only news.
    effect->parameter(StandInEffect::kMix).setValue(70.0f);
    effect->parameter(StandInEffect::kGain).setNormalizedValue(0.9f);
    EXPECT_EQ(host.edits, gestureOn(StandInEffect::kGain));
}

} // namespace
} // namespace adaptertest
