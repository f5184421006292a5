/*
 * Builds the adapter around one plug-in instance and answers the host's calls for lifecycle,
 * programs, chunks, pins and identity. create runs construct, which reads the library's
 * descriptors and either makes an instance and sets it up, or leaves an enumerator that has none
 * and only lists the shell's plug-ins. That is why the host's calls test instance_ before using
 * it. Program, chunk and bypass requests change the instance while inHostStateChange_ is held and
 * then take the new values into hostView_, so the parameter code does not report them back as
 * automation.
 */
#include "hosts/vst2/OrvekVST.h"

#include "core/CString.h"
#include "core/StringHelpers.h"
#include "hosts/vst2/COrvekVST2_Editor.h"
#include "hosts/vst2/OrvekVSTScopes.h"
#include "orvek/OrvekOS.h"
#include "orvek/ParameterProperty.h"
#include "velmo/VelmorraEditor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace Orvek {

namespace {

// The tempo getTempo falls back on when the host gives no time info.
constexpr double kDefaultTempo = 120.0;
constexpr double kDefaultSampleRate = 44100.0;
constexpr std::size_t kHostProductCapacity = 256;
constexpr int32_t kCubaseExtraPairVersion = 7000;

// The whole name must match, whatever its case; a name with an edition or version after it does
// not count.
bool isCubase(const char* product)
{
    std::string lowered(product);
    Core::toLowerCase(lowered);
    return lowered == "cubase";
}

} // namespace

// When construct fails, the unique_ptr destroys the half-built adapter, so the destructor has to
// cope with a missing editor or instance.
std::unique_ptr<OrvekVST> OrvekVST::create(audioMasterCallback host, const PluginLibrary& library)
{
    std::unique_ptr<OrvekVST> adapter(new (std::nothrow) OrvekVST(host, library));
    if (!adapter || !adapter->construct(library))
        return nullptr;
    return adapter;
}

// Starts with no programs and no parameters; setUpInstance gives the real counts once there is an
// instance.
OrvekVST::OrvekVST(audioMasterCallback host, const PluginLibrary& /*library*/) : AudioEffectX(host, 0, 0)
{
    resetDefaultTimeInfo();
}

OrvekVST::~OrvekVST()
{
    // The editor may still reach the instance while it closes.
    if (editorWrapper_) {
        editorWrapper_->close();
        // The base class must not keep a pointer to the wrapper that is freed next.
        setEditor(nullptr);
        editorWrapper_.reset();
    }
    if (instance_) {
        // This object leaves every parameter's listeners while the instance still exists, so
        // nothing the instance does while it goes can call into an adapter being destroyed.
        for (int32_t i = 0; i < instance_->getNumHostParameters(); ++i) {
            if (ParameterProperty* parameter = instance_->getHostParameter(i))
                parameter->removeListener(this);
        }
        instance_.reset();
    }
}

// True without an instance means a shell enumerator; setUpInstance is then skipped, so it has no
// editor, banks or MIDI buffer.
bool OrvekVST::construct(const PluginLibrary& library)
{
    if (!library.buildDescriptors || !library.buildDescriptors(descriptors_) || descriptors_.count() == 0)
        return false;
    const PluginDescriptor& first = *descriptors_.get(0);
    // The first descriptor stands until chooseShellDescriptor finds the one that matches the
    // identifier.
    descriptor_ = first;
    int32_t id = getCurrentUniqueId();
    if (descriptors_.count() > 1) {
        if (!chooseShellDescriptor(library, id))
            return true; // the shell enumerator
    } else {
        id = first.uniqueId;
        if (library.createInstance)
            instance_.reset(library.createInstance(this, id));
    }
    if (!instance_)
        return false;
    midiEvents_.reset(new (std::nothrow) MidiEvent[kMaxMidiEvents]);
    if (!midiEvents_)
        return false;
    setUpInstance();
    return true;
}

// False means there is nothing to instantiate, only plug-ins to list. On entry id is what the host
// asks for. A host that knows shells keeps it, and 0 then means enumerate; for any other host it
// is replaced by the first descriptor's identifier, so that plug-in loads directly.
bool OrvekVST::chooseShellDescriptor(const PluginLibrary& library, int32_t& id)
{
    // An enumerator keeps identifier 0; setUpInstance sets the real one for an instance.
    setUniqueID(0);
    shellIndex_ = 0;
    if (canHostDo("shellCategory"))
        isShell_ = true;
    else
        id = descriptors_.get(0)->uniqueId;
    plugCategory_ = id == 0 ? kShellCategory : kPlugCategUnknown;
    if (id == 0) {
        // Only enumerates; the host asks again with the identifier it picked.
        enumerator_ = true;
        return false;
    }
    if (library.createInstance)
        instance_.reset(library.createInstance(this, id));
    for (int i = 0; i < descriptors_.count(); ++i) {
        if (descriptors_.get(i)->uniqueId == id) {
            descriptor_ = *descriptors_.get(i);
            isShell_ = true;
            break;
        }
    }
    return true;
}

void OrvekVST::setUpInstance()
{
    plugCategory_ = kPlugCategUnknown;
    setInitialDelay(instance_->getLatency());
    // The view is sized and filled before the listeners are added. Otherwise the first
    // notification would be compared with the initial 0, and a parameter resting at 0.5 would look
    // changed.
    hostView_.resize(instance_->getNumHostParameters());
    takeHostView();
    for (int32_t i = 0; i < instance_->getNumHostParameters(); ++i) {
        if (ParameterProperty* parameter = instance_->getHostParameter(i))
            parameter->addListener(this, false);
    }
    instance_->setHostChangeSource(this);
    setUniqueID(descriptor_.uniqueId);
    inputPairs_ = descriptor_.inputPairs;
    outputPairs_ = descriptor_.outputPairs;
    if (descriptor_.extraInputPair)
        addExtraInputPair();
    // The base versions take channels. This class's own setNumInputs and setNumOutputs take pairs
    // and also send the host an I/O change. One pair plus the extra one gives inputPairs_ 2 and so
    // 4 input channels.
    AudioEffect::setNumInputs(2 * inputPairs_);
    AudioEffect::setNumOutputs(2 * outputPairs_);
    numInputs_ = 2 * inputPairs_;
    numOutputs_ = 2 * outputPairs_;
    // A plug-in picked from a shell is not flagged as a synth here and keeps the unknown category.
    if (descriptor_.type == kPluginTypeSynth && !isShell_) {
        isSynth();
        plugCategory_ = kPlugCategSynth;
    }
    // The host saves and restores state through getChunk and setChunk instead of parameter by
    // parameter.
    programsAreChunks();
    canDoubleReplacing(false);
    setNumPrograms(descriptor_.numPrograms);
    setNumParams(instance_->getNumHostParameters());
    resetDefaultTimeInfo();
    if (Velmo::CVelmorraEditor* toolkitEditor = instance_->editor()) {
        editorWrapper_.reset(new (std::nothrow) COrvekVST2_Editor(this, toolkitEditor));
        setEditor(editorWrapper_.get());
    }
    // The instance starts with the rate and block size the base class holds now; later changes
    // come through the two setters.
    instance_->setSampleRate(getSampleRate());
    instance_->setBlockSize(getBlockSize());
    // A host may send its first block before it tells the block size.
    sizeBanks();
}

bool OrvekVST::useEditorWindow(std::unique_ptr<Vst2Host::EditorWindow> window)
{
    Velmo::CVelmorraEditor* toolkitEditor = instance_->editor();
    if (!toolkitEditor || !editorWrapper_ || editorWrapper_->isOpen())
        return false;
    // The new wrapper is built before the closed one is deleted. The base's pointer must follow at
    // once, and becomes null if the allocation failed.
    editorWrapper_.reset(new (std::nothrow) COrvekVST2_Editor(this, toolkitEditor, std::move(window)));
    setEditor(editorWrapper_.get());
    return editorWrapper_ != nullptr;
}

// Every host gets the extra pair except a Cubase below version 7000: 6500 gets none, 7000 does.
void OrvekVST::addExtraInputPair()
{
    char product[kHostProductCapacity] = {};
    AudioEffectX::getHostProductString(product);
    // Ends the text inside the buffer even if the host filled all of it.
    product[kHostProductCapacity - 1] = '\0';
    if (!isCubase(product) || AudioEffectX::getHostVendorVersion() >= kCubaseExtraPairVersion)
        ++inputPairs_;
}

void OrvekVST::resetDefaultTimeInfo() noexcept
{
    defaultTimeInfo_ = VstTimeInfo{};
    defaultTimeInfo_.tempo = kDefaultTempo;
    defaultTimeInfo_.sampleRate = kDefaultSampleRate;
}

// Each bank gets the largest of the descriptor's channels, the host's arrangement and 2. With one
// input pair, an arrangement of 6 gives 6 channels and one of 0 still gives 2. Both banks are
// allocated before the results are combined, so a failure of the first does not skip the second.
bool OrvekVST::sizeBanks() noexcept
{
    const int frames = std::max(getBlockSize(), 1);
    const int inputs = std::max({2 * descriptor_.inputPairs, numInputs_, 2});
    const int outputs = std::max({2 * descriptor_.outputPairs, numOutputs_, 2});
    const bool inputOk = inputBank_.allocate(frames, inputs);
    const bool outputOk = outputBank_.allocate(frames, outputs);
    return inputOk && outputOk;
}

ParameterProperty* OrvekVST::hostParameter(int32_t index) const
{
    return instance_ ? instance_->getHostParameter(index) : nullptr;
}

void OrvekVST::idle()
{
    if (instance_) {
        if (Velmo::CVelmorraEditor* toolkitEditor = instance_->editor())
            toolkitEditor->idle();
    }
}

void OrvekVST::suspend()
{
    if (instance_)
        instance_->reset();
}

void OrvekVST::resume()
{
    // The instance is cleared before the base class resumes.
    if (instance_)
        instance_->reset();
    AudioEffectX::resume();
}

void OrvekVST::setSampleRate(float sampleRate)
{
    AudioEffectX::setSampleRate(sampleRate);
    if (instance_)
        instance_->setSampleRate(sampleRate);
}

void OrvekVST::setBlockSize(int32_t blockSize)
{
    // The base must store the size first, because sizeBanks reads it back through getBlockSize.
    AudioEffectX::setBlockSize(blockSize);
    if (!instance_)
        return;
    instance_->setBlockSize(blockSize);
    sizeBanks();
}

int32_t OrvekVST::getProgram()
{
    return instance_ ? instance_->getProgram() : 0;
}

void OrvekVST::setProgram(int32_t program)
{
    if (!instance_)
        return;
    // Remembered so that choosing the current program again does not make the host re-read its
    // display.
    const int32_t before = instance_->getProgram();
    {
        // The view is taken inside the scope, so no change of the program load is left to be
        // reported later.
        HostCallScope hostState(inHostStateChange_);
        instance_->setProgram(program);
        takeHostView();
    }
    if (instance_->getProgram() != before)
        AudioEffectX::updateDisplay();
}

void OrvekVST::setProgramName(char* name)
{
    if (instance_)
        instance_->setProgramName(name);
}

void OrvekVST::getProgramName(char* name)
{
    char text[kVstMaxProgNameLen] = {};
    if (instance_)
        instance_->getProgramName(text, sizeof text);
    Core::copyBounded(name, kVstMaxProgNameLen, text);
}

bool OrvekVST::getProgramNameIndexed(int32_t /*category*/, int32_t index, char* text)
{
    char name[kVstMaxProgNameLen] = {};
    const bool found = instance_ && instance_->getProgramNameIndexed(index, name, sizeof name);
    // An index that is not found empties the host's text instead of leaving it as it was.
    Core::copyBounded(text, kVstMaxProgNameLen, found ? name : "");
    return found;
}

int32_t OrvekVST::getChunk(void** data, bool isPreset)
{
    if (!instance_)
        return 0;
    return isPreset ? instance_->getPresetChunk(data) : instance_->getBankChunk(data);
}

// Answers byteSize when the instance took the chunk and 0 otherwise.
int32_t OrvekVST::setChunk(void* data, int32_t byteSize, bool isPreset)
{
    if (!instance_ || !data || byteSize <= 0)
        return 0;
    // Host changes still queued belong to the state being replaced.
    instance_->discardQueuedChanges();
    bool taken = false;
    {
        // The host's own state: it re-reads the parameters rather than hearing each.
        HostCallScope hostState(inHostStateChange_);
        taken = isPreset ? instance_->setPresetChunk(data, byteSize) : instance_->setBankChunk(data, byteSize);
        // Taken even when the chunk was refused, so the view matches whatever the parameters hold
        // now.
        takeHostView();
    }
    if (!taken)
        return 0;
    AudioEffectX::updateDisplay();
    return byteSize;
}

bool OrvekVST::getInputProperties(int32_t index, VstPinProperties* properties)
{
    // The index counts channels, not pairs: with 2 pairs, 0 to 3 are answered and 4 is refused.
    if (index < 0 || index >= 2 * descriptor_.inputPairs)
        return false;
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    properties->arrangementType = kSpeakerArrStereo;
    return true;
}

bool OrvekVST::getOutputProperties(int32_t index, VstPinProperties* properties)
{
    if (index < 0 || index >= 2 * descriptor_.outputPairs)
        return false;
    Core::copyBounded(properties->label, sizeof properties->label, descriptor_.name ? descriptor_.name : "");
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    properties->arrangementType = kSpeakerArrStereo;
    return true;
}

// A null arrangement leaves that side as it was. Counts are clamped to 0 through kMaxChannels, and
// the banks are resized at once to fit them.
bool OrvekVST::setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output)
{
    if (input)
        numInputs_ = std::clamp(input->numChannels, 0, kMaxChannels);
    if (output)
        numOutputs_ = std::clamp(output->numChannels, 0, kMaxChannels);
    sizeBanks();
    return true;
}

bool OrvekVST::setBypass(bool onOff)
{
    // Resets the instance before the bypass is switched.
    suspend();
    if (instance_) {
        // The host's own bypass: what it shows inside the plug-in is not reported back.
        HostCallScope hostState(inHostStateChange_);
        instance_->setBypass(onOff);
        takeHostView();
    }
    return true;
}

int32_t OrvekVST::getNumMidiInputChannels()
{
    return descriptor_.takesMidi() ? descriptor_.midiChannels : 0;
}

int32_t OrvekVST::getNumMidiOutputChannels()
{
    return descriptor_.takesMidi() ? descriptor_.midiChannels : 0;
}

int32_t OrvekVST::beginLoadBank(VstPatchChunkInfo* /*info*/)
{
    // 1 accepts the bank without looking at the info; setChunk decides whether the data is taken.
    return 1;
}

int32_t OrvekVST::beginLoadProgram(VstPatchChunkInfo* /*info*/)
{
    return 1;
}

bool OrvekVST::getEffectName(char* name)
{
    Core::copyBounded(name, kVstMaxEffectNameLen, descriptor_.name ? descriptor_.name : "");
    return true;
}

bool OrvekVST::getVendorString(char* text)
{
    Core::copyBounded(text, kVstMaxVendorStrLen, descriptor_.vendor ? descriptor_.vendor : "");
    return true;
}

bool OrvekVST::getProductString(char* text)
{
    Core::copyBounded(text, kVstMaxProductStrLen, descriptor_.productName ? descriptor_.productName : "");
    return true;
}

int32_t OrvekVST::getVendorVersion()
{
    return descriptor_.versionNumber;
}

// Answers 1 only for a request it acted on: a wheel move passed to the toolkit editor with opt as
// its distance, or a reset of the instance. Without an editor the wheel gets 0.
intptr_t OrvekVST::vendorSpecific(int32_t index, intptr_t value, void* /*ptr*/, float opt)
{
    const bool wheel = (index == vstFourCC('s', 't', 'C', 'A') || index == vstFourCC('s', 't', 'C', 'a'))
        && value == vstFourCC('W', 'h', 'e', 'e');
    if (wheel) {
        Velmo::CVelmorraEditor* toolkitEditor = instance_ ? instance_->editor() : nullptr;
        if (!toolkitEditor)
            return 0;
        toolkitEditor->onWheel(opt);
        return 1;
    }
    if (index == vstFourCC('k', 'A', 'u', 'd') && value == vstFourCC('k', 'R', 'S', 'T') && instance_) {
        instance_->reset();
        return 1;
    }
    return 0;
}

int32_t OrvekVST::canDo(const char* text)
{
    if (!text)
        return kVstCanDoUnknown;
    // The MIDI abilities hold only for a descriptor that takes MIDI; for others these names fall
    // through to "unknown", which is never a flat no.
    for (const char* midi : {"receiveVstMidiEvent", "sendVstMidiEvent", "receiveVstEvents"}) {
        if (std::strcmp(text, midi) == 0 && descriptor_.takesMidi())
            return kVstCanDoYes;
    }
    for (const char* supported : {"receiveVstTimeInfo", "bypass"}) {
        if (std::strcmp(text, supported) == 0)
            return kVstCanDoYes;
    }
    return kVstCanDoUnknown;
}

VstPlugCategory OrvekVST::getPlugCategory()
{
    // The synth flag wins over the stored category.
    return static_cast<VstPlugCategory>(flaggedAsSynth() ? kPlugCategSynth : plugCategory_);
}

// Hands out one descriptor per call. With two plug-ins the host gets the first identifier, the
// second, then 0 with an empty name, which ends the list and rewinds it for another pass.
int32_t OrvekVST::getNextShellPlugin(char* name)
{
    plugCategory_ = kPlugCategUnknown;
    if (shellIndex_ >= descriptors_.count()) {
        shellIndex_ = 0;
        *name = '\0';
        return 0;
    }
    const PluginDescriptor& next = *descriptors_.get(shellIndex_);
    Core::copyBounded(name, kVstMaxProductStrLen, next.name ? next.name : "");
    ++shellIndex_;
    return next.uniqueId;
}

} // namespace Orvek
