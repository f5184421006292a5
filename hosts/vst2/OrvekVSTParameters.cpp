#include "hosts/vst2/OrvekVST.h"

#include "core/CString.h"
#include "hosts/vst2/OrvekVSTScopes.h"
#include "orvek/OrvekOS.h"
#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvek {

namespace {

// Parameter names, labels and display texts reach the host as at most this many bytes.
constexpr std::size_t kParameterTextLimit = 64;

} // namespace

void OrvekVST::setParameter(int32_t index, float value)
{
    if (!instance_)
        return;
    HostCallScope inHostSetParameter(inHostSetParameter_);
    if (index < 0 || index >= instance_->getNumParameters())
        return;
    // The host echoing the automation this adapter is reporting right now.
    if (reportingIndex_.load() == index)
        return;
    ParameterProperty* parameter = instance_->getHostParameter(index);
    if (!parameter)
        return;
    // Only this parameter is the host's own; what its change moves elsewhere (a linked
    // filter, a mirrored switch) is reported like any other change that changes a value.
    const float wanted = std::isnan(value) ? parameter->getDefaultNormalized() : std::clamp(value, 0.0f, 1.0f);
    hostView_.take(index, parameter->toNormalized(parameter->toPlain(wanted)));
    if (!instance_->queueParameterChange(parameter, value, 0)) {
        parameter->setNormalizedFrom(this, value);
        hostView_.take(index, parameter->normalizedValue());
    }
}

float OrvekVST::getParameter(int32_t index)
{
    ParameterProperty* parameter = hostParameter(index);
    return parameter ? parameter->normalizedValue() : 0.0f;
}

void OrvekVST::getParameterLabel(int32_t index, char* label)
{
    char text[ParameterProperty::kUnitCapacity] = {};
    if (ParameterProperty* parameter = hostParameter(index))
        parameter->copyUnit(text, sizeof text);
    Core::copyBounded(label, kParameterTextLimit, text);
}

void OrvekVST::getParameterDisplay(int32_t index, char* display)
{
    char text[ParameterProperty::kTextCapacity] = {};
    ParameterProperty::getValueText(hostParameter(index), text, sizeof text, true, false, true);
    Core::copyBounded(display, kParameterTextLimit, text);
}

void OrvekVST::getParameterName(int32_t index, char* name)
{
    char text[ParameterProperty::kLongNameCapacity] = {};
    if (ParameterProperty* parameter = hostParameter(index))
        parameter->copyLongName(text, sizeof text);
    Core::copyBounded(name, kParameterTextLimit, text);
}

bool OrvekVST::canParameterBeAutomated(int32_t index)
{
    ParameterProperty* parameter = hostParameter(index);
    return parameter && parameter->isAutomatable();
}

bool OrvekVST::getParameterProperties(int32_t index, VstParameterProperties* properties)
{
    std::memset(properties, 0, sizeof *properties);
    ParameterProperty* parameter = hostParameter(index);
    if (!parameter)
        return false;
    properties->displayIndex = static_cast<int16_t>(index);
    // The short name may be longer than the record's label; it goes through a buffer of
    // its own and is cut there.
    char shortName[ParameterProperty::kShortNameCapacity] = {};
    parameter->copyShortName(shortName, sizeof shortName);
    shortName[sizeof shortName - 1] = '\0';
    Core::copyBounded(properties->label, sizeof properties->label, shortName);
    const std::size_t shortLength = std::min(std::strlen(properties->label), sizeof properties->shortLabel);
    std::memcpy(properties->shortLabel, properties->label, shortLength);
    return true;
}

void OrvekVST::parameterChanged(ParameterProperty* parameter)
{
    if (!parameter || parameter->hostIndex() < 0)
        return;
    tellHost(parameter->hostIndex(), parameter->normalizedValue(), parameter->isAutomatable());
}

void OrvekVST::tellHost(int32_t hostIndex, float normalized, bool automatable)
{
    // A notification that changed nothing (a value set again, a batch's end) is no news.
    if (!hostView_.changes(hostIndex, normalized) || inHostStateChange_.load() > 0 || !getHostCallback())
        return;
    // A parameter the host may not automate is no automation; the host re-reads it, once a
    // state load ends when one runs.
    if (!automatable) {
        if (!instance_ || !instance_->isChangingState())
            AudioEffectX::updateDisplay();
        return;
    }
    reportToHost(hostIndex, normalized);
}

void OrvekVST::reportToHost(int32_t hostIndex, float normalized)
{
    ReportingScope reporting(*this, hostIndex);
    // Hosts record only what comes inside a gesture; a change of no gesture (a load, a
    // linked value) brings its own, claimed in the host view like the editor's, so that a
    // gesture the editor begins meanwhile on another thread cannot begin twice.
    const bool ownGesture = hostView_.openGesture(hostIndex);
    if (ownGesture)
        AudioEffectX::beginEdit(hostIndex);
    callHost(audioMasterAutomate, hostIndex, 0, nullptr, normalized);
    if (ownGesture && hostView_.closeGesture(hostIndex))
        AudioEffectX::endEdit(hostIndex);
}

void OrvekVST::takeHostView() noexcept
{
    for (int32_t i = 0; i < hostView_.size(); ++i) {
        if (ParameterProperty* parameter = hostParameter(i))
            hostView_.take(i, parameter->normalizedValue());
    }
}

} // namespace Orvek
