/*
 * Exercises an effect through a simulated host: parameter changes are queued, audio blocks are run
 * at a chosen transport position, and the effect's own records show which sub-block first used a
 * new value. A change counts as queued only when the queue call returns true; on false the caller
 * has to set the value itself. The later tests cover bypass, latency, programs, edits reported to
 * the host, MIDI input and the editor. The quantize mode is shared between effect instances, so
 * the fixture switches it off after each test to keep one test from changing the next.
 */
#include "StandInEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <limits>
#include <thread>

namespace {

using Orvek::TimeInfo;
using zxtest::RecordingHost;
using zxtest::StandInEffect;

constexpr int32_t kBlock = 512;
// One beat at 120 BPM lasts half a second, 22050 samples at 44.1 kHz, and an 8th note is half of
// that. The figure fits the tests only while the effect runs at its initial 44100 Hz and timeAt()
// reports a tempo of 120.
constexpr double kEighthNote = 11025.0; // samples at 120 BPM and 44.1 kHz

class PluginBase : public testing::Test {
protected:
    // The mode outlives the effect object, so destroying the fixture would not reset it.
    void TearDown() override { effect.setAutomationQuantize(Orvek::kQuantizeOff); }

    Orvek::ParameterProperty* gain() { return effect.getParameter(StandInEffect::kGain); }

    static TimeInfo timeAt(double samplePos, bool playing)
    {
        TimeInfo time;
        time.samplePos = samplePos;
        time.tempo = 120.0f;
        time.playing = playing ? 1 : 0;
        return time;
    }

    // The stream position of the first sub-block that runs with the new gain, or -1.
    int32_t appliedAt(float gainValue) const
    {
        // Compares floats exactly, which works because the gain's plain value equals the
        // normalized value that was queued. Ask only for a value other than the initial gain of 0,
        // since that one would match the first sub-block at once.
        for (const auto& block : effect.log) {
            if (block.gain == gainValue)
                return block.start;
        }
        return -1;
    }

    // Has to stay above the effect, which is given its address: members are built in order and
    // destroyed in reverse, so the host exists for the effect's whole life.
    RecordingHost host;
    StandInEffect effect{&host};
};

TEST_F(PluginBase, WithQuantizeOffTheQueueNeverAppliesAndIsEmptyAfterTheBlock)
{
    // False hands the change back to the caller, so the value seen at the end comes from the
    // direct set on the next line and the applied list stays empty.
    EXPECT_FALSE(effect.queueParameterChange(gain(), 0.75f, 0));
    gain()->setNormalizedValue(0.75f); // what the adapter does at once
    zxtest::runHostBlock(effect, timeAt(0, true), kBlock);
    EXPECT_TRUE(effect.applied.empty());
    EXPECT_EQ(effect.pendingChangeCount(), 0);
    EXPECT_FLOAT_EQ(gain()->value(), 0.75f);
}

struct QuantizeCase {
    double boundary; // samples from the block start to the next 8th note
    bool playing;
    // Longest sub-block in frames; -1 sets no limit and skips the length check in the test.
    int32_t maxSubBlock;
    int32_t expectedAt; // stream position across two blocks
};

class QuantizedChange : public PluginBase, public testing::WithParamInterface<QuantizeCase> {};

TEST_P(QuantizedChange, IsAppliedAtItsNoteBoundaryWithTheSubBlockCutThere)
{
    const QuantizeCase& c = GetParam();
    effect.maxSubBlock = c.maxSubBlock;
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    ASSERT_TRUE(effect.queueParameterChange(gain(), 0.5f, 0));
    // Four 8th notes make 44100 samples, so a boundary of 100 starts the block at 44000 and the
    // note falls 100 samples into it. A boundary of 0 starts the block right on the note.
    const double start = kEighthNote * 4 - c.boundary;
    zxtest::runHostBlock(effect, timeAt(start, c.playing), kBlock);
    // The second block continues the transport where the first ended, so a change held over at 512
    // can show up at its first sample.
    zxtest::runHostBlock(effect, timeAt(start + kBlock, c.playing), kBlock);
    EXPECT_EQ(appliedAt(0.5f), c.expectedAt);
    ASSERT_EQ(effect.applied.size(), 1u);
    EXPECT_EQ(effect.applied[0].hostIndex, StandInEffect::kGain);
    EXPECT_FLOAT_EQ(effect.applied[0].normalized, 0.5f);
    EXPECT_EQ(effect.pendingChangeCount(), 0);
    int32_t frames = 0;
    for (const auto& block : effect.log) {
        if (c.maxSubBlock > 0) {
            EXPECT_LE(block.length, c.maxSubBlock);
        }
        // However the blocks are cut, the pieces have to add up to 1024 frames, so no audio is
        // skipped or run twice.
        frames += block.length;
    }
    EXPECT_EQ(frames, 2 * kBlock);
}

// With the transport stopped the change lands at 0 instead of 100. A note at 511 is still inside
// the first block, and one at 512 waits for the start of the second. At 600, past the block end,
// the change is not held back and lands at 0. With a limit of 88, a cut still has to fall on 100,
// for instance after pieces of 88 and 12 frames.
INSTANTIATE_TEST_SUITE_P(Boundaries, QuantizedChange,
                         testing::Values(QuantizeCase{100, true, -1, 100}, QuantizeCase{100, false, -1, 0},
                                         QuantizeCase{0, true, -1, 0}, QuantizeCase{511, true, -1, 511},
                                         QuantizeCase{512, true, -1, 512}, QuantizeCase{600, true, -1, 0},
                                         QuantizeCase{100, true, 88, 100}, QuantizeCase{512, true, 88, 512}));

TEST_F(PluginBase, SubBlocksAreCutAtTheChange)
{
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    effect.queueParameterChange(gain(), 0.5f, 0);
    // The block starts 100 samples before the first 8th note, so the first piece is 100 frames
    // long with the old gain and the second starts at 100 with the new one.
    zxtest::runHostBlock(effect, timeAt(kEighthNote - 100, true), kBlock);
    ASSERT_GE(effect.log.size(), 2u);
    EXPECT_EQ(effect.log[0].length, 100);
    EXPECT_FLOAT_EQ(effect.log[0].gain, 0.0f);
    EXPECT_EQ(effect.log[1].start, 100);
    EXPECT_FLOAT_EQ(effect.log[1].gain, 0.5f);
}

TEST_F(PluginBase, ALaterChangeOfTheSameParameterReplacesTheWaitingOne)
{
    effect.setAutomationQuantize(Orvek::kQuantize16th);
    effect.queueParameterChange(gain(), 0.2f, 0);
    effect.queueParameterChange(gain(), 0.6f, 0);
    // A stopped transport has no note to wait for, so one block is enough to apply what is queued.
    // Only one change is recorded, which shows that 0.2 was replaced and not merely overwritten
    // later.
    zxtest::runHostBlock(effect, timeAt(0, false), kBlock);
    ASSERT_EQ(effect.applied.size(), 1u);
    EXPECT_FLOAT_EQ(gain()->value(), 0.6f);
}

TEST_F(PluginBase, SwitchingQuantizeOffAppliesWaitingChanges)
{
    effect.setAutomationQuantize(Orvek::kQuantizeWhole);
    ASSERT_TRUE(effect.queueParameterChange(gain(), 0.7f, 0));
    // Switching off releases the waiting change without dropping it: it still goes through the
    // queue and lands on the first sample of the next block, not on the next whole note.
    effect.setAutomationQuantize(Orvek::kQuantizeOff);
    zxtest::runHostBlock(effect, timeAt(100, true), kBlock);
    EXPECT_EQ(appliedAt(0.7f), 0);
    EXPECT_EQ(effect.applied.size(), 1u);
}

TEST_F(PluginBase, AChangeAppliedAtOnceCancelsAnOlderWaitingOne)
{
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    ASSERT_TRUE(effect.queueParameterChange(gain(), 0.2f, 0));
    effect.setAutomationQuantize(Orvek::kQuantizeOff);
    // The refused call also has to remove the 0.2 that is still waiting. If that stayed queued,
    // the next block would put the older value over the 0.8 set directly below.
    ASSERT_FALSE(effect.queueParameterChange(gain(), 0.8f, 0));
    gain()->setNormalizedValue(0.8f);
    zxtest::runHostBlock(effect, timeAt(0, true), kBlock);
    EXPECT_FLOAT_EQ(gain()->value(), 0.8f);
    EXPECT_TRUE(effect.applied.empty());
}

TEST_F(PluginBase, DiscardedChangesAreNeverApplied)
{
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    effect.queueParameterChange(gain(), 0.9f, 0);
    // The note lies exactly 512 samples after the block start, one past the last frame, so the
    // change is still pending when the block ends.
    zxtest::runHostBlock(effect, timeAt(kEighthNote - kBlock, true), kBlock); // waits at the block end
    EXPECT_EQ(effect.pendingChangeCount(), 1);
    effect.discardQueuedChanges();
    // A fresh change of another parameter shows that the queue still works after the discard: the
    // mix moves from its default of 50 to 0 while the gain stays at 0.
    effect.queueParameterChange(effect.getParameter(StandInEffect::kMix), 0.0f, 0);
    zxtest::runHostBlock(effect, timeAt(kEighthNote, true), kBlock);
    EXPECT_FLOAT_EQ(gain()->value(), 0.0f);
    EXPECT_FLOAT_EQ(effect.getParameter(StandInEffect::kMix)->value(), 0.0f);
}

TEST_F(PluginBase, NaNFromTheHostQueuesTheDefault)
{
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    Orvek::ParameterProperty* mix = effect.getParameter(StandInEffect::kMix);
    // Moves the mix away from its default of 50 first, since otherwise an ignored NaN would look
    // the same as one replaced by the default.
    mix->setValue(90.0f);
    effect.queueParameterChange(mix, std::numeric_limits<float>::quiet_NaN(), 0);
    zxtest::runHostBlock(effect, timeAt(0, false), kBlock);
    EXPECT_FLOAT_EQ(mix->value(), 50.0f);
}

TEST_F(PluginBase, QuantizeModeIsRangeCheckedAndSharedByInstances)
{
    StandInEffect other(nullptr);
    effect.setAutomationQuantize(Orvek::kQuantize8th);
    // Neither 7 nor -2 is a valid mode. Both have to leave the 8th-note setting alone, and the
    // second instance, which never set a mode, reads the same one.
    effect.setAutomationQuantize(7);
    effect.setAutomationQuantize(-2);
    EXPECT_EQ(other.automationQuantize(), Orvek::kQuantize8th);
}

TEST_F(PluginBase, ChangesQueuedFromAnotherThreadArriveWhole)
{
    effect.setAutomationQuantize(Orvek::kQuantize32nd);
    std::atomic<bool> lastQueued{false};
    constexpr int kChanges = 4000;
    std::thread hostThread([&] {
        for (int i = 1; i <= kChanges; ++i) {
            const float normalized = static_cast<float>(i) / kChanges;
            const bool queued = effect.queueParameterChange(gain(), normalized, 0);
            // Follows the same contract as a real caller: a change the queue did not take is set
            // directly. Either path may be taken while the other thread is running blocks.
            if (!queued)
                gain()->setNormalizedValue(normalized);
            // The last value is 4000 / 4000, exactly 1. Whether it was queued is kept, because the
            // final value is checked only in that case.
            if (i == kChanges)
                lastQueued.store(queued);
        }
    });
    for (int block = 0; block < 200; ++block)
        zxtest::runHostBlock(effect, timeAt(0, false), 64);
    hostThread.join();
    // Changes may arrive after the 200th block, so one more block runs after the join to empty the
    // queue before the pending count is read.
    zxtest::runHostBlock(effect, timeAt(0, false), 64);
    if (lastQueued.load()) {
        EXPECT_FLOAT_EQ(gain()->value(), 1.0f);
    }
    EXPECT_EQ(effect.pendingChangeCount(), 0);
}

TEST_F(PluginBase, BypassDeactivatesAndResumes)
{
    effect.setBypass(true);
    EXPECT_TRUE(effect.isBypassed());
    EXPECT_EQ(effect.deactivations, 1);
    effect.setBypass(false);
    EXPECT_FALSE(effect.isBypassed());
    EXPECT_EQ(effect.activations, 1);
    // A reset runs a full cycle, one deactivation and one activation, which takes both counters
    // from 1 to 2.
    effect.reset();
    EXPECT_EQ(effect.deactivations, 2);
    EXPECT_EQ(effect.activations, 2);
}

TEST_F(PluginBase, LatencyIsStoredAndReportedToTheHost)
{
    EXPECT_EQ(effect.setLatency(221), 1);
    EXPECT_EQ(effect.getLatency(), 221);
    EXPECT_EQ(host.latency, 221);
    StandInEffect alone(nullptr);
    // The result tells whether a host was informed, 0 without one, but the latency is stored
    // either way.
    EXPECT_EQ(alone.setLatency(10), 0);
    EXPECT_EQ(alone.getLatency(), 10);
}

TEST_F(PluginBase, ProgramsAndTheirNames)
{
    effect.setProgram(3);
    EXPECT_EQ(effect.getProgram(), 3);
    char name[8];
    // Filled with a visible character so that the empty string can only come from the call writing
    // a terminator.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(effect.getProgramName(name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(effect.getProgramNameIndexed(0, name, sizeof name));
    void* chunk = nullptr;
    EXPECT_EQ(effect.getBankChunk(&chunk), 0);
    EXPECT_FALSE(effect.setBankChunk("x", 1));
}

TEST_F(PluginBase, EditsAndAutomationNameTheRowTheHostSees)
{
    Orvek::ParameterProperty* flip = effect.getParameter(StandInEffect::kFlip);
    Orvek::ParameterProperty* mix = effect.getParameter(StandInEffect::kMix);
    effect.beginEdit(flip);
    effect.automate(flip);
    effect.endEdit(flip);
    // The flip parameter has row 1 in the host's list, yet its edits are not passed on. The mix,
    // at row 2, is reported with the normalized value: 25 of 100 becomes 0.25.
    EXPECT_TRUE(host.begun.empty());
    mix->setValue(25.0f);
    effect.beginEdit(mix);
    effect.automate(mix);
    effect.endEdit(mix);
    EXPECT_EQ(host.begun, std::vector<int32_t>{2});
    EXPECT_EQ(host.ended, std::vector<int32_t>{2});
    ASSERT_EQ(host.automated.size(), 1u);
    EXPECT_EQ(host.automated[0].hostIndex, 2);
    EXPECT_FLOAT_EQ(host.automated[0].normalized, 0.25f);
    EXPECT_EQ(effect.getHostParameter(2), mix);
}

TEST_F(PluginBase, HostIndexOfAForeignParameterIsMinusOne)
{
    // Set up on its own and not part of the effect, so the lookup has to answer -1 instead of a
    // row. A null pointer gets the same answer.
    Orvek::ParameterProperty foreign;
    foreign.setup({"X", "", "", 0, 1, 0, 0, true, 0, 0, 99});
    EXPECT_EQ(effect.hostIndexOf(&foreign), -1);
    EXPECT_EQ(effect.hostIndexOf(effect.getParameter(StandInEffect::kFlip)), 1);
    EXPECT_EQ(effect.hostIndexOf(nullptr), -1);
}

struct InterfaceName {
    int32_t type;
    const char* name;
};

class HostInterfaceName : public PluginBase, public testing::WithParamInterface<InterfaceName> {};

TEST_P(HostInterfaceName, NamesTheHostsInterfaceType)
{
    host.interfaceType = GetParam().type;
    EXPECT_STREQ(effect.getHostInterfaceName(), GetParam().name);
}

// Type 0 has a name of its own, a dash, while an unknown type such as 42 gives an empty string and
// not a null pointer.
INSTANTIATE_TEST_SUITE_P(Types, HostInterfaceName,
                         testing::Values(InterfaceName{0, "-"}, InterfaceName{1, "VST2"}, InterfaceName{2, "VST3"},
                                         InterfaceName{3, "RTAS"}, InterfaceName{4, "AU"}, InterfaceName{5, "AAX"},
                                         InterfaceName{6, "Orvek"}, InterfaceName{42, ""}));

TEST_F(PluginBase, WithoutAHostForwardingAnswersItsDefaults)
{
    StandInEffect alone(nullptr);
    EXPECT_STREQ(alone.getHostInterfaceName(), "NO_CALLBACK");
    EXPECT_DOUBLE_EQ(alone.getHostTempo(), 10.0);
    // These two calls have no result to check; they only have to return when there is no host to
    // forward to.
    alone.beginEdit(alone.getParameter(StandInEffect::kGain));
    alone.hostIdle();
    EXPECT_DOUBLE_EQ(effect.getHostTempo(), 128.0);
}

TEST_F(PluginBase, SettingsAndBusPairs)
{
    EXPECT_FLOAT_EQ(effect.getSampleRate(), 44100.0f);
    effect.setSampleRate(48000.0f);
    effect.setBlockSize(256);
    EXPECT_FLOAT_EQ(effect.getSampleRate(), 48000.0f);
    EXPECT_EQ(effect.getBlockSize(), 256);
    EXPECT_EQ(effect.getNumInputPairs(), 1);
    effect.setNumInputPairs(2);
    effect.setNumOutputPairs(3);
    EXPECT_EQ(effect.getNumInputPairs(), 2);
    EXPECT_EQ(host.inputPairs, 2);
    EXPECT_EQ(host.outputPairs, 3);
    EXPECT_EQ(effect.getNumHostParameters(), 3);
}

TEST_F(PluginBase, MidiEventsReachTheEffectNormalisedAndReordered)
{
    std::vector<Orvek::MidiEvent> events(3);
    events[0].deltaFrames = 4;
    // A note-on for channel 1 whose velocity is left at zero, which MIDI treats as a note-off. It
    // arrives as status 0x80 with the channel kept separately.
    events[0].status = 0x91;
    events[0].data1 = 60;
    events[1].deltaFrames = 4;
    events[1].status = 0xB0;
    // Controller 123 is All Notes Off. It shares frame 4 with the note before it and has to come
    // out first, so the order within one frame can change while frame 9 stays last.
    events[1].data1 = 123;
    events[2].deltaFrames = 9;
    events[2].status = 0xE0;
    events[2].data2 = 0x40;
    effect.processMidiEvents(events);
    ASSERT_EQ(effect.midi.size(), 3u);
    EXPECT_EQ(effect.midi[0].type, Orvek::kMidiAllNotesOff);
    EXPECT_EQ(effect.midi[1].type, Orvek::kMidiNoteOff);
    EXPECT_EQ(effect.midi[1].status, 0x80);
    EXPECT_EQ(effect.midi[1].channel, 1);
    EXPECT_EQ(effect.midi[2].type, Orvek::kMidiPitchBend);
}

TEST_F(PluginBase, TheEditorBelongsToTheInstance)
{
    auto* editor = dynamic_cast<Velmo::CVelmorraEditor*>(effect.editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->owner(), &effect);
    editor->setSize(534, 488);
    // The editor points this at a rectangle of its own; the test neither allocates nor frees it.
    Velmo::VelmoRect* rect = nullptr;
    EXPECT_EQ(editor->getRect(&rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_DOUBLE_EQ(rect->right, 534.0);
    EXPECT_DOUBLE_EQ(rect->bottom, 488.0);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_TRUE(editor->open(nullptr));
    EXPECT_TRUE(editor->isOpen());
    editor->close();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_FALSE(editor->onWheel(1.0f));
}

} // namespace
