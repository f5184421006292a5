#pragma once

#include "hosts/native/PluginLibrary.h"
#include "hosts/vst2/OrvekVSTHostView.h"
#include "hosts/vst2/sdk/AudioEffectX.h"
#include "orvek/MidiEvent.h"
#include "orvek/NChannelBuffer.h"
#include "orvek/OrvekCallback.h"
#include "orvek/ParameterChangeListener.h"
#include "orvek/ProcessData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Vst2Host {
class EditorWindow;
}

namespace Orvek {

class COrvekVST2_Editor;
class OrvekOS;
class ParameterProperty;

// Turns one plug-in instance into a VST 2.4 plug-in: moves audio between the host's
// buffers and two channel banks, cuts host blocks into the instance's sub-blocks, feeds
// it transport and MIDI, reports parameter changes to the host as automation, and acts
// as a shell when the library offers more than one plug-in.
//
// Threads: processReplacing and processEvents on the audio thread, editor requests on
// the GUI thread, setParameter from either. No lock is taken between them: a host change
// is applied without telling this adapter of that one parameter (every other parameter it
// moves is reported when its value really changed), and an atomic holds the parameter being
// reported (the host's echo of it is ignored). Several threads at once never leave a mark
// behind.
//
// The host hears a value only when it differs from what it set or was told last; an
// automation message outside an open gesture comes as begin, automate, end. What the host
// asks for itself (setParameter, a chunk or program, its bypass) is never reported back:
// it is told to re-read the display instead.
class OrvekVST : public AudioEffectX, public ParameterChangeListener, public OrvekCallback {
public:
    static constexpr int32_t kShellCategory = kPlugCategShell;
    // Sized once, so the audio thread never allocates for MIDI.
    static constexpr std::size_t kMaxMidiEvents = 1024;
    // Channels a host may ask for with a speaker arrangement.
    static constexpr int32_t kMaxChannels = 2 * ProcessData::kMaxBuses;

    // Null when the adapter could not be made: no descriptor, or no instance for a
    // non-zero unique identifier. A shell enumerator (identifier 0) is answered too.
    static std::unique_ptr<OrvekVST> create(audioMasterCallback host, const PluginLibrary& library);

    ~OrvekVST() override;

    // Gives the editor wrapper another child window (tests run it headless); only while
    // the editor is closed. False without an editor.
    bool useEditorWindow(std::unique_ptr<Vst2Host::EditorWindow> window);

    // AudioEffect
    void idle() override;
    void suspend() override;
    void resume() override;
    void setSampleRate(float sampleRate) override;
    void setBlockSize(int32_t blockSize) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    int32_t getProgram() override;
    void setProgram(int32_t program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;

    // AudioEffectX
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override;
    bool setBypass(bool onOff) override;
    int32_t getNumMidiInputChannels() override;
    int32_t getNumMidiOutputChannels() override;
    int32_t beginLoadBank(VstPatchChunkInfo* info) override;
    int32_t beginLoadProgram(VstPatchChunkInfo* info) override;
    int32_t processEvents(VstEvents* events) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;
    int32_t canDo(const char* text) override;
    VstPlugCategory getPlugCategory() override;
    int32_t getNextShellPlugin(char* name) override;

    // ParameterChangeListener: every real change goes to the host, except that of the
    // parameter the host itself is setting (its changes are applied without telling this
    // listener) and those made while the host's own state request runs.
    void parameterChanged(ParameterProperty* parameter) override;

    // OrvekCallback
    void hostIdle() override;
    int32_t getHostVendorString(char* text, std::size_t capacity) override;
    int32_t getHostProductString(char* text, std::size_t capacity) override;
    int32_t getHostVendorVersion() override;
    int32_t updateDisplay() override;
    int32_t ioChanged() override;
    int32_t setNumInputs(int32_t pairs) override;
    int32_t setNumOutputs(int32_t pairs) override;
    int32_t setLatency(int32_t samples) override;
    int32_t beginEdit(int32_t hostIndex) override;
    int32_t endEdit(int32_t hostIndex) override;
    void automate(int32_t hostIndex, float normalized) override;
    double getTempo() override;
    int32_t getInterfaceType() override;
    void updateDisplayAndIO(int32_t ignored) override;

    OrvekOS* instance() const noexcept { return instance_.get(); }
    const PluginDescriptor& descriptor() const noexcept { return descriptor_; }
    bool isShell() const noexcept { return isShell_; }
    bool isShellEnumerator() const noexcept { return enumerator_; }

private:
    class ReportingScope;

    OrvekVST(audioMasterCallback host, const PluginLibrary& library);

    bool construct(const PluginLibrary& library);
    bool chooseShellDescriptor(const PluginLibrary& library, int32_t& id);
    void setUpInstance();
    void addExtraInputPair();
    void resetDefaultTimeInfo() noexcept;
    bool sizeBanks() noexcept;
    ParameterProperty* hostParameter(int32_t index) const;
    // The one way a value reaches the host: only when it differs from the host's.
    void tellHost(int32_t hostIndex, float normalized, bool automatable);
    void reportToHost(int32_t hostIndex, float normalized);
    // After a request of the host's own: its view is what the parameters now hold.
    void takeHostView() noexcept;

    // processReplacing steps.
    void copyHostInputs(float** inputs, int32_t frames) noexcept;
    void fillTimeInfo(const VstTimeInfo& host) noexcept;
    void runSubBlocks(int32_t frames) noexcept;
    void silence(float** outputs, int32_t frames) const noexcept;

    std::unique_ptr<OrvekOS> instance_;
    std::unique_ptr<COrvekVST2_Editor> editorWrapper_;
    std::atomic<int32_t> reportingIndex_{-1};
    VstTimeInfo defaultTimeInfo_{};
    std::atomic<int32_t> inHostSetParameter_{0};
    // Chunk, program or bypass requests of the host in progress: what changes meanwhile is
    // taken as the host's (it re-reads the display after them).
    std::atomic<int32_t> inHostStateChange_{0};
    OrvekVSTHostView hostView_;
    int32_t inputPairs_ = 1;
    int32_t outputPairs_ = 1;
    int32_t shellIndex_ = 0;
    int32_t plugCategory_ = kShellCategory;
    PluginDescriptor descriptor_{};
    PluginDescriptorList descriptors_;
    std::unique_ptr<MidiEvent[]> midiEvents_;
    std::size_t midiEventCount_ = 0;
    int32_t numInputs_ = 2;
    int32_t numOutputs_ = 2;
    CNChannelBuffer inputBank_;
    CNChannelBuffer outputBank_;
    ProcessData processData_;
    bool isShell_ = false;
    bool enumerator_ = false;
};

} // namespace Orvek
