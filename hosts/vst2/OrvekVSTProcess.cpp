/*
 * Runs the adapter's audio and MIDI path. Between blocks processEvents collects the host's MIDI
 * events in a fixed buffer, and processReplacing drains that buffer before it renders. The audio
 * goes from the host's buffers into an input bank, through the instance in sub-blocks, and from an
 * output bank back to the host. processData_ ties the steps together: it holds the bank pointers
 * and the time record, and both move forward after each sub-block. A call that cannot be rendered
 * ends in silence.
 */
#include "hosts/vst2/OrvekVST.h"

#include "dsp/VectorOps.h"
#include "hosts/vst2/OrvekVSTScopes.h"
#include "orvek/OrvekOS.h"
#include "orvek/TempoHelpers.h"

#include <algorithm>
#include <span>

namespace Orvek {

namespace {

constexpr int32_t kAllTimeInfo = 0xFFFF;
constexpr uint8_t kMidiStatusKindMask = 0xF0;
constexpr uint8_t kMidiDataMask = 0x7F;
// Maps 0..127 onto 0..1, so a data byte of 64 becomes about 0.504 and 127 becomes 1.
constexpr float kMidiDataScale = 1.0f / 127.0f;

// Answers exactly 0 or 1 instead of the masked value: flags 0x0A with bit 0x02 give 1, not 2.
uint8_t flagBit(int32_t flags, int32_t bit) noexcept
{
    return (flags & bit) != 0 ? 1 : 0;
}

} // namespace

void OrvekVST::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    // Null outputs or a negative count may arrive here, and silence() ignores both. A count of 0
    // goes on: pending MIDI is still delivered, but no sub-block runs.
    if (!instance_ || !outputs || frames < 0) {
        silence(outputs, frames);
        return;
    }
    // Events are handed over once, ahead of the audio, and the count is reset so that the next
    // block cannot replay them. Their deltaFrames travel with them.
    if (midiEventCount_ > 0) {
        instance_->processMidiEvents(std::span<MidiEvent>(midiEvents_.get(), midiEventCount_));
        midiEventCount_ = 0;
    }
    if (frames > getBlockSize())
        setBlockSize(frames);
    // A bank that could not grow cannot carry the block.
    if (static_cast<int64_t>(inputBank_.numFrames()) < frames || static_cast<int64_t>(outputBank_.numFrames()) < frames
        || inputBank_.numChannels() < 2 || outputBank_.numChannels() < 2) {
        silence(outputs, frames);
        return;
    }
    const VstTimeInfo* hostTime = getTimeInfo(kAllTimeInfo);
    copyHostInputs(inputs, frames);
    // The channel counts are passed as pairs: a bank of 2 channels gives 1, a bank of 6 gives 3.
    processData_.setup(inputBank_.channels(), static_cast<int>(inputBank_.numChannels() / 2), outputBank_.channels(),
                       static_cast<int>(outputBank_.numChannels() / 2), frames);
    // The time record must be filled before changes are scheduled against it and before
    // runSubBlocks advances it. The default record stands in when the host gives no time.
    fillTimeInfo(hostTime ? *hostTime : defaultTimeInfo_);
    if (inHostSetParameter_.load() == 0)
        instance_->scheduleQueuedChanges(processData_.time, frames);
    runSubBlocks(frames);
    instance_->clearChangeQueue();
    // A speaker arrangement may name more channels than the record announces; the host
    // passes buffers for the announced ones only.
    const int32_t hostOutputs = std::min(numOutputs_, getNumOutputs());
    outputBank_.copyOut(outputs, std::min(hostOutputs, static_cast<int32_t>(outputBank_.numChannels())), frames);
}

// Fills every channel of the input bank, with zeros where the host has no buffer, so no samples of
// an earlier block remain. The caller has already checked that the bank has at least two channels,
// which the mono copy at the end relies on.
void OrvekVST::copyHostInputs(float** inputs, int32_t frames) noexcept
{
    const auto bankChannels = static_cast<int32_t>(inputBank_.numChannels());
    const int32_t hostInputs = std::min(numInputs_, getNumInputs());
    for (int32_t i = 0; i < bankChannels; ++i) {
        float* channel = inputBank_.channel(static_cast<uint32_t>(i));
        const float* source = inputs && i < hostInputs ? inputs[i] : nullptr;
        if (source)
            DSP::copyVector(source, channel, frames);
        else
            DSP::zeroVector(channel, frames);
    }
    // A mono host feeds both channels of the first pair.
    if (hostInputs < 2)
        DSP::copyVector(inputBank_.channel(0), inputBank_.channel(1), frames);
}

void OrvekVST::fillTimeInfo(const VstTimeInfo& host) noexcept
{
    TimeInfo& time = processData_.time;
    time.samplePos = host.samplePos;
    time.ppqPos = host.ppqPos;
    time.barStartPos = host.barStartPos;
    time.tempo = static_cast<float>(host.tempo);
    time.samplesToNextBeat = samplesToNextBeat(host.tempo, host.ppqPos, getSampleRate());
    time.transportChanged = flagBit(host.flags, kVstTransportChanged);
    time.playing = flagBit(host.flags, kVstTransportPlaying);
    time.cycleActive = flagBit(host.flags, kVstTransportCycleActive);
    time.recording = flagBit(host.flags, kVstTransportRecording);
    time.automationWriting = flagBit(host.flags, kVstAutomationWriting);
    time.automationReading = flagBit(host.flags, kVstAutomationReading);
}

// Splits the block into pieces of at most the instance's sub-block size; a size of 0 or less means
// the whole block at once. With 100 frames and a size of 64, and no change cutting a piece short,
// the pieces are 64 and 36.
void OrvekVST::runSubBlocks(int32_t frames) noexcept
{
    int32_t chunk = instance_->getMaxSubBlockSize();
    if (chunk <= 0)
        chunk = frames;
    chunk = std::min(chunk, frames);
    TimeInfo& time = processData_.time;
    const double tempo = time.tempo;
    // Quarter notes per sample: at 120 BPM and 48000 Hz this is 120 / 2880000, so a piece of 480
    // samples moves ppqPos by 0.02. An unknown tempo or rate gives 0 and the position stands
    // still.
    const double ppqPerSample = tempo > 0.0 && getSampleRate() > 0.0f ? tempo / (60.0 * getSampleRate()) : 0.0;
    int32_t remaining = frames;
    while (remaining > 0) {
        int32_t length = std::min(remaining, chunk);
        if (instance_->automationQuantize() != kQuantizeOff && inHostSetParameter_.load() == 0)
            instance_->applyDueChanges(length);
        // Whatever length comes out of the step above, at least 1 keeps the loop moving and at
        // most remaining keeps it inside the host's block.
        length = std::clamp(length, 1, remaining);
        processData_.numSamples = length;
        instance_->process(processData_);
        // The pointers and the time move by the same length, so the next piece starts where this
        // one ended in both.
        processData_.advanceInputs(length);
        processData_.advanceOutputs(length);
        time.samplesToNextBeat -= length;
        time.samplePos += length;
        time.ppqPos += length * ppqPerSample;
        remaining -= length;
    }
}

void OrvekVST::silence(float** outputs, int32_t frames) const noexcept
{
    if (!outputs || frames <= 0)
        return;
    for (int32_t i = 0; i < getNumOutputs(); ++i) {
        if (outputs[i])
            DSP::zeroVector(outputs[i], frames);
    }
}

// Appends to what earlier calls left until processReplacing empties the buffer. Events beyond
// kMaxMidiEvents are dropped, other event types are skipped, and the answer is 1 in either case.
int32_t OrvekVST::processEvents(VstEvents* events)
{
    for (int32_t i = 0; i < events->numEvents && midiEventCount_ < kMaxMidiEvents && midiEvents_; ++i) {
        const VstEvent* event = events->events[i];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        MidiEvent& entry = midiEvents_[midiEventCount_++];
        entry = MidiEvent{};
        entry.deltaFrames = midi->deltaFrames;
        entry.status = static_cast<uint8_t>(midi->midiData[0]);
        entry.data1 = static_cast<uint8_t>(midi->midiData[1]);
        entry.data2 = static_cast<uint8_t>(midi->midiData[2]);
        // The type drops the channel while status keeps it: status 0x93 gives type 0x90. The
        // velocity is derived from data2 for every kind of message, not just notes.
        entry.type = entry.status & kMidiStatusKindMask;
        entry.velocity = static_cast<float>(entry.data2 & kMidiDataMask) * kMidiDataScale;
    }
    return 1;
}

} // namespace Orvek
