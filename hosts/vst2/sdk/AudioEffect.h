#pragma once

#include "hosts/vst2/sdk/AEffect.h"

#include <cstdint>

class AEffEditor;

// The plug-in side of the effect record: owns the record, routes the host's calls on it
// to virtual operations and offers the host services of the first interface version.
// Once the record is handed to the host, the host owns this object and deletes it with
// effClose. No exception leaves a call the host makes on the record.
class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams) noexcept;
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // Maps an opcode to its operation; host buffers a request needs are null-checked here
    // (0 answered) before any operation sees them.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    // Not reached by any opcode; an owner that wants idle time calls it.
    virtual void idle() {}

    virtual void setSampleRate(float sampleRate) { sampleRate_ = sampleRate; }
    virtual void setBlockSize(int32_t blockSize) { blockSize_ = blockSize; }

    virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) = 0;
    virtual void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames);

    virtual void setParameter(int32_t index, float value);
    virtual float getParameter(int32_t index);
    // Sets the parameter, then tells the host as automation.
    virtual void setParameterAutomated(int32_t index, float value);

    virtual int32_t getProgram() { return curProgram_; }
    virtual void setProgram(int32_t program) { curProgram_ = program; }
    virtual void setProgramName(char* name);
    // Text operations receive a non-null buffer and write at most its published size.
    virtual void getProgramName(char* name) { *name = '\0'; }
    virtual void getParameterLabel(int32_t index, char* label);
    virtual void getParameterDisplay(int32_t index, char* text);
    virtual void getParameterName(int32_t index, char* text);

    // Answers the size of the chunk *data points to (valid until the next call), 0 for none.
    virtual int32_t getChunk(void** data, bool isPreset);
    // Answers 0 when the chunk is refused.
    virtual int32_t setChunk(void* data, int32_t byteSize, bool isPreset);

    virtual AEffEditor* getEditor() { return editor_; }
    // Registers (or with null unregisters) the editor; it is not owned.
    void setEditor(AEffEditor* editor) noexcept;

    void setUniqueID(int32_t id) noexcept { cEffect_.uniqueID = id; }
    void setVersion(int32_t version) noexcept { cEffect_.version = version; }
    void setNumInputs(int32_t inputs) noexcept { cEffect_.numInputs = inputs; }
    void setNumOutputs(int32_t outputs) noexcept { cEffect_.numOutputs = outputs; }
    void setNumPrograms(int32_t programs) noexcept { cEffect_.numPrograms = programs; }
    void setNumParams(int32_t params) noexcept { cEffect_.numParams = params; }
    void setInitialDelay(int32_t delay) noexcept { cEffect_.initialDelay = delay; }
    void canProcessReplacing(bool state = true) noexcept { setFlag(effFlagsCanReplacing, state); }
    void canDoubleReplacing(bool state = true) noexcept { setFlag(effFlagsCanDoubleReplacing, state); }
    void programsAreChunks(bool state = true) noexcept { setFlag(effFlagsProgramChunks, state); }

    float getSampleRate() const noexcept { return sampleRate_; }
    int32_t getBlockSize() const noexcept { return blockSize_; }
    int32_t getNumInputs() const noexcept { return cEffect_.numInputs; }
    int32_t getNumOutputs() const noexcept { return cEffect_.numOutputs; }
    int32_t getNumParams() const noexcept { return cEffect_.numParams; }
    int32_t getNumPrograms() const noexcept { return cEffect_.numPrograms; }
    int32_t getInitialDelay() const noexcept { return cEffect_.initialDelay; }
    int32_t getUniqueID() const noexcept { return cEffect_.uniqueID; }
    bool hasFlag(int32_t flag) const noexcept { return (cEffect_.flags & flag) != 0; }

    // The record for the host; from this call on the host owns this object and host
    // notifications that need a known record (ioChanged) are sent.
    AEffect* releaseToHost() noexcept;
    bool isHandedToHost() const noexcept { return handedToHost_; }
    AEffect* getAeffect() noexcept { return &cEffect_; }

    audioMasterCallback getHostCallback() const noexcept { return audioMaster_; }
    // Calls the host; 0 without a host callback.
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    int32_t getMasterVersion();
    int32_t getCurrentUniqueId();
    void masterIdle();

protected:
    void setFlag(int32_t flag, bool state) noexcept;

private:
    intptr_t dispatchProgramOrParameter(int32_t opcode, int32_t index, intptr_t value, void* ptr);
    intptr_t dispatchEditor(int32_t opcode, void* ptr);

    audioMasterCallback audioMaster_;
    AEffEditor* editor_ = nullptr;
    float sampleRate_ = 44100.0f;
    int32_t blockSize_ = 1024;
    int32_t curProgram_ = 0;
    bool handedToHost_ = false;
    AEffect cEffect_{};
};
