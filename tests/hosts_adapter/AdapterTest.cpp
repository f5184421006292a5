/*
 * Checks the adapter through the record a host would hold: dispatcher opcodes, parameter calls and
 * audio blocks go in, and the tests look at the record, the effect's log and what the scripted
 * host heard. Most tests build one adapter with makeAdapter and leave closing it to the fixture;
 * those that loop over settings close it themselves, since the library is read only while an
 * adapter is made. The last two tests work without the fixture, because they expect that no
 * adapter comes into being.
 */
#include "tests/hosts_adapter/AdapterFixture.h"

#include "hosts/vst2/sdk/VstEntry.h"

#include <thread>

namespace adaptertest {
namespace {

TEST_F(AdapterTest, AnnouncesTheDescriptorAndTheInstance)
{
    makeAdapter();
    EXPECT_EQ(record->uniqueID, StandInLibrary::kFirstId);
    // The descriptor counts stereo pairs and the record counts channels, so one pair becomes 2.
    EXPECT_EQ(record->numInputs, 2);
    EXPECT_EQ(record->numOutputs, 2);
    EXPECT_EQ(record->numParams, 3);
    EXPECT_EQ(record->numPrograms, 1);
    EXPECT_EQ(record->initialDelay, StandInEffect::kLatency);
    EXPECT_TRUE(record->flags & effFlagsProgramChunks);
    EXPECT_FALSE(record->flags & effFlagsCanDoubleReplacing);
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(dispatch(effGetVendorVersion), 0x00010208);
    // The instance is asked for by the id of the first descriptor in the list.
    EXPECT_EQ(StandInLibrary::lastRequestedId, StandInLibrary::kFirstId);
    EXPECT_STREQ(effect->getHostInterfaceName(), "VST2");
}

// The effect's constructor already sets a latency of 10 while the adapter is being made. That must
// not reach a host that has no record yet, so the count starts at 0 and only the later change to
// 20 is heard.
TEST_F(AdapterTest, HostHearsOfNoIoChangeBeforeItHasTheRecord)
{
    makeAdapter();
    EXPECT_EQ(host.ioChanged, 0);
    effect->setLatency(20);
    EXPECT_EQ(host.ioChanged, 1);
    EXPECT_EQ(record->initialDelay, 20);
}

TEST_F(AdapterTest, TextsAreBoundedAndNotPaddedPastTheirTerminator)
{
    makeAdapter();
    struct Case {
        int32_t opcode;
        int32_t index;
        std::size_t limit;
    };
    for (const Case& c : {Case{effGetEffectName, 0, 32}, Case{effGetVendorString, 0, 64},
                          Case{effGetProductString, 0, 64}, Case{effGetParamName, 2, 64}}) {
        char buffer[256];
        // A filler other than zero makes each written byte visible. The byte after the terminator
        // must keep it: a copy that pads with zeros up to the limit, as strncpy does, would
        // overrun a host buffer that is shorter than that limit.
        std::memset(buffer, 0x7E, sizeof buffer);
        dispatch(c.opcode, c.index, 0, buffer);
        const std::size_t length = std::strlen(buffer);
        EXPECT_LT(length, c.limit) << c.opcode;
        EXPECT_EQ(buffer[length + 1], 0x7E) << c.opcode;
    }
    char name[64] = {};
    dispatch(effGetEffectName, 0, 0, name);
    // 31 characters and the terminator fill the 32 bytes.
    EXPECT_STREQ(name, "Stand-in Effect With A Name Lon");
}

// The answer depends on the text and, for MIDI, on the plug-in type: the same
// "receiveVstMidiEvent" gives 0 for an effect and 1 for a MIDI effect. Another case or a trailing
// blank makes it an unknown text, and format characters are just text.
TEST_F(AdapterTest, CanDoComparesTheWholeTextExactly)
{
    struct Case {
        const char* text;
        int32_t type;
        intptr_t answer;
    };
    const Case cases[] = {
        {"bypass", Orvek::kPluginTypeEffect, 1},
        {"Bypass", Orvek::kPluginTypeEffect, 0},
        {"bypass ", Orvek::kPluginTypeEffect, 0},
        {"receiveVstTimeInfo", Orvek::kPluginTypeEffect, 1},
        {"receiveVstMidiEvent", Orvek::kPluginTypeEffect, 0},
        {"receiveVstMidiEvent", Orvek::kPluginTypeMidiEffect, 1},
        {"sendVstMidiEvent", Orvek::kPluginTypeSynth, 1},
        {"receiveVstEvents", Orvek::kPluginTypeEffect, 0},
        {"%s%s%n", Orvek::kPluginTypeEffect, 0},
    };
    for (const Case& c : cases) {
        // The type is read while the library lists its descriptors, so it is set before
        // makeAdapter and every case needs an adapter of its own.
        StandInLibrary::pluginType = c.type;
        makeAdapter();
        EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text << " " << c.type;
        closeAdapter();
    }
}

TEST_F(AdapterTest, PinsAreStereoPairsLabelledWithTheName)
{
    makeAdapter();
    // Both channels of the one pair are asked for, and each answers as part of a stereo pin.
    for (int32_t index : {0, 1}) {
        VstPinProperties pin{};
        EXPECT_EQ(dispatch(effGetOutputProperties, index, 0, &pin), 1);
        EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
        EXPECT_EQ(pin.arrangementType, kSpeakerArrStereo);
        EXPECT_STRNE(pin.label, "");
        EXPECT_EQ(dispatch(effGetInputProperties, index, 0, &pin), 1);
    }
    VstPinProperties pin{};
    // With two channels, 2 is the first index past the end; it and a negative one are refused.
    EXPECT_EQ(dispatch(effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(dispatch(effGetInputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(dispatch(effGetOutputProperties, -1, 0, &pin), 0);
}

TEST_F(AdapterTest, ParameterPropertiesCutTheShortNameToTheRecord)
{
    makeAdapter();
    VstParameterProperties properties;
    // Filled with a non-zero pattern so that the zero flags and the empty category below prove
    // that the adapter wrote them.
    std::memset(&properties, 0x55, sizeof properties);
    ASSERT_EQ(dispatch(effGetParameterProperties, StandInEffect::kMix, 0, &properties), 1);
    EXPECT_EQ(std::strlen(properties.label), sizeof properties.label - 1);
    EXPECT_EQ(std::string(properties.label), std::string(StandInEffect::kLongShortName).substr(0, 63));
    // The short label's eight bytes are all used and no terminator follows, so it is compared by
    // length, not as a C string.
    EXPECT_EQ(std::string(properties.shortLabel, 8), "A short ");
    EXPECT_EQ(properties.displayIndex, StandInEffect::kMix);
    EXPECT_EQ(properties.flags, 0);
    EXPECT_EQ(properties.categoryLabel[0], '\0');

    ASSERT_EQ(dispatch(effGetParameterProperties, StandInEffect::kGain, 0, &properties), 1);
    EXPECT_STREQ(properties.label, "Gain");
    // Five characters, to include the terminator that a shorter name does get.
    EXPECT_EQ(std::string(properties.shortLabel, 5), std::string("Gain\0", 5));
    EXPECT_EQ(dispatch(effGetParameterProperties, 3, 0, &properties), 0);
}

TEST_F(AdapterTest, AutomatableFlagsComeFromTheParameters)
{
    makeAdapter();
    EXPECT_EQ(dispatch(effCanBeAutomated, StandInEffect::kGain), 1);
    EXPECT_EQ(dispatch(effCanBeAutomated, StandInEffect::kFlip), 0);
    // An index with no parameter behind it answers 0, the same as one that cannot be automated.
    EXPECT_EQ(dispatch(effCanBeAutomated, 7), 0);
}

TEST_F(AdapterTest, HostBlockIsCutIntoSubBlocksThatAdvance)
{
    host.time.sampleRate = 44100.0;
    host.time.tempo = 120.0;
    host.time.samplePos = 1000.0;
    host.time.ppqPos = 2.0;
    host.time.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid;
    makeAdapter();
    dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(effSetBlockSize, 0, 512);
    const std::vector<float> out = runBlock(512);

    ASSERT_EQ(effect->log.size(), 6u);
    // Quarter notes per sample: 120 a minute is 2 a second, or about 0.0000454 a sample. The
    // second sub-block, 88 samples in, so starts near 2.00399.
    const double ppqPerSample = 120.0 / (60.0 * 44100.0);
    for (std::size_t k = 0; k < 6; ++k) {
        const StandInEffect::SubBlock& block = effect->log[k];
        const double offset = 88.0 * static_cast<double>(k);
        EXPECT_EQ(block.length, k < 5 ? 88 : 72) << k;
        EXPECT_EQ(block.firstLeft, 1.0f + static_cast<float>(offset)) << k;
        EXPECT_EQ(block.firstRight, -(1.0f + static_cast<float>(offset))) << k;
        EXPECT_DOUBLE_EQ(block.samplePos, 1000.0 + offset) << k;
        EXPECT_NEAR(block.ppqPos, 2.0 + offset * ppqPerSample, 1e-9) << k;
        // A beat lasts 22050 samples here and the block starts on one, so all 512 samples lie
        // within the same beat and the count simply falls by the offset.
        EXPECT_EQ(block.samplesToNextBeat, effect->log[0].samplesToNextBeat - static_cast<int32_t>(offset)) << k;
    }
    EXPECT_EQ(out[0], 0.5f);
    // The ramp's last sample is 512, halved by the default gain to 256.
    EXPECT_EQ(out[511], 0.5f * 512.0f);
}

TEST_F(AdapterTest, BlockOfNoFramesRunsNoProcess)
{
    makeAdapter();
    runBlock(0);
    EXPECT_TRUE(effect->log.empty());
}

// No block size or sample rate has been sent, so the adapter has to be ready for audio as it was
// made. Sample 64 of the ramp is 64, which comes out as 32.
TEST_F(AdapterTest, FirstBlockBeforeAnyBlockSizeWorks)
{
    makeAdapter();
    const std::vector<float> out = runBlock(64);
    EXPECT_EQ(out[63], 0.5f * 64.0f);
}

TEST_F(AdapterTest, BlockLargerThanAnnouncedEnlargesTheBanks)
{
    makeAdapter();
    dispatch(effSetBlockSize, 0, 64);
    // Without a sub-block limit the whole host block goes through in one call, so the buffers must
    // hold all 3000 frames although 64 were announced. Under the limit of 88 it would have come as
    // 35 pieces.
    effect->maxSubBlock = -1;
    const std::vector<float> out = runBlock(3000);
    EXPECT_EQ(adapter->getBlockSize(), 3000);
    EXPECT_EQ(effect->getBlockSize(), 3000);
    ASSERT_EQ(effect->log.size(), 1u);
    EXPECT_EQ(out[2999], 0.5f * 3000.0f);
}

TEST_F(AdapterTest, MonoHostFeedsBothInputChannels)
{
    makeAdapter();
    VstSpeakerArrangement mono{};
    mono.numChannels = 1;
    VstSpeakerArrangement stereo{};
    stereo.numChannels = 2;
    // The input arrangement travels in the value argument and the output arrangement in the
    // pointer.
    ASSERT_EQ(dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &stereo), 1);
    std::vector<float> left(32, 0.25f), outLeft(32), outRight(32);
    // One pointer only, as a mono host gives: reading a second entry would run past the array.
    float* inputs[] = {left.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    record->processReplacing(record, inputs, outputs, 32);
    ASSERT_FALSE(effect->log.empty());
    EXPECT_EQ(effect->log[0].firstRight, 0.25f);
    // The right output proves the copy: 0.25 from the left input, halved by the gain.
    EXPECT_EQ(outRight[31], 0.125f);
}

TEST_F(AdapterTest, WithoutHostTimeTheDefaultTransportIsUsed)
{
    host.giveTime = false;
    makeAdapter();
    runBlock(16);
    ASSERT_EQ(effect->log.size(), 1u);
    EXPECT_EQ(effect->log[0].samplePos, 0.0);
    EXPECT_DOUBLE_EQ(adapter->getTempo(), 120.0);
}

TEST_F(AdapterTest, EditorChangeReachesTheHostOnceAndItsEchoIsIgnored)
{
    makeAdapter();
    // This host answers the report from inside it, with a different value. Were the echo applied,
    // Gain would end at 0.1 instead of 0.8.
    host.onAutomate = [](AEffect* effect, int32_t index, float value) {
        effect->setParameter(effect, index, value == 0.8f ? 0.1f : value);
    };
    effect->parameter(StandInEffect::kGain).setNormalizedValue(0.8f);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].index, StandInEffect::kGain);
    EXPECT_FLOAT_EQ(host.automation[0].value, 0.8f);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.8f);
}

// The counterpart of the echo test: what is ignored during a report is a change to the parameter
// being reported, not every call the host makes meanwhile.
TEST_F(AdapterTest, HostChangeToAnotherParameterDuringAReportIsApplied)
{
    makeAdapter();
    host.onAutomate = [](AEffect* effect, int32_t index, float) {
        if (index == StandInEffect::kGain)
            effect->setParameter(effect, StandInEffect::kMix, 0.25f);
    };
    effect->parameter(StandInEffect::kGain).setNormalizedValue(0.8f);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kMix).normalizedValue(), 0.25f);
    // The host's own change is not reported back to it.
    EXPECT_EQ(host.automation.size(), 1u);
}

TEST_F(AdapterTest, HostChangesAreNotReportedBack)
{
    makeAdapter();
    record->setParameter(record, StandInEffect::kGain, 0.3f);
    EXPECT_FLOAT_EQ(record->getParameter(record, StandInEffect::kGain), 0.3f);
    EXPECT_TRUE(host.automation.empty());
}

// Stands in for the effect's own links: a change of Gain moves Mix.
class LinkGainToMix : public Orvek::ParameterChangeListener {
public:
    explicit LinkGainToMix(StandInEffect& effect) : effect_(effect)
    {
        effect_.parameter(StandInEffect::kGain).addListener(this, false);
    }
    // The parameter holds a plain pointer to the listener, so the link must go before the effect
    // does.
    ~LinkGainToMix() override { effect_.parameter(StandInEffect::kGain).removeListener(this); }
    void parameterChanged(Orvek::ParameterProperty* gain) override
    {
        // Gain at 0.25 puts Mix at 0.75.
        effect_.parameter(StandInEffect::kMix).setNormalizedValue(1.0f - gain->normalizedValue());
    }

private:
    StandInEffect& effect_;
};

// Mix moves as a consequence of the host's change, which the host cannot know, so it is told of
// Mix but not of Gain. This holds whether the change applies inside setParameter or waits for the
// block.
TEST_F(AdapterTest, HostHearsWhatItsChangeMovedButNotItsOwnChange)
{
    for (bool quantized : {false, true}) {
        SCOPED_TRACE(quantized ? "quantized" : "at once");
        makeAdapter();
        host.time.tempo = 120.0;
        host.time.flags = 0; // stopped: a quantized change applies at the next block start
        effect->setAutomationQuantize(quantized ? Orvek::kQuantize16th : Orvek::kQuantizeOff);
        {
            // The inner scope removes the link before closeAdapter destroys the effect it refers
            // to.
            LinkGainToMix link(*effect);
            record->setParameter(record, StandInEffect::kGain, 0.25f);
            // In the quantized pass this is where the waiting change is applied; in the other pass
            // it has already happened.
            runBlock(32);
        }
        effect->setAutomationQuantize(Orvek::kQuantizeOff);
        ASSERT_EQ(host.automation.size(), 1u);
        EXPECT_EQ(host.automation[0].index, StandInEffect::kMix);
        EXPECT_FLOAT_EQ(host.automation[0].value, 0.75f);
        EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.25f);
        // The scripted host lives through both passes, so its list is emptied for the next count.
        host.automation.clear();
        closeAdapter();
    }
}

// Whether a change is the host's own has to be told by thread, not by time: the editor's change
// falls in the middle of the host's and must still be reported.
TEST_F(AdapterTest, EditorChangeOnAnotherThreadDuringAHostChangeReachesTheHost)
{
    makeAdapter();
    // A listener that, while the host's change is applied, has the editor thread change
    // another parameter and waits for it.
    class EditorOnOtherThread : public Orvek::ParameterChangeListener {
    public:
        explicit EditorOnOtherThread(StandInEffect& effect) : effect_(effect) {}
        void parameterChanged(Orvek::ParameterProperty*) override
        {
            std::thread editor([this] { effect_.parameter(StandInEffect::kMix).setNormalizedValue(0.75f); });
            // Joining inside the callback makes sure that the two changes overlap. It also means
            // that a lock held over this call and needed by the other thread would hang the test.
            editor.join();
        }

    private:
        StandInEffect& effect_;
    } listener(*effect);
    effect->parameter(StandInEffect::kGain).addListener(&listener, false);
    record->setParameter(record, StandInEffect::kGain, 0.3f);
    // The listener is a local and dies before TearDown closes the adapter, so it is taken off by
    // hand.
    effect->parameter(StandInEffect::kGain).removeListener(&listener);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].index, StandInEffect::kMix);
}

TEST_F(AdapterTest, NonAutomatableChangeIsNoAutomationButTheHostReReadsIt)
{
    makeAdapter();
    // Only the difference counts, so updates made while the adapter was set up do not matter.
    const int before = host.updateDisplay;
    effect->parameter(StandInEffect::kFlip).setNormalizedValue(1.0f);
    EXPECT_TRUE(host.automation.empty());
    EXPECT_EQ(host.updateDisplay, before + 1);
}

// Indexes outside the three parameters must neither change a value nor upset the queue of waiting
// changes, so a valid one sent after them still has to arrive.
TEST_F(AdapterTest, OutOfRangeSetParameterChangesNothingAndQueueKeepsWorking)
{
    makeAdapter();
    host.time.tempo = 120.0;
    host.time.flags = 0; // stopped: quantized changes apply at the block start
    effect->setAutomationQuantize(Orvek::kQuantize16th);
    for (int32_t index : {3, 100, -1})
        record->setParameter(record, index, 0.9f);
    EXPECT_EQ(record->getParameter(record, 3), 0.0f);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.5f);

    record->setParameter(record, StandInEffect::kGain, 0.2f);
    // Still the old value: the change waits until the next block starts.
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.5f);
    runBlock(32);
    effect->setAutomationQuantize(Orvek::kQuantizeOff);
    EXPECT_FLOAT_EQ(effect->parameter(StandInEffect::kGain).normalizedValue(), 0.2f);
    EXPECT_TRUE(host.automation.empty());
}

TEST_F(AdapterTest, OutOfRangeValueIsClamped)
{
    makeAdapter();
    record->setParameter(record, StandInEffect::kGain, 7.0f);
    EXPECT_FLOAT_EQ(record->getParameter(record, StandInEffect::kGain), 1.0f);
}

TEST_F(AdapterTest, ChunkRoundTripAndRefusal)
{
    makeAdapter();
    record->setParameter(record, StandInEffect::kGain, 0.3f);
    void* data = nullptr;
    const auto size = static_cast<int32_t>(dispatch(effGetChunk, 1, 0, &data));
    ASSERT_GT(size, 0);
    // Copied at once, because the bytes belong to the effect and a later effGetChunk writes over
    // them.
    std::vector<char> saved(static_cast<char*>(data), static_cast<char*>(data) + size);

    // Moves Gain off the saved value, so that 0.3 afterwards can only come from the load.
    record->setParameter(record, StandInEffect::kGain, 0.9f);
    EXPECT_EQ(dispatch(effSetChunk, 1, size, saved.data()), size);
    EXPECT_FLOAT_EQ(record->getParameter(record, StandInEffect::kGain), 0.3f);
    // The host re-reads the parameters after a load (also for the non-automatable one).
    const int displayUpdates = host.updateDisplay;
    EXPECT_GE(displayUpdates, 1);

    std::vector<char> broken = saved;
    // The first byte belongs to the chunk's magic, so the effect itself refuses this copy.
    broken[0] ^= 0x55;
    // Has to survive the three refusals that follow: a damaged chunk, a null pointer and a size of
    // 0. None of them may ask for a display update, and neither may this change.
    record->setParameter(record, StandInEffect::kGain, 0.6f);
    EXPECT_EQ(dispatch(effSetChunk, 1, size, broken.data()), 0);
    EXPECT_EQ(dispatch(effSetChunk, 1, size, nullptr), 0);
    EXPECT_EQ(dispatch(effSetChunk, 0, 0, saved.data()), 0);
    EXPECT_FLOAT_EQ(record->getParameter(record, StandInEffect::kGain), 0.6f);
    EXPECT_EQ(host.updateDisplay, displayUpdates);
}

TEST_F(AdapterTest, BypassSuspendsAndTellsTheInstance)
{
    makeAdapter();
    EXPECT_EQ(dispatch(effSetBypass, 0, 1), 1);
    EXPECT_TRUE(effect->isBypassed());
    // Switching bypass on resets the effect once.
    EXPECT_EQ(effect->resets, 1);
    EXPECT_EQ(dispatch(effSetBypass, 0, 0), 1);
    EXPECT_FALSE(effect->isBypassed());
}

TEST_F(AdapterTest, VendorRequests)
{
    // Set before makeAdapter, since the editor is made along with the instance.
    StandInLibrary::withEditor = true;
    makeAdapter();
    EXPECT_EQ(dispatch(effVendorSpecific, vstFourCC('k', 'A', 'u', 'd'), vstFourCC('k', 'R', 'S', 'T')), 1);
    EXPECT_EQ(effect->resets, 1);
    // Two selectors that differ in the case of the last letter are both accepted. The editor has
    // not been opened, and the wheel distance still reaches it unscaled.
    for (int32_t selector : {vstFourCC('s', 't', 'C', 'A'), vstFourCC('s', 't', 'C', 'a')}) {
        EXPECT_EQ(dispatch(effVendorSpecific, selector, vstFourCC('W', 'h', 'e', 'e'), nullptr, 2.5f), 1);
        EXPECT_EQ(StandInLibrary::editorCounts.lastWheel, 2.5f);
    }
    // Selector and value must both match: one changed letter in the value, or a value of 0 with
    // the other selector, is answered with 0.
    EXPECT_EQ(dispatch(effVendorSpecific, vstFourCC('s', 't', 'C', 'A'), vstFourCC('W', 'h', 'e', 'x')), 0);
    EXPECT_EQ(dispatch(effVendorSpecific, vstFourCC('k', 'A', 'u', 'd'), 0), 0);
}

TEST_F(AdapterTest, WheelWithoutEditorAnswersZero)
{
    makeAdapter();
    EXPECT_EQ(dispatch(effVendorSpecific, vstFourCC('s', 't', 'C', 'A'), vstFourCC('W', 'h', 'e', 'e')), 0);
}

TEST_F(AdapterTest, MidiEventsReachTheInstanceWithTheNextBlock)
{
    StandInLibrary::pluginType = Orvek::kPluginTypeMidiEffect;
    makeAdapter();
    VstMidiEvent noteOn{};
    noteOn.type = kVstMidiType;
    noteOn.deltaFrames = 5;
    // A note-on whose low four bits carry the channel. The effect sees the type without them, as
    // 0x90, and the velocity of 127 as 1.0.
    noteOn.midiData[0] = static_cast<char>(0x91);
    noteOn.midiData[1] = 60;
    noteOn.midiData[2] = 127;
    VstEvent sysex{};
    sysex.type = kVstSysExType;
    VstEvents events{};
    events.numEvents = 2;
    events.events[0] = reinterpret_cast<VstEvent*>(&noteOn);
    events.events[1] = &sysex;
    EXPECT_EQ(dispatch(effProcessEvents, 0, 0, &events), 1);
    // Events are held back until the next block, so that their frame offsets refer to its start.
    EXPECT_TRUE(effect->midi.empty());
    runBlock(16);
    // Only the note arrives; the system exclusive event is passed over without spoiling the one
    // before it.
    ASSERT_EQ(effect->midi.size(), 1u);
    EXPECT_EQ(effect->midi[0].deltaFrames, 5);
    EXPECT_EQ(effect->midi[0].type, 0x90);
    EXPECT_EQ(effect->midi[0].note, 60);
    EXPECT_FLOAT_EQ(effect->midi[0].velocity, 1.0f);
    EXPECT_EQ(dispatch(effGetNumMidiInputChannels), 1);
}

TEST_F(AdapterTest, CallbackFaceForwardsToTheHost)
{
    makeAdapter();
    const int before = host.count(audioMasterBeginEdit);
    // An index of -1 stands for no parameter: the call is answered with 1, but the host hears
    // nothing.
    EXPECT_EQ(adapter->beginEdit(-1), 1);
    EXPECT_EQ(adapter->endEdit(-1), 1);
    EXPECT_EQ(host.count(audioMasterBeginEdit), before);
    EXPECT_EQ(adapter->beginEdit(2), 1);
    EXPECT_EQ(host.count(audioMasterBeginEdit), before + 1);
    EXPECT_EQ(adapter->setNumInputs(2), 1);
    // setNumInputs counts stereo pairs, so 2 become four channels in the record.
    EXPECT_EQ(record->numInputs, 4);
    EXPECT_EQ(adapter->getInterfaceType(), Orvek::kHostInterfaceVst2);
    char product[8];
    EXPECT_EQ(adapter->getHostProductString(product, sizeof product), 1);
    // Eight bytes leave room for seven characters and the terminator.
    EXPECT_STREQ(product, "Test Ho");
}

TEST_F(AdapterTest, HostHearsOfALatencyOnlyWhenItChanges)
{
    makeAdapter();
    const int before = host.ioChanged;
    // Each value is compared with the one before, starting from 10: the first 10 is no change,
    // then 20, 30 and 20 again are, and the repeats are not, which makes three.
    for (int32_t samples : {StandInEffect::kLatency, 20, 20, 30, 20, 20})
        adapter->setLatency(samples);
    EXPECT_EQ(host.ioChanged - before, 3);
    EXPECT_EQ(record->initialDelay, 20);
}

TEST(VstEntryTest, HostAnsweringVersionZeroGetsNothing)
{
    // No fixture runs here, so the instance pointer checked at the end is cleared by hand.
    StandInLibrary::reset();
    ScriptedHost host;
    host.version = 0;
    auto factory = [](audioMasterCallback callback) -> std::unique_ptr<AudioEffect> {
        return Orvek::OrvekVST::create(callback, StandInLibrary::library());
    };
    EXPECT_EQ(runVstEntry(ScriptedHost::callback, factory), nullptr);
    // The factory would have left an instance here, so null shows that the version was checked
    // before anything was made.
    EXPECT_EQ(StandInLibrary::lastInstance, nullptr);
}

TEST(VstEntryTest, LibraryWithoutInstanceGivesNoAdapter)
{
    ScriptedHost host;
    // Descriptors are there, but the request for an instance yields null.
    const Orvek::PluginLibrary empty{StandInLibrary::build, [](Orvek::OrvekCallback*, int32_t) -> Orvek::OrvekOS* {
                                         return nullptr;
                                     }, nullptr};
    EXPECT_EQ(Orvek::OrvekVST::create(ScriptedHost::callback, empty), nullptr);
    // The reverse case: the list is reported as built but is empty, so there is no id to ask for
    // although create would work.
    const Orvek::PluginLibrary noDescriptors{[](Orvek::PluginDescriptorList&) { return true; }, StandInLibrary::create,
                                            nullptr};
    EXPECT_EQ(Orvek::OrvekVST::create(ScriptedHost::callback, noDescriptors), nullptr);
}

} // namespace
} // namespace adaptertest
