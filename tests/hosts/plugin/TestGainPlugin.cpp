// A small gain effect built from the VST 2.4 layer alone, for driving hosts in tests.

#include "core/CString.h"
#include "hosts/vst2/sdk/AudioEffectX.h"
#include "hosts/vst2/sdk/VstEntry.h"
#include "tests/hosts/plugin/TestGainRequests.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using namespace TestGain;

// State as it crosses the chunk calls: 12 bytes in the machine's own byte order, the magic first
// so that setChunk can refuse data that is not its own.
struct GainChunk {
    int32_t magic;
    float values[kNumParams];
};

class TestGainEffect : public AudioEffectX {
public:
    // One program and kNumParams parameters. The channel counts set here are what processReplacing
    // relies on when it indexes two inputs and two outputs.
    explicit TestGainEffect(audioMasterCallback host) : AudioEffectX(host, 1, kNumParams)
    {
        setUniqueID(kUniqueId);
        setVersion(3);
        setNumInputs(2);
        setNumOutputs(2);
        setInitialDelay(kLatency);
        canProcessReplacing();
        programsAreChunks();
        // Hosts cannot place a record they have not received yet; the layer holds this back.
        ioChanged();
    }

    void processReplacing(float** inputs, float** outputs, int32_t frames) override
    {
        // The stored 0..1 gain maps to a factor of 0..2, and Invert counts as on from 0.5 upwards.
        // The default 0.5 gives 1.0, so audio passes unchanged; 0.75 with Invert on gives -1.5.
        const float gain = 2.0f * values_[kGain] * (values_[kInvert] >= 0.5f ? -1.0f : 1.0f);
        for (int32_t c = 0; c < 2; ++c) {
            for (int32_t i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * gain;
        }
        // When the host gives no time record, the last tempo stays, which is 0 until a first one
        // arrives.
        if (const VstTimeInfo* time = getTimeInfo(kVstTempoValid))
            lastTempo_ = time->tempo;
    }

    void setParameter(int32_t index, float value) override
    {
        // An index outside the two parameters is dropped; the value itself is stored as given,
        // without clamping.
        if (index >= 0 && index < kNumParams)
            values_[index] = value;
    }
    float getParameter(int32_t index) override
    {
        return index >= 0 && index < kNumParams ? values_[index] : 0.0f;
    }
    void getParameterName(int32_t index, char* text) override
    {
        Core::copyBounded(text, kVstMaxParamStrLen, index == kGain ? "Gain" : index == kInvert ? "Invert" : "");
    }
    void getParameterLabel(int32_t index, char* text) override
    {
        Core::copyBounded(text, kVstMaxParamStrLen, index == kGain ? "x" : "");
    }
    void getParameterDisplay(int32_t index, char* text) override
    {
        // Shows the factor, not the stored value: 0.5 reads "1.00".
        if (index == kGain)
            std::snprintf(text, kVstMaxParamStrLen, "%.2f", 2.0f * values_[kGain]);
        else
            Core::copyBounded(text, kVstMaxParamStrLen, index == kInvert ? (values_[kInvert] >= 0.5f ? "on" : "off") : "");
    }
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override
    {
        // An unknown index is refused before the record is touched, so the caller's memory stays
        // as it was.
        if (index < 0 || index >= kNumParams)
            return false;
        // Only the label is filled, so clearing the record first makes every other field and flag
        // read as zero.
        std::memset(properties, 0, sizeof *properties);
        getParameterName(index, properties->label);
        return true;
    }
    void getProgramName(char* name) override { Core::copyBounded(name, kVstMaxProgNameLen, "Default"); }
    bool getProgramNameIndexed(int32_t, int32_t index, char* text) override
    {
        if (index != 0)
            return false;
        getProgramName(text);
        return true;
    }

    // The host gets a pointer into this object: the bytes hold until the next getChunk or the
    // effect's end. The preset flag is ignored, since with one program a bank and a preset are the
    // same.
    int32_t getChunk(void** data, bool) override
    {
        chunk_ = {kChunkMagic, {values_[0], values_[1]}};
        *data = &chunk_;
        return sizeof chunk_;
    }
    // Size and magic are both checked before any value is stored, so a refused chunk answers 0 and
    // leaves the parameters alone.
    int32_t setChunk(void* data, int32_t size, bool) override
    {
        GainChunk chunk{};
        if (size != static_cast<int32_t>(sizeof chunk))
            return 0;
        // Copied rather than cast, because the host's pointer need not be aligned for GainChunk.
        std::memcpy(&chunk, data, sizeof chunk);
        if (chunk.magic != kChunkMagic)
            return 0;
        values_[0] = chunk.values[0];
        values_[1] = chunk.values[1];
        return size;
    }

    bool getEffectName(char* name) override { return Core::copyBounded(name, kVstMaxEffectNameLen, "ZX Test Gain"); }
    bool getVendorString(char* text) override { return Core::copyBounded(text, kVstMaxVendorStrLen, "Zentra Tests"); }
    bool getProductString(char* text) override { return Core::copyBounded(text, kVstMaxProductStrLen, "Test Gain"); }
    int32_t getVendorVersion() override { return 1000; }
    VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }
    int32_t canDo(const char* text) override
    {
        return std::strcmp(text, "receiveVstTimeInfo") == 0 ? kVstCanDoYes : kVstCanDoNo;
    }

    intptr_t vendorSpecific(int32_t index, intptr_t value, void*, float opt) override
    {
        switch (index) {
        case kAutomateRequest:
            setParameterAutomated(static_cast<int32_t>(value), opt);
            return 1;
        case kIoChangedRequest:
            return ioChanged() ? 1 : 0;
        case kTempoRequest:
            // The answer is an integer, so three decimals travel as thousandths: 120.5 gives
            // 120500.
            return static_cast<intptr_t>(lastTempo_ * 1000.0);
        case kThrowRequest:
            throw std::runtime_error("test plug-in asked to throw");
        default:
            return 0;
        }
    }

private:
    float values_[kNumParams] = {0.5f, 0.0f};
    // A member, not a local, because getChunk hands out its address.
    GainChunk chunk_{};
    double lastTempo_ = 0.0;
};

std::unique_ptr<AudioEffect> makeTestGain(audioMasterCallback host)
{
    return std::make_unique<TestGainEffect>(host);
}

} // namespace

#ifdef ZX_TEST_LEGACY_ENTRY_ONLY
// An old-style plug-in that exports only "main".
extern "C" __attribute__((visibility("default"))) AEffect* legacyOnlyMain(audioMasterCallback host) __asm__("main");
// The label on the declaration above gives this the symbol "main", which C++ would not accept as
// the name of a function with this signature.
extern "C" AEffect* legacyOnlyMain(audioMasterCallback host)
{
    return runVstEntry(host, makeTestGain);
}
#else
ZX_DEFINE_VST_ENTRY(makeTestGain)
#endif
