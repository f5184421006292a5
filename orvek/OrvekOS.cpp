#include "orvek/OrvekOS.h"

#include "core/CString.h"
#include "orvek/ParameterProperty.h"
#include "orvek/TempoHelpers.h"
#include "velmo/VelmorraEditor.h"

#include <algorithm>
#include <cmath>

namespace Orvek {
namespace {

// Shared by every instance of the process.
std::atomic<int32_t> gAutomationQuantize{kQuantizeOff};

constexpr double kNoHostTempo = 10.0;

int noteValueCode(int32_t mode) noexcept
{
    switch (mode) {
    case kQuantize32nd:
        return kThirtySecondNote;
    case kQuantize16th:
        return kSixteenthNote;
    case kQuantize8th:
        return kEighthNote;
    default:
        return kWholeNote;
    }
}

} // namespace

OrvekOS::OrvekOS(OrvekCallback* host) : host_(host) {}

OrvekOS::~OrvekOS() = default;

void OrvekOS::setEditor(std::unique_ptr<Velmo::CVelmorraEditor> editor)
{
    editor_ = std::move(editor);
}

void OrvekOS::parameterChanged(ParameterProperty* /*parameter*/) {}

void OrvekOS::setProgramName(const char* /*name*/) {}

int32_t OrvekOS::getProgramName(char* text, std::size_t capacity)
{
    Core::copyBounded(text, capacity, "");
    return 0;
}

bool OrvekOS::getProgramNameIndexed(int32_t /*index*/, char* /*text*/, std::size_t /*capacity*/)
{
    return false;
}

ParameterProperty* OrvekOS::findParameterByIdentifier(const char* /*identifier*/)
{
    return nullptr;
}

ParameterProperty* OrvekOS::getParameter(int32_t /*position*/)
{
    return nullptr;
}

ParameterProperty* OrvekOS::findParameterByIndex(int32_t /*index*/)
{
    return nullptr;
}

ParameterProperty* OrvekOS::getHostParameter(int32_t hostIndex)
{
    return getParameter(hostIndex);
}

int32_t OrvekOS::hostIndexOf(ParameterProperty* parameter)
{
    if (!parameter)
        return -1;
    for (int32_t p = 0; p < getNumParameters(); ++p) {
        ParameterProperty* candidate = getHostParameter(p);
        if (candidate && candidate->index() == parameter->index())
            return p;
    }
    return -1;
}

int32_t OrvekOS::getNumParameters()
{
    return 0;
}

int32_t OrvekOS::getNumHostParameters()
{
    return getNumParameters();
}

void OrvekOS::process(ProcessData& /*data*/) {}

void OrvekOS::setSampleRate(float sampleRate)
{
    sampleRate_.store(sampleRate);
}

float OrvekOS::getSampleRate()
{
    return sampleRate_.load();
}

void OrvekOS::setBlockSize(int32_t blockSize)
{
    blockSize_.store(blockSize);
}

int32_t OrvekOS::getBlockSize()
{
    return blockSize_.load();
}

void OrvekOS::processMidiEvent(MidiEvent& /*event*/) {}

void OrvekOS::processMidiEvents(std::span<MidiEvent> events)
{
    normalizeMidiEvents(events);
    for (MidiEvent& event : events)
        processMidiEvent(event);
}

int32_t OrvekOS::getPresetChunk(void** /*data*/)
{
    return 0;
}

bool OrvekOS::setPresetChunk(const void* /*data*/, int32_t /*size*/)
{
    return false;
}

int32_t OrvekOS::getBankChunk(void** data)
{
    return getPresetChunk(data);
}

bool OrvekOS::setBankChunk(const void* data, int32_t size)
{
    return setPresetChunk(data, size);
}

void OrvekOS::setProgram(int32_t program)
{
    currentProgram_.store(program);
}

int32_t OrvekOS::getProgram()
{
    return currentProgram_.load();
}

int32_t OrvekOS::setLatency(int32_t samples)
{
    latency_.store(samples);
    return host_ ? host_->setLatency(samples) : 0;
}

int32_t OrvekOS::getLatency()
{
    return latency_.load();
}

int32_t OrvekOS::reservedSlot27()
{
    return 0;
}

void OrvekOS::activate() {}

void OrvekOS::deactivate() {}

void OrvekOS::reset()
{
    deactivate();
    activate();
}

void OrvekOS::beginEdit(ParameterProperty* parameter)
{
    if (host_ && parameter && parameter->isAutomatable())
        host_->beginEdit(parameter->hostIndex());
}

void OrvekOS::beginEdit(int32_t hostIndex)
{
    if (host_)
        host_->beginEdit(hostIndex);
}

void OrvekOS::endEdit(ParameterProperty* parameter)
{
    if (host_ && parameter && parameter->isAutomatable())
        host_->endEdit(parameter->hostIndex());
}

void OrvekOS::endEdit(int32_t hostIndex)
{
    if (host_)
        host_->endEdit(hostIndex);
}

void OrvekOS::automate(ParameterProperty* parameter)
{
    if (host_ && parameter && parameter->isAutomatable())
        host_->automate(parameter->hostIndex(), parameter->normalizedValue());
}

void OrvekOS::automate(int32_t hostIndex, float normalized)
{
    if (host_)
        host_->automate(hostIndex, normalized);
}

void OrvekOS::beginStateChange()
{
    stateChangeDepth_.fetch_add(1);
}

void OrvekOS::endStateChange()
{
    // The host heard of each changed value as it went; its display re-reads them all once.
    if (stateChangeDepth_.fetch_sub(1) == 1 && host_)
        host_->updateDisplay();
}

void OrvekOS::setBypass(bool on)
{
    bypassed_.store(on);
    if (on)
        deactivate();
    else
        activate();
}

bool OrvekOS::isBypassed()
{
    return bypassed_.load();
}

void OrvekOS::setNumInputPairs(int32_t pairs)
{
    inputPairs_.store(pairs);
    if (host_)
        host_->setNumInputs(pairs);
}

void OrvekOS::setNumOutputPairs(int32_t pairs)
{
    outputPairs_.store(pairs);
    if (host_)
        host_->setNumOutputs(pairs);
}

int32_t OrvekOS::getNumInputPairs()
{
    return inputPairs_.load();
}

int32_t OrvekOS::getNumOutputPairs()
{
    return outputPairs_.load();
}

void OrvekOS::hostIdle()
{
    if (host_)
        host_->hostIdle();
}

double OrvekOS::getHostTempo()
{
    return host_ ? host_->getTempo() : kNoHostTempo;
}

int32_t OrvekOS::getMaxSubBlockSize()
{
    return -1;
}

const char* OrvekOS::getHostInterfaceName()
{
    if (!host_)
        return "NO_CALLBACK";
    switch (host_->getInterfaceType()) {
    case kHostInterfaceNone:
        return "-";
    case kHostInterfaceVst2:
        return "VST2";
    case kHostInterfaceVst3:
        return "VST3";
    case kHostInterfaceRtas:
        return "RTAS";
    case kHostInterfaceAu:
        return "AU";
    case kHostInterfaceAax:
        return "AAX";
    case kHostInterfaceOrvek:
        return "Orvek";
    default:
        return "";
    }
}

bool OrvekOS::applyQueuedChange(int32_t /*hostIndex*/, float /*normalized*/)
{
    return false;
}

void OrvekOS::setAutomationQuantize(int32_t mode)
{
    if (mode >= kQuantizeOff && mode <= kQuantizeWhole)
        gAutomationQuantize.store(mode);
}

int32_t OrvekOS::automationQuantize()
{
    return gAutomationQuantize.load();
}

bool OrvekOS::queueParameterChange(ParameterProperty* parameter, float normalized, int32_t delay)
{
    const bool deferred = automationQuantize() != kQuantizeOff;
    if (!parameter)
        return deferred;
    const float wanted = std::isnan(normalized) ? parameter->getDefaultNormalized() : std::clamp(normalized, 0.0f, 1.0f);
    const InboxChange change{parameter, parameter->toPlain(wanted), wanted, delay, generation_.load(), deferred};
    // A full queue hands the change back to the caller rather than losing it.
    return inbox_.push(change) && deferred;
}

void OrvekOS::takeInbox()
{
    const uint32_t generation = generation_.load();
    if (queueGeneration_ != generation) {
        changeQueue_.clear(true);
        queueGeneration_ = generation;
    }
    InboxChange change;
    while (inbox_.pop(change)) {
        if (change.generation != generation)
            continue;
        if (!change.deferred) {
            // Already applied by the caller; a change still waiting would undo it.
            if (ParameterEvent* waiting = changeQueue_.find(change.parameter))
                waiting->parameter = nullptr;
            continue;
        }
        if (!changeQueue_.add(change.sampleOffset, change.plainValue, change.normalized, change.parameter)) {
            ParameterEvent overflow{0, change.plainValue, change.normalized, change.parameter};
            applyChange(overflow);
        }
    }
}

void OrvekOS::applyChange(ParameterEvent& change)
{
    ParameterProperty* parameter = change.parameter;
    if (!applyQueuedChange(parameter->hostIndex(), change.normalized))
        parameter->setValueFrom(hostChangeSource_.load(), change.plainValue);
    change.parameter = nullptr;
}

void OrvekOS::scheduleQueuedChanges(const TimeInfo& time, int32_t numSamples)
{
    takeInbox();
    const int32_t mode = automationQuantize();
    if (mode == kQuantizeOff) {
        for (int i = changeQueue_.count() - 1; i >= 0; --i) {
            if (changeQueue_.at(i).parameter)
                applyChange(changeQueue_.at(i));
        }
        return;
    }
    int32_t due = samplesToNextNote(time.samplePos, time.tempo, getSampleRate(), noteValueCode(mode));
    if (due > numSamples || !time.playing)
        due = 0;
    due = std::max(due, 0);
    for (int i = changeQueue_.count() - 1; i >= 0; --i)
        changeQueue_.at(i).sampleOffset = due;
}

void OrvekOS::applyDueChanges(int32_t& subBlockLength)
{
    if (changeQueue_.count() == 0)
        return;
    for (int i = changeQueue_.count() - 1; i >= 0; --i) {
        const ParameterEvent& change = changeQueue_.at(i);
        if (change.parameter && change.sampleOffset >= 0 && change.sampleOffset < subBlockLength)
            subBlockLength = change.sampleOffset;
    }
    if (subBlockLength <= 0)
        subBlockLength = 1;
    for (int i = changeQueue_.count() - 1; i >= 0; --i) {
        ParameterEvent& change = changeQueue_.at(i);
        if (change.parameter && change.sampleOffset <= 0)
            applyChange(change);
        change.sampleOffset -= subBlockLength;
    }
}

void OrvekOS::clearChangeQueue()
{
    changeQueue_.clear(false);
}

void OrvekOS::discardQueuedChanges() noexcept
{
    generation_.fetch_add(1);
}

} // namespace Orvek
