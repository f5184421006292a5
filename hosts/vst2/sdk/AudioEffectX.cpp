#include "hosts/vst2/sdk/AudioEffectX.h"

#include "hosts/vst2/sdk/AEffEditor.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams) noexcept
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effProcessEvents: {
        auto* events = static_cast<VstEvents*>(ptr);
        if (!events || events->numEvents < 0)
            return 0;
        return processEvents(events);
    }
    case effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
            ? 1
            : 0;
    case effGetSpeakerArrangement:
        if (!value || !ptr)
            return 0;
        return getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                     static_cast<VstSpeakerArrangement**>(ptr))
            ? 1
            : 0;
    case effSetBlockSizeAndSampleRate:
        setBlockSize(static_cast<int32_t>(value));
        setSampleRate(opt);
        return 0;
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnobMode:
        return dispatchEditorKey(opcode, index, value, opt);
    case effGetProgramNameIndexed:
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effShellGetNextPlugin:
    case effCanDo:
    case effString2Parameter:
        return dispatchText(opcode, index, value, static_cast<char*>(ptr));
    default:
        return dispatchQuery(opcode, index, value, ptr, opt);
    }
}

intptr_t AudioEffectX::dispatchText(int32_t opcode, int32_t index, intptr_t value, char* text)
{
    if (opcode == effString2Parameter)
        return string2parameter(index, text) ? 1 : 0;
    if (!text)
        return 0;
    switch (opcode) {
    case effGetProgramNameIndexed:
        return getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
    case effGetEffectName:
        return getEffectName(text) ? 1 : 0;
    case effGetVendorString:
        return getVendorString(text) ? 1 : 0;
    case effGetProductString:
        return getProductString(text) ? 1 : 0;
    case effShellGetNextPlugin:
        return getNextShellPlugin(text);
    case effCanDo:
        return canDo(text);
    default:
        return 0;
    }
}

intptr_t AudioEffectX::dispatchEditorKey(int32_t opcode, int32_t index, intptr_t value, float opt)
{
    AEffEditor* editor = getEditor();
    if (!editor)
        return 0;
    if (opcode == effSetEditKnobMode)
        return editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
    VstKeyCode key{};
    key.character = index;
    key.virt = static_cast<unsigned char>(value);
    key.modifier = static_cast<unsigned char>(static_cast<int32_t>(opt));
    const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
    return used ? 1 : 0;
}

intptr_t AudioEffectX::dispatchQuery(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetInputProperties:
        return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetParameterProperties:
        return ptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    case effGetTailSize:
        return getTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effStartProcess:
        return startProcess();
    case effStopProcess:
        return stopProcess();
    case effSetTotalSampleToProcess:
        return value;
    case effSetProcessPrecision:
        return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
    case effGetNumMidiInputChannels:
        return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
        return getNumMidiOutputChannels();
    case effBeginLoadBank:
        return beginLoadBank(static_cast<VstPatchChunkInfo*>(ptr));
    case effBeginLoadProgram:
        return beginLoadProgram(static_cast<VstPatchChunkInfo*>(ptr));
    case effBeginSetProgram:
        return beginSetProgram();
    case effEndSetProgram:
        return endSetProgram();
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume()
{
    if (flaggedAsSynth() || canDo("receiveVstMidiEvent") == kVstCanDoYes)
        wantEvents();
}

int32_t AudioEffectX::processEvents(VstEvents*)
{
    return 0;
}

bool AudioEffectX::canParameterBeAutomated(int32_t)
{
    return true;
}

bool AudioEffectX::string2parameter(int32_t, char*)
{
    return false;
}

bool AudioEffectX::getProgramNameIndexed(int32_t, int32_t, char*)
{
    return false;
}

bool AudioEffectX::getInputProperties(int32_t, VstPinProperties*)
{
    return false;
}

bool AudioEffectX::getOutputProperties(int32_t, VstPinProperties*)
{
    return false;
}

bool AudioEffectX::getParameterProperties(int32_t, VstParameterProperties*)
{
    return false;
}

VstPlugCategory AudioEffectX::getPlugCategory()
{
    return flaggedAsSynth() ? kPlugCategSynth : kPlugCategUnknown;
}

bool AudioEffectX::setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*)
{
    return false;
}

bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output)
{
    *input = nullptr;
    *output = nullptr;
    return false;
}

bool AudioEffectX::setBypass(bool)
{
    return false;
}

bool AudioEffectX::setProcessPrecision(int32_t)
{
    return false;
}

bool AudioEffectX::getEffectName(char*)
{
    return false;
}

bool AudioEffectX::getVendorString(char*)
{
    return false;
}

bool AudioEffectX::getProductString(char*)
{
    return false;
}

int32_t AudioEffectX::getVendorVersion()
{
    return 0;
}

intptr_t AudioEffectX::vendorSpecific(int32_t, intptr_t, void*, float)
{
    return 0;
}

int32_t AudioEffectX::canDo(const char*)
{
    return kVstCanDoUnknown;
}

int32_t AudioEffectX::getTailSize()
{
    return 0;
}

int32_t AudioEffectX::getVstVersion()
{
    return kVstVersion;
}

int32_t AudioEffectX::getNextShellPlugin(char* name)
{
    *name = '\0';
    return 0;
}

int32_t AudioEffectX::startProcess()
{
    return 0;
}

int32_t AudioEffectX::stopProcess()
{
    return 0;
}

int32_t AudioEffectX::getNumMidiInputChannels()
{
    return 0;
}

int32_t AudioEffectX::getNumMidiOutputChannels()
{
    return 0;
}

int32_t AudioEffectX::beginLoadBank(VstPatchChunkInfo*)
{
    return 0;
}

int32_t AudioEffectX::beginLoadProgram(VstPatchChunkInfo*)
{
    return 0;
}

int32_t AudioEffectX::beginSetProgram()
{
    return 0;
}

int32_t AudioEffectX::endSetProgram()
{
    return 0;
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter)
{
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::canHostDo(const char* text)
{
    if (!text)
        return false;
    return callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)) == 1;
}

bool AudioEffectX::getHostVendorString(char* text)
{
    return text && callHost(audioMasterGetVendorString, 0, 0, text) != 0;
}

bool AudioEffectX::getHostProductString(char* text)
{
    return text && callHost(audioMasterGetProductString, 0, 0, text) != 0;
}

int32_t AudioEffectX::getHostVendorVersion()
{
    return static_cast<int32_t>(callHost(audioMasterGetVendorVersion));
}

intptr_t AudioEffectX::hostVendorSpecific(int32_t index, intptr_t value, void* ptr, float opt)
{
    return callHost(audioMasterVendorSpecific, index, value, ptr, opt);
}

bool AudioEffectX::updateDisplay()
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::ioChanged()
{
    if (!isHandedToHost())
        return false;
    return callHost(audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height)
{
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::beginEdit(int32_t index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int32_t index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
    return events && callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

void AudioEffectX::wantEvents()
{
    callHost(audioMasterWantMidi, 0, 1);
}

int32_t AudioEffectX::getCurrentProcessLevel()
{
    return static_cast<int32_t>(callHost(audioMasterGetCurrentProcessLevel));
}
