/*
 * Connects the plain C effect record that a VST host calls to the virtual methods of a C++ object.
 * The constructor fills the record with static thunks and stores the object's own address in it;
 * each thunk except the empty accumulating one finds the object again through that address and
 * stops exceptions before they reach the host. Dispatcher calls are then sorted by opcode into
 * general, editor, and program or parameter requests. In the other direction, callHost passes the
 * same record to the host's callback. The default operations do little or nothing and are there to
 * be overridden.
 */
#include "hosts/vst2/sdk/AudioEffect.h"

#include "hosts/vst2/sdk/AEffEditor.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

namespace {

// Null for a missing record or one whose object pointer was cleared; the thunks then do nothing or
// answer 0.
AudioEffect* effectOf(AEffect* record) noexcept
{
    return record ? static_cast<AudioEffect*>(record->object) : nullptr;
}

intptr_t dispatchThunk(AEffect* record, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt)
{
    AudioEffect* effect = effectOf(record);
    if (!effect)
        return 0;
    intptr_t answer = 0;
    // The host calls through a C function pointer and cannot be expected to handle a C++
    // exception, so a throw becomes the answer 0.
    try {
        answer = effect->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        answer = 0;
    }
    // Runs even when the dispatcher threw, so close always frees the object. The record is a
    // member of that object, so its pointer is cleared before the delete, and the host must not
    // use the record afterwards.
    if (opcode == effClose) {
        // The host owned the object since it received the record; close ends it.
        record->object = nullptr;
        delete effect;
        return 1;
    }
    return answer;
}

// The accumulating process call predates processReplacing; no host of this interface
// version uses it, so it adds nothing to the outputs.
void processThunk(AEffect*, float**, float**, int32_t) {}

void processReplacingThunk(AEffect* record, float** inputs, float** outputs, int32_t frames)
{
    AudioEffect* effect = effectOf(record);
    // Null inputs are accepted only from an effect that declares no inputs, such as a synth. A
    // frame count of 0 is passed on.
    if (!effect || !outputs || (!inputs && effect->getNumInputs() > 0) || frames < 0)
        return;
    try {
        effect->processReplacing(inputs, outputs, frames);
    } catch (...) {
    }
}

// Keeps the same conditions as the float version. It is installed in every record, while the flag
// that announces double processing is set separately through canDoubleReplacing.
void processDoubleReplacingThunk(AEffect* record, double** inputs, double** outputs, int32_t frames)
{
    AudioEffect* effect = effectOf(record);
    if (!effect || !outputs || (!inputs && effect->getNumInputs() > 0) || frames < 0)
        return;
    try {
        effect->processDoubleReplacing(inputs, outputs, frames);
    } catch (...) {
    }
}

// Passes the host's index on as it came, so an override has to decide which indices it accepts.
void setParameterThunk(AEffect* record, int32_t index, float value)
{
    AudioEffect* effect = effectOf(record);
    if (!effect)
        return;
    try {
        effect->setParameter(index, value);
    } catch (...) {
    }
}

float getParameterThunk(AEffect* record, int32_t index)
{
    AudioEffect* effect = effectOf(record);
    if (!effect)
        return 0.0f;
    try {
        return effect->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}

} // namespace

// Starts with one input, two outputs and replacing processing; a subclass adjusts these through
// the setters. Fields not assigned here, such as initialDelay, stay zero because cEffect_ is
// value-initialized.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams) noexcept
    : audioMaster_(audioMaster)
{
    cEffect_.magic = kEffectMagic;
    cEffect_.dispatcher = dispatchThunk;
    cEffect_.process = processThunk;
    cEffect_.setParameter = setParameterThunk;
    cEffect_.getParameter = getParameterThunk;
    cEffect_.numPrograms = numPrograms;
    cEffect_.numParams = numParams;
    cEffect_.numInputs = 1;
    cEffect_.numOutputs = 2;
    cEffect_.flags = effFlagsCanReplacing;
    cEffect_.ioRatio = 1.0f;
    // The thunks find the object through this address, which is one reason the class cannot be
    // copied.
    cEffect_.object = this;
    cEffect_.uniqueID = vstFourCC('N', 'o', 'E', 'f');
    cEffect_.version = 1;
    cEffect_.processReplacing = processReplacingThunk;
    cEffect_.processDoubleReplacing = processDoubleReplacingThunk;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 1;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<int32_t>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effIdentify:
        return vstFourCC('N', 'v', 'E', 'f');
    case effGetChunk:
        // The host's pointer is cleared before getChunk runs, so an operation that answers 0
        // without writing leaves null there and not an old value. A non-zero index asks for a
        // preset.
        if (!ptr)
            return 0;
        *static_cast<void**>(ptr) = nullptr;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        // The size arrives pointer-wide and is narrowed to 32 bits. Without the upper bound,
        // 4294967297 would turn into 1 on a 64-bit host.
        if (!ptr || value <= 0 || value > INT32_MAX)
            return 0;
        return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
        return dispatchEditor(opcode, ptr);
    default:
        return dispatchProgramOrParameter(opcode, index, value, ptr);
    }
}

// Works in two passes: program selection needs no buffer and is settled first, then everything
// else requires a non-null ptr. Opcodes known to neither pass answer 0.
intptr_t AudioEffect::dispatchProgramOrParameter(int32_t opcode, int32_t index, intptr_t value, void* ptr)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effSetProgram:
        // With 8 programs, values 0 to 7 are accepted and others ignored; with none, every value
        // is ignored.
        if (value >= 0 && value < cEffect_.numPrograms)
            setProgram(static_cast<int32_t>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    }
    if (!text)
        return 0;
    switch (opcode) {
    case effSetProgramName:
        setProgramName(text);
        return 0;
    case effGetProgramName:
        getProgramName(text);
        return 0;
    case effGetParamLabel:
        getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        getParameterName(index, text);
        return 0;
    default:
        return 0;
    }
}

// Goes through the virtual getEditor, so a subclass may supply the editor itself. Only the size
// and open requests need ptr; close and idle work without it.
intptr_t AudioEffect::dispatchEditor(int32_t opcode, void* ptr)
{
    AEffEditor* editor = getEditor();
    if (!editor)
        return 0;
    switch (opcode) {
    case effEditGetRect:
        if (!ptr)
            return 0;
        return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        if (!ptr)
            return 0;
        return editor->open(ptr) ? 1 : 0;
    case effEditClose:
        editor->close();
        return 0;
    case effEditIdle:
        editor->idle();
        return 0;
    default:
        return 0;
    }
}

// Leaves the output buffers untouched.
void AudioEffect::processDoubleReplacing(double**, double**, int32_t) {}

void AudioEffect::setParameter(int32_t, float) {}

float AudioEffect::getParameter(int32_t)
{
    return 0.0f;
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
    // The new value is stored before the host is told, so a host that reads the parameter back
    // during the callback gets the new value.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setProgramName(char*) {}

void AudioEffect::getParameterLabel(int32_t, char* label)
{
    *label = '\0';
}

void AudioEffect::getParameterDisplay(int32_t, char* text)
{
    *text = '\0';
}

void AudioEffect::getParameterName(int32_t, char* text)
{
    *text = '\0';
}

int32_t AudioEffect::getChunk(void**, bool)
{
    return 0;
}

int32_t AudioEffect::setChunk(void*, int32_t, bool)
{
    return 0;
}

// Pointer and flag change together, so the record announces an editor exactly while one is
// registered here.
void AudioEffect::setEditor(AEffEditor* editor) noexcept
{
    editor_ = editor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

// The object must have been allocated with new, because effClose deletes it. The returned address
// lies inside the object and is valid only until then.
AEffect* AudioEffect::releaseToHost() noexcept
{
    handedToHost_ = true;
    return &cEffect_;
}

// Without a callback the answer is 0, so getMasterVersion and getCurrentUniqueId also give 0.
intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return audioMaster_ ? audioMaster_(&cEffect_, opcode, index, value, ptr, opt) : 0;
}

int32_t AudioEffect::getMasterVersion()
{
    return static_cast<int32_t>(callHost(audioMasterVersion));
}

int32_t AudioEffect::getCurrentUniqueId()
{
    return static_cast<int32_t>(callHost(audioMasterCurrentId));
}

void AudioEffect::masterIdle()
{
    callHost(audioMasterIdle);
}

// Touches only the given bits: with flags at 16, setting 1 gives 17, and clearing 1 gives 16
// again.
void AudioEffect::setFlag(int32_t flag, bool state) noexcept
{
    if (state)
        cEffect_.flags |= flag;
    else
        cEffect_.flags &= ~flag;
}
