#pragma once

#include "hosts/vst2/sdk/AudioEffect.h"
#include "hosts/vst2/sdk/VstEditorTypes.h"
#include "hosts/vst2/sdk/VstEvents.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "hosts/vst2/sdk/VstProperties.h"
#include "hosts/vst2/sdk/VstSpeakerArrangement.h"
#include "hosts/vst2/sdk/VstTimeInfo.h"

#include <cstdint>

// The effect base of interface version 2.4: the later opcodes as virtual operations with
// harmless defaults, and the host services added since the first version.
class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams) noexcept;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // Asks the host for MIDI when the plug-in is a synth or takes MIDI events.
    void resume() override;

    // events is never null here.
    virtual int32_t processEvents(VstEvents* events);
    virtual bool canParameterBeAutomated(int32_t index);
    // text may be null: the host then only asks whether conversion is supported.
    virtual bool string2parameter(int32_t index, char* text);
    virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text);
    virtual bool getInputProperties(int32_t index, VstPinProperties* properties);
    virtual bool getOutputProperties(int32_t index, VstPinProperties* properties);
    virtual bool getParameterProperties(int32_t index, VstParameterProperties* properties);
    virtual VstPlugCategory getPlugCategory();
    // Either arrangement may be null.
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output);
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output);
    virtual bool setBypass(bool onOff);
    virtual bool setProcessPrecision(int32_t precision);
    virtual bool getEffectName(char* name);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual int32_t getVendorVersion();
    virtual intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
    // Answers kVstCanDoYes, kVstCanDoNo or kVstCanDoUnknown; text is never null here.
    virtual int32_t canDo(const char* text);
    virtual int32_t getTailSize();
    virtual int32_t getVstVersion();
    virtual int32_t getNextShellPlugin(char* name);
    virtual int32_t startProcess();
    virtual int32_t stopProcess();
    virtual int32_t getNumMidiInputChannels();
    virtual int32_t getNumMidiOutputChannels();
    // info may be null.
    virtual int32_t beginLoadBank(VstPatchChunkInfo* info);
    virtual int32_t beginLoadProgram(VstPatchChunkInfo* info);
    virtual int32_t beginSetProgram();
    virtual int32_t endSetProgram();

    void isSynth(bool state = true) noexcept { setFlag(effFlagsIsSynth, state); }
    bool flaggedAsSynth() const noexcept { return hasFlag(effFlagsIsSynth); }
    void noTail(bool state = true) noexcept { setFlag(effFlagsNoSoundInStop, state); }

    // Host services; each answers false, 0 or null when the host does not answer.
    VstTimeInfo* getTimeInfo(int32_t filter);
    bool canHostDo(const char* text);
    bool getHostVendorString(char* text);
    bool getHostProductString(char* text);
    int32_t getHostVendorVersion();
    intptr_t hostVendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
    bool updateDisplay();
    // Not sent before the record is handed to the host, which could not place it yet.
    bool ioChanged();
    bool sizeWindow(int32_t width, int32_t height);
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);
    bool sendVstEventsToHost(VstEvents* events);
    void wantEvents();
    int32_t getCurrentProcessLevel();

private:
    intptr_t dispatchQuery(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t dispatchText(int32_t opcode, int32_t index, intptr_t value, char* text);
    intptr_t dispatchEditorKey(int32_t opcode, int32_t index, intptr_t value, float opt);
};
