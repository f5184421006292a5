#pragma once

#include "orvek/OrvekCallback.h"
#include "orvek/OrvekOS.h"
#include "orvek/PropertyManager.h"
#include "velmo/views/VelmorraEditor.h"

#include <string>
#include <vector>

namespace zxtest {

// A host of our own: records what the instance asks of it.
class RecordingHost : public Orvek::OrvekCallback {
public:
    struct Automation {
        int32_t hostIndex;
        float normalized;
    };

    int32_t setLatency(int32_t samples) override
    {
        latency = samples;
        return 1;
    }
    int32_t beginEdit(int32_t hostIndex) override
    {
        begun.push_back(hostIndex);
        return 1;
    }
    int32_t endEdit(int32_t hostIndex) override
    {
        ended.push_back(hostIndex);
        return 1;
    }
    void automate(int32_t hostIndex, float normalized) override { automated.push_back({hostIndex, normalized}); }
    int32_t setNumInputs(int32_t pairs) override
    {
        inputPairs = pairs;
        return 1;
    }
    int32_t setNumOutputs(int32_t pairs) override
    {
        outputPairs = pairs;
        return 1;
    }
    double getTempo() override { return 128.0; }
    int32_t getInterfaceType() override { return interfaceType; }

    int32_t interfaceType = Orvek::kHostInterfaceVst2;
    int32_t latency = -1;
    int32_t inputPairs = -1;
    int32_t outputPairs = -1;
    std::vector<int32_t> begun;
    std::vector<int32_t> ended;
    std::vector<Automation> automated;
};

// A tiny effect: three parameters, the middle one not automatable; it logs every
// sub-block with the gain in force and every MIDI event it is given.
class StandInEffect : public Orvek::OrvekOS {
public:
    enum Row { kGain, kFlip, kMix };

    struct SubBlock {
        int32_t start;
        int32_t length;
        float gain;
    };

    explicit StandInEffect(Orvek::OrvekCallback* host) : OrvekOS(host)
    {
        registry_.addParameter({"GAIN", "Gain", "Gain", 0, 1, 0, 0, true, 0, 1, kGain});
        registry_.addParameter({"FLIP", "Flip", "Flip", 0, 1, 0, 0, false, 0, 8, kFlip});
        registry_.addParameter({"MIX", "Mix", "Dry/Wet", 0, 100, 50, 50, true, 0, 2, kMix});
        setEditor(std::make_unique<Velmo::CVelmorraEditor>(this));
    }

    Orvek::ParameterProperty* getParameter(int32_t position) override { return registry_.parameter(position); }
    int32_t getNumParameters() override { return registry_.parameterCount(); }
    int32_t getMaxSubBlockSize() override { return maxSubBlock; }
    void process(Orvek::ProcessData& data) override
    {
        log.push_back({position, data.numSamples, registry_.parameter(kGain)->value()});
        position += data.numSamples;
    }
    void processMidiEvent(Orvek::MidiEvent& event) override { midi.push_back(event); }
    bool applyQueuedChange(int32_t hostIndex, float normalized) override
    {
        applied.push_back({hostIndex, normalized});
        return false;
    }
    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }

    int32_t maxSubBlock = -1;
    int32_t position = 0;
    std::vector<SubBlock> log;
    std::vector<Orvek::MidiEvent> midi;
    std::vector<RecordingHost::Automation> applied;
    int activations = 0;
    int deactivations = 0;

private:
    Orvek::CPropertyManager registry_;
};

// Drives one host block the way a host adapter does: schedule, cut into sub-blocks,
// apply due changes while quantizing, process, clear.
inline void runHostBlock(StandInEffect& effect, const Orvek::TimeInfo& time, int32_t frames)
{
    Orvek::ProcessData data;
    effect.scheduleQueuedChanges(time, frames);
    const int32_t limit = effect.getMaxSubBlockSize() < 0 ? frames : std::min(effect.getMaxSubBlockSize(), frames);
    for (int32_t remaining = frames; remaining > 0;) {
        int32_t length = std::min(remaining, limit);
        if (effect.automationQuantize() != Orvek::kQuantizeOff)
            effect.applyDueChanges(length);
        data.numSamples = length;
        effect.process(data);
        remaining -= length;
    }
    effect.clearChangeQueue();
}

} // namespace zxtest
