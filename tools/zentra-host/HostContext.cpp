/*
 * Answers the requests a plug-in sends to its host, and keeps the transport and a record of what
 * was heard. hostCallback finds the HostContext, either through the effect record or through the
 * thread's loading context, and forwards the request to handle. The song position moves only
 * through advance and rewind; beats and bars are worked out from it whenever the time is asked
 * for. The loading context has to be set before an entry point runs and reset afterwards.
 */
#include "tools/zentra-host/HostContext.h"

#include "core/CString.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <cmath>
#include <cstring>

namespace ZentraHost {

namespace {

// One per thread, so plug-ins loading on different threads do not get each other's context.
thread_local HostContext* loadingContext = nullptr;

constexpr const char* kVendor = "Morvalent";
constexpr const char* kProduct = "zentra-host";
constexpr int32_t kVendorVersion = 1;
constexpr int32_t kLanguageEnglish = 1;

HostContext* contextOf(AEffect* effect) noexcept
{
    // During the entry call the plug-in may pass null or a record whose resvd1 is still zero; both
    // fall through to the loading context.
    if (effect && effect->resvd1)
        return reinterpret_cast<HostContext*>(effect->resvd1);
    return loadingContext;
}

} // namespace

HostContext::HostContext() noexcept
{
    // A rate other than zero from the start, because timeInfo divides by it.
    timeInfo_.sampleRate = 44100.0;
    timeInfo_.tempo = kTempo;
    timeInfo_.timeSigNumerator = 4;
    timeInfo_.timeSigDenominator = 4;
}

void HostContext::setSampleRate(double sampleRate) noexcept
{
    timeInfo_.sampleRate = sampleRate;
}

void HostContext::advance(int32_t frames) noexcept
{
    timeInfo_.samplePos += frames;
    // Cleared only once the block is over, so each time request made during the first block after
    // a rewind sees the change flag.
    transportChanged_ = false;
}

void HostContext::rewind() noexcept
{
    timeInfo_.samplePos = 0.0;
    transportChanged_ = true;
}

// Position 132300 at 44100 Hz is 3 seconds, which at 120 bpm is beat 6; the bar start is floor(6 /
// 4) * 4 = 4. The flags are rebuilt on each call.
const VstTimeInfo& HostContext::timeInfo() noexcept
{
    constexpr double kBeatsPerBar = 4.0;
    const double seconds = timeInfo_.samplePos / timeInfo_.sampleRate;
    timeInfo_.ppqPos = seconds * kTempo / 60.0;
    timeInfo_.barStartPos = std::floor(timeInfo_.ppqPos / kBeatsPerBar) * kBeatsPerBar;
    timeInfo_.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid
        | kVstTimeSigValid | (transportChanged_ ? kVstTransportChanged : 0);
    return timeInfo_;
}

intptr_t HostContext::handle(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case audioMasterAutomate:
        automation_.push_back({index, opt});
        return 0;
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterIdle:
    case audioMasterWantMidi:
    case audioMasterUpdateDisplay:
        return 1;
    case audioMasterGetTime:
        // The plug-in gets a pointer into this context, not a copy: it lasts as long as the
        // context, and the next time request rewrites what it points to.
        return reinterpret_cast<intptr_t>(&timeInfo());
    case audioMasterIOChanged:
        ++ioChangedCount_;
        return 1;
    case audioMasterSizeWindow:
        // The width arrives in index and the height in value.
        requestedWidth_ = index;
        requestedHeight_ = static_cast<int32_t>(value);
        return 1;
    case audioMasterGetSampleRate:
        return static_cast<intptr_t>(timeInfo_.sampleRate);
    case audioMasterGetBlockSize:
        return blockSize_;
    case audioMasterGetCurrentProcessLevel:
        return kVstProcessLevelOffline;
    case audioMasterGetVendorVersion:
        return kVendorVersion;
    case audioMasterGetLanguage:
        return kLanguageEnglish;
    case audioMasterBeginEdit:
        ++beginEditCount_;
        return 1;
    case audioMasterEndEdit:
        ++endEditCount_;
        return 1;
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
        return answerText(opcode, ptr);
    case audioMasterCanDo:
        return answerCanDo(static_cast<const char*>(ptr));
    default:
        return 0;
    }
}

intptr_t HostContext::answerText(int32_t opcode, void* ptr) const noexcept
{
    if (!ptr)
        return 0;
    const char* text = opcode == audioMasterGetVendorString ? kVendor : kProduct;
    Core::copyBounded(static_cast<char*>(ptr), kVstMaxVendorStrLen, text);
    return 1;
}

// Three answers: 1 for a listed ability, -1 for any other text, and 0 when there is no text.
intptr_t HostContext::answerCanDo(const char* text) const noexcept
{
    if (!text)
        return 0;
    for (const char* supported : {"sendVstTimeInfo", "sizeWindow", "supplyIdle"}) {
        if (std::strcmp(text, supported) == 0)
            return 1;
    }
    return -1;
}

intptr_t hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    HostContext* context = contextOf(effect);
    // With no context the version is still answered, since plug-ins commonly ask for it in their
    // entry point and give up on 0.
    if (!context)
        return opcode == audioMasterVersion ? HostContext::kHostVersion : 0;
    // No exception may travel into the plug-in's code. Recording automation can throw when memory
    // runs out, for example; the plug-in then gets 0.
    try {
        return context->handle(effect, opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void setLoadingContext(HostContext* context) noexcept
{
    loadingContext = context;
}

} // namespace ZentraHost
