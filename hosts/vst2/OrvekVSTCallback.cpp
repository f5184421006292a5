#include "hosts/vst2/OrvekVST.h"

#include "core/CString.h"
#include "orvek/ParameterProperty.h"

namespace Orvek {

namespace {

// Larger than any published host text, so a host that overruns its limit stays inside.
constexpr std::size_t kHostTextCapacity = 256;

int32_t copyHostText(bool given, const char* answer, char* text, std::size_t capacity) noexcept
{
    if (!text || capacity == 0)
        return 0;
    Core::copyBounded(text, capacity, given ? answer : "");
    return given ? 1 : 0;
}

} // namespace

void OrvekVST::hostIdle()
{
    masterIdle();
}

int32_t OrvekVST::getHostVendorString(char* text, std::size_t capacity)
{
    char answer[kHostTextCapacity] = {};
    const bool given = AudioEffectX::getHostVendorString(answer);
    answer[kHostTextCapacity - 1] = '\0';
    return copyHostText(given, answer, text, capacity);
}

int32_t OrvekVST::getHostProductString(char* text, std::size_t capacity)
{
    char answer[kHostTextCapacity] = {};
    const bool given = AudioEffectX::getHostProductString(answer);
    answer[kHostTextCapacity - 1] = '\0';
    return copyHostText(given, answer, text, capacity);
}

int32_t OrvekVST::getHostVendorVersion()
{
    return AudioEffectX::getHostVendorVersion();
}

int32_t OrvekVST::updateDisplay()
{
    // Nothing before the host has the record; a request of the host's own ends with one
    // re-read of its own.
    if (!isHandedToHost() || inHostStateChange_.load() > 0)
        return 0;
    return AudioEffectX::updateDisplay() ? 1 : 0;
}

int32_t OrvekVST::ioChanged()
{
    return AudioEffectX::ioChanged() ? 1 : 0;
}

int32_t OrvekVST::setNumInputs(int32_t pairs)
{
    inputPairs_ = pairs;
    AudioEffect::setNumInputs(2 * pairs);
    return ioChanged();
}

int32_t OrvekVST::setNumOutputs(int32_t pairs)
{
    outputPairs_ = pairs;
    AudioEffect::setNumOutputs(2 * pairs);
    return ioChanged();
}

int32_t OrvekVST::setLatency(int32_t samples)
{
    // Hosts rebuild their graph on every I/O change; an unchanged latency is no change.
    if (samples == getInitialDelay())
        return 0;
    setInitialDelay(samples);
    return ioChanged();
}

int32_t OrvekVST::beginEdit(int32_t hostIndex)
{
    if (hostIndex >= 0 && hostView_.openGesture(hostIndex))
        AudioEffectX::beginEdit(hostIndex);
    return 1;
}

int32_t OrvekVST::endEdit(int32_t hostIndex)
{
    if (hostIndex >= 0 && hostView_.closeGesture(hostIndex))
        AudioEffectX::endEdit(hostIndex);
    return 1;
}

void OrvekVST::automate(int32_t hostIndex, float normalized)
{
    // The parameter's listener has usually told the host already; the same value twice is
    // no second message.
    if (hostIndex < 0)
        return;
    ParameterProperty* parameter = hostParameter(hostIndex);
    tellHost(hostIndex, normalized, !parameter || parameter->isAutomatable());
}

double OrvekVST::getTempo()
{
    const VstTimeInfo* time = getTimeInfo(kVstTempoValid);
    return time ? time->tempo : defaultTimeInfo_.tempo;
}

int32_t OrvekVST::getInterfaceType()
{
    return kHostInterfaceVst2;
}

void OrvekVST::updateDisplayAndIO(int32_t /*ignored*/)
{
    updateDisplay();
    ioChanged();
}

} // namespace Orvek
