#pragma once

#include "orvek/MidiEvent.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ParameterChangeInbox.h"
#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterEventList.h"
#include "orvek/ProcessData.h"
#include "orvek/TimeInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace Velmo {
class CVelmorraEditor;
}

namespace Orvek {

class ParameterProperty;

// Automation quantize modes: changes wait for the next boundary of this note value.
enum AutomationQuantize : int32_t {
    kQuantizeOff = -1,
    kQuantize32nd = 0,
    kQuantize16th = 1,
    kQuantize8th = 2,
    kQuantizeWhole = 3,
};

// The base of every plug-in instance. Host adapters drive an instance only through the
// virtual operations below, declared in the order the maker's hosts call them by slot
// (g++'s table layout makes no binary-compatibility promise); each has a harmless
// default. The base holds what every instance shares, forwards requests to its host,
// normalises MIDI and keeps the host's parameter changes until their sample offset.
//
// Threads: queueParameterChange may be called from any thread while the audio thread
// schedules, applies and clears; they meet only in a preallocated queue that never makes
// either side wait.
class OrvekOS : public ParameterChangeListener {
public:
    explicit OrvekOS(OrvekCallback* host);
    ~OrvekOS() override;
    OrvekOS(const OrvekOS&) = delete;
    OrvekOS& operator=(const OrvekOS&) = delete;

    void parameterChanged(ParameterProperty* parameter) override;
    virtual void setProgramName(const char* name);
    // Writes into `text` (capacity bytes) and answers whether there was a name.
    virtual int32_t getProgramName(char* text, std::size_t capacity);
    virtual bool getProgramNameIndexed(int32_t index, char* text, std::size_t capacity);
    virtual ParameterProperty* findParameterByIdentifier(const char* identifier);
    virtual ParameterProperty* getParameter(int32_t position);
    virtual ParameterProperty* findParameterByIndex(int32_t index);
    virtual ParameterProperty* getHostParameter(int32_t hostIndex);
    virtual int32_t hostIndexOf(ParameterProperty* parameter);
    virtual int32_t getNumParameters();
    virtual int32_t getNumHostParameters();
    virtual void process(ProcessData& data);
    virtual void setSampleRate(float sampleRate);
    virtual float getSampleRate();
    virtual void setBlockSize(int32_t blockSize);
    virtual int32_t getBlockSize();
    virtual void processMidiEvent(MidiEvent& event);
    virtual void processMidiEvents(std::span<MidiEvent> events);
    // Answers the size; *data stays owned by the instance.
    virtual int32_t getPresetChunk(void** data);
    // Answers whether the state was taken; a refused chunk leaves the state as it was.
    virtual bool setPresetChunk(const void* data, int32_t size);
    virtual int32_t getBankChunk(void** data);
    virtual bool setBankChunk(const void* data, int32_t size);
    virtual void setProgram(int32_t program);
    virtual int32_t getProgram();
    virtual int32_t setLatency(int32_t samples);
    virtual int32_t getLatency();
    virtual int32_t reservedSlot27();
    virtual void activate();
    virtual void deactivate();
    virtual void reset();
    virtual void beginEdit(ParameterProperty* parameter);
    virtual void beginEdit(int32_t hostIndex);
    virtual void endEdit(ParameterProperty* parameter);
    virtual void endEdit(int32_t hostIndex);
    virtual void automate(ParameterProperty* parameter);
    virtual void automate(int32_t hostIndex, float normalized);
    // A batch of changes (a load, the Init program); batches nest. When the outermost
    // ends the host is asked to re-read every parameter. Overrides call these.
    virtual void beginStateChange();
    virtual void endStateChange();
    virtual void setBypass(bool on);
    virtual bool isBypassed();
    virtual void setNumInputPairs(int32_t pairs);
    virtual void setNumOutputPairs(int32_t pairs);
    virtual int32_t getNumInputPairs();
    virtual int32_t getNumOutputPairs();
    virtual void hostIdle();
    virtual double getHostTempo();
    // -1: no limit.
    virtual int32_t getMaxSubBlockSize();
    virtual const char* getHostInterfaceName();
    // Answers true when the instance applied the change itself.
    virtual bool applyQueuedChange(int32_t hostIndex, float normalized);
    // Process-wide; modes outside kQuantizeOff..kQuantizeWhole are ignored.
    virtual void setAutomationQuantize(int32_t mode);
    virtual int32_t automationQuantize();

    // From the host's setting thread. Answers whether the change waits for the queue;
    // false means the caller applies it at once (quantizing off, or the queue full).
    bool queueParameterChange(ParameterProperty* parameter, float normalized, int32_t delay);
    // Audio thread, before a host block: takes in the queued changes and gives them
    // their sample offsets. Changes still waiting when quantizing was switched off are
    // applied here.
    void scheduleQueuedChanges(const TimeInfo& time, int32_t numSamples);
    // Audio thread, before each sub-block while quantizing: applies the changes due now
    // and shortens the sub-block to end at the next one.
    void applyDueChanges(int32_t& subBlockLength);
    // Audio thread, after each host block: drops the applied changes. A change whose
    // boundary falls on the block's end stays for the next block.
    void clearChangeQueue();
    // Any thread, before a state is set: every queued change is forgotten.
    void discardQueuedChanges() noexcept;

    // The listener that queued host changes are applied for (the host adapter): it is
    // not told of them, since the host made them; what they cause elsewhere it is told.
    void setHostChangeSource(ParameterChangeListener* source) noexcept { hostChangeSource_.store(source); }

    // Whether a batch of changes runs (any thread).
    bool isChangingState() const noexcept { return stateChangeDepth_.load() > 0; }

    Velmo::CVelmorraEditor* editor() const noexcept { return editor_.get(); }
    OrvekCallback* host() const noexcept { return host_; }
    int32_t pendingChangeCount() const noexcept { return changeQueue_.count(); }

protected:
    void setEditor(std::unique_ptr<Velmo::CVelmorraEditor> editor);

private:
    void takeInbox();
    void applyChange(ParameterEvent& change);

    std::atomic<int32_t> latency_{0};
    std::atomic<int32_t> blockSize_{0};
    std::atomic<float> sampleRate_{44100.0f};
    std::unique_ptr<Velmo::CVelmorraEditor> editor_;
    std::atomic<int32_t> currentProgram_{0};
    OrvekCallback* host_;
    std::atomic<bool> bypassed_{false};
    std::atomic<int32_t> stateChangeDepth_{0};
    std::atomic<int32_t> inputPairs_{1};
    std::atomic<int32_t> outputPairs_{1};
    ParameterEventList changeQueue_;
    ParameterChangeInbox inbox_;
    std::atomic<ParameterChangeListener*> hostChangeSource_{nullptr};
    std::atomic<uint32_t> generation_{0};
    uint32_t queueGeneration_ = 0;
};

} // namespace Orvek
