/*
 * Supplies what the tests need to drive a VST2 adapter from the host's side: an effect with known
 * parameters that logs what it is given, a library that builds it, and a fixture that holds the
 * result. makeAdapter hands the library to the adapter, which fetches the descriptors and an
 * instance through it, and closeAdapter ends all of it with effClose. The library's settings are
 * static, so a test changes them before makeAdapter, and the fixture resets them around each test.
 * Audio goes from runBlock through the record to the effect's process, whose log the tests then
 * read.
 */
#pragma once

#include "hosts/native/PluginLibrary.h"
#include "hosts/vst2/OrvekVST.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "orvek/OrvekOS.h"
#include "orvek/ParameterProperty.h"
#include "orvek/PropertyManager.h"
#include "tests/hosts_adapter/ScriptedHost.h"
#include "velmo/views/VelmorraEditor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace adaptertest {

// A toolkit editor that counts what the wrapper and the idle list ask of it.
class CountingEditor : public Velmo::CVelmorraEditor {
public:
    // Kept outside the editor so that a test can still read it once the editor is gone; it must
    // outlive the editor, whose destructor writes to it.
    struct Counts {
        int opens = 0;
        int closes = 0;
        int idles = 0;
        float lastWheel = 0.0f;
        bool destroyedWhileOpen = false;
    };

    CountingEditor(Orvek::OrvekOS* owner, Counts& counts) : CVelmorraEditor(owner), counts_(counts)
    {
        setSize(300, 200);
    }
    // The base part is still alive here, so isOpen() tells whether close was left out before
    // destruction.
    ~CountingEditor() override { counts_.destroyedWhileOpen = isOpen(); }
    bool open(void* parent) override
    {
        ++counts_.opens;
        return CVelmorraEditor::open(parent);
    }
    void close() override
    {
        ++counts_.closes;
        CVelmorraEditor::close();
    }
    // Only counts; the base class's idle is not called, unlike open and close, which pass on.
    void idle() override { ++counts_.idles; }
    bool onWheel(float distance) override
    {
        counts_.lastWheel = distance;
        return true;
    }

private:
    Counts& counts_;
};

// An effect standing in for the real one: three parameters (the second not automatable,
// the third with a short name longer than any host record), a latency, a sub-block
// limit, a chunk of its parameter values (loaded as one batch), and a log of every
// sub-block it processes.
class StandInEffect : public Orvek::OrvekOS {
public:
    // These double as positions in the registry, so the order must match the addParameter calls in
    // the constructor.
    enum Row { kGain, kFlip, kMix };
    static constexpr int32_t kLatency = 10;
    static constexpr uint32_t kChunkMagic = 0x5A785374;

    // The first sample of each channel is enough to tell where in a ramp input the sub-block
    // begins; the time fields are those handed over with that sub-block.
    struct SubBlock {
        int32_t length;
        float firstLeft;
        float firstRight;
        double samplePos;
        double ppqPos;
        int32_t samplesToNextBeat;
    };

    // Holds plain values, not normalized ones: Mix at its default is stored as 50, not 0.5.
    struct Chunk {
        uint32_t magic;
        float values[3];
    };

    StandInEffect(Orvek::OrvekCallback* host, CountingEditor::Counts* editorCounts) : OrvekOS(host)
    {
        registry_.addParameter({"GAIN", "Gain", "Gain", 0, 1, 0.5f, 0.5f, true, 0, 1, kGain});
        registry_.addParameter({"FLIP", "Flip", "Flip", 0, 1, 0, 0, false, 0, 8, kFlip});
        registry_.addParameter({"MIX", kLongShortName, "Dry/Wet", 0, 100, 50, 50, true, 0, 2, kMix});
        // A null editorCounts means an effect without an editor.
        if (editorCounts)
            setEditor(std::make_unique<CountingEditor>(this, *editorCounts));
        setLatency(kLatency);
    }

    static constexpr const char* kLongShortName =
        "A short name far longer than the sixty-four bytes a host's parameter record can hold, cut";

    Orvek::ParameterProperty* getParameter(int32_t position) override { return registry_.parameter(position); }
    int32_t getNumParameters() override { return registry_.parameterCount(); }
    int32_t getMaxSubBlockSize() override { return maxSubBlock; }
    void process(Orvek::ProcessData& data) override
    {
        Orvek::AudioStereoBus& in = data.inputs[0];
        Orvek::AudioStereoBus& out = data.outputs[0];
        // Reads sample 0 of both channels, so process needs at least one sample.
        log.push_back({data.numSamples, in.left()[0], in.right()[0], data.time.samplePos, data.time.ppqPos,
                       data.time.samplesToNextBeat});
        // Only Gain touches the audio. At its default of 0.5 each output sample is half the input;
        // Flip and Mix exist just to be set and reported.
        const float gain = registry_.parameter(kGain)->value();
        for (int32_t i = 0; i < data.numSamples; ++i) {
            out.left()[i] = in.left()[i] * gain;
            out.right()[i] = in.right()[i] * gain;
        }
    }
    void processMidiEvent(Orvek::MidiEvent& event) override { midi.push_back(event); }
    void reset() override { ++resets; }
    // The pointer leads to a member that the next call overwrites, so a caller that wants to keep
    // the state copies it.
    int32_t getPresetChunk(void** data) override
    {
        chunk_.magic = kChunkMagic;
        for (int i = 0; i < 3; ++i)
            chunk_.values[i] = registry_.parameter(i)->value();
        *data = &chunk_;
        return sizeof chunk_;
    }
    // Everything that can be refused is checked before the state change begins, so a refusal
    // changes no value and each begin meets its end.
    bool setPresetChunk(const void* data, int32_t size) override
    {
        Chunk chunk{};
        if (size != static_cast<int32_t>(sizeof chunk))
            return false;
        std::memcpy(&chunk, data, sizeof chunk);
        if (chunk.magic != kChunkMagic)
            return false;
        // The bracket turns three separate sets into one load, for which the reporting tests
        // expect a single display update.
        beginStateChange();
        for (int i = 0; i < 3; ++i)
            registry_.parameter(i)->setValue(chunk.values[i]);
        endStateChange();
        return true;
    }

    // Dereferences without a check: row must be one of Row's values.
    Orvek::ParameterProperty& parameter(int row) { return *registry_.parameter(row); }

    // Public so that a test can change it. With 88, a host block of 512 arrives as five pieces of
    // 88 and one of 72.
    int32_t maxSubBlock = 88;
    int resets = 0;
    std::vector<SubBlock> log;
    std::vector<Orvek::MidiEvent> midi;

private:
    Orvek::CPropertyManager registry_;
    Chunk chunk_{};
};

// The library the adapter is built over: one or two descriptors, each giving a stand-in.
struct StandInLibrary {
    static inline int descriptorCount = 1;
    static inline int32_t pluginType = Orvek::kPluginTypeEffect;
    static inline bool withEditor = false;
    static inline CountingEditor::Counts editorCounts{};
    // Borrowed: the instance belongs to the caller of create and is gone once the adapter is
    // closed.
    static inline StandInEffect* lastInstance = nullptr;
    static inline int32_t lastRequestedId = -1;

    static constexpr int32_t kFirstId = vstFourCC('Z', 'x', 'S', '1');
    static constexpr int32_t kSecondId = vstFourCC('Z', 'x', 'S', '2');

    static bool build(Orvek::PluginDescriptorList& list)
    {
        Orvek::PluginDescriptor first;
        first.uniqueId = kFirstId;
        first.name = "Stand-in Effect With A Name Longer Than Thirty-Two";
        first.productName = "Stand-in Product";
        first.vendor = "Stand-in Vendor";
        first.inputPairs = 1;
        first.outputPairs = 1;
        first.numPrograms = 1;
        first.type = pluginType;
        first.versionNumber = 0x00010208;
        first.midiChannels = 1;
        list.append(first);
        if (descriptorCount > 1) {
            // A copy, so the second differs from the first in its id and name alone.
            Orvek::PluginDescriptor second = first;
            second.uniqueId = kSecondId;
            second.name = "Second";
            list.append(second);
        }
        return true;
    }

    static Orvek::OrvekOS* create(Orvek::OrvekCallback* host, int32_t uniqueId)
    {
        lastRequestedId = uniqueId;
        lastInstance = new StandInEffect(host, withEditor ? &editorCounts : nullptr);
        return lastInstance;
    }

    static Orvek::PluginLibrary library() { return {build, create, nullptr}; }

    static void reset()
    {
        descriptorCount = 1;
        pluginType = Orvek::kPluginTypeEffect;
        withEditor = false;
        editorCounts = {};
        lastInstance = nullptr;
        lastRequestedId = -1;
    }
};

// One adapter over a stand-in effect, handed to the host the way the entry does.
class AdapterTest : public ::testing::Test {
protected:
    void SetUp() override { StandInLibrary::reset(); }
    void TearDown() override
    {
        // Closing comes first, because the editor's destructor still writes to editorCounts, which
        // the reset then clears.
        closeAdapter();
        StandInLibrary::reset();
    }

    void makeAdapter()
    {
        std::unique_ptr<Orvek::OrvekVST> made = Orvek::OrvekVST::create(ScriptedHost::callback, StandInLibrary::library());
        ASSERT_TRUE(made);
        // Ownership leaves the unique_ptr here. From now on effClose ends the adapter, and the
        // fixture must not delete it.
        adapter = made.release();
        record = adapter->releaseToHost();
        effect = StandInLibrary::lastInstance;
    }

    // Can be called again at no cost, as a null record skips the dispatch: tests that close in a
    // loop are followed by TearDown's own call.
    void closeAdapter()
    {
        if (record)
            record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
        record = nullptr;
        adapter = nullptr;
        effect = nullptr;
    }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return record->dispatcher(record, opcode, index, value, ptr, opt);
    }

    // Runs one block of a ramp input (sample i of the block is start + i) through the plug-in.
    std::vector<float> runBlock(int32_t frames, float start = 1.0f)
    {
        std::vector<float> left(frames), right(frames), outLeft(frames), outRight(frames);
        for (int32_t i = 0; i < frames; ++i) {
            left[i] = start + static_cast<float>(i);
            // The right channel is the negated left, so swapped or doubled channels show up in the
            // log.
            right[i] = -left[i];
        }
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        record->processReplacing(record, inputs, outputs, frames);
        // Only the left output is returned; a test that needs the right one calls processReplacing
        // itself.
        return outLeft;
    }

    ScriptedHost host;
    Orvek::OrvekVST* adapter = nullptr;
    AEffect* record = nullptr;
    StandInEffect* effect = nullptr;
};

} // namespace adaptertest
