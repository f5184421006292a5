#include "effect/CZentra.h"

#include "dsp/BlockPeak.h"
#include "dsp/Decibels.h"
#include "dsp/SmoothedMix.h"
#include "dsp/TempoSync.h"
#include "dsp/VectorOps.h"
#include "effect/FloatingPointGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kBandPassEnvelopeBoostDb = 11.0f;
constexpr float kWideEnvelopeBoostDb = -8.0f;
constexpr float kEnvelopeRangeDb = -24.0f;
constexpr int32_t kLowestBpmOverride = 30;
constexpr int32_t kSyncNotes = 24;
// Beyond a quarter of the float range the dry path's all-pass copies overflow.
constexpr float kLargestDryInput = 8.5e37f;

struct SyncNote {
    int32_t code;
    float factor;
};

// Note values 1..24 of "LFO Rate" when synced: straight, triplet, dotted.
constexpr SyncNote kSyncNoteTable[kSyncNotes] = {
    {1, 1.0f},        {3, 3.0f},        {2, 2.0f},        {3, 1.0f},        {4, 1.0f},        {5, 1.0f},
    {6, 1.0f},        {7, 1.0f},        {1, 0.6666667f},  {3, 2.0f},        {3, 1.3333334f},  {3, 0.6666667f},
    {4, 0.6666667f},  {5, 0.6666667f},  {6, 0.6666667f},  {7, 0.6666667f},  {1, 1.5f},        {3, 4.5f},
    {2, 3.0f},        {3, 1.5f},        {4, 1.5f},        {5, 1.5f},        {6, 1.5f},        {7, 1.5f},
};

// Each sample trades places with the one the ring took `length` frames ago: the cost
// follows the block, not the delay.
void swapWithRing(float* samples, float* ring, int32_t frames) noexcept
{
    for (int32_t i = 0; i < frames; ++i) {
        const float x = samples[i];
        samples[i] = ring[i];
        ring[i] = x;
    }
}

// A host's NaN or infinity becomes silence here, before any filter can hold on to it.
void copyFinite(const float* source, float* destination, int32_t frames) noexcept
{
    if (!source) {
        DSP::zeroVector(destination, frames);
        return;
    }
    for (int32_t i = 0; i < frames; ++i)
        destination[i] = std::isfinite(source[i]) ? source[i] : 0.0f;
}

bool allFinite(const float* samples, int32_t frames) noexcept
{
    return DSP::allFiniteVector(samples, frames);
}

bool busFinite(const Orvek::AudioStereoBus& bus, int32_t frames) noexcept
{
    return allFinite(bus.left(), frames) && allFinite(bus.right(), frames);
}

void copyBus(const Orvek::AudioStereoBus& source, const Orvek::AudioStereoBus& destination, int32_t frames) noexcept
{
    DSP::copyVector(source.left(), destination.left(), frames);
    DSP::copyVector(source.right(), destination.right(), frames);
}

void raisePeak(std::atomic<float>& peak, float value) noexcept
{
    if (value > peak.load(std::memory_order_relaxed))
        peak.store(value, std::memory_order_relaxed);
}

} // namespace

void CZentra::delayStereo(int32_t frames, float* left, float* right, float* historyLeft, float* historyRight,
                          int32_t length, int32_t& position) noexcept
{
    if (length <= 0 || frames <= 0 || !historyLeft || !historyRight)
        return;
    if (position < 0 || position >= length)
        position = 0;
    for (int32_t done = 0; done < frames;) {
        const int32_t run = std::min(frames - done, length - position);
        swapWithRing(left + done, historyLeft + position, run);
        swapWithRing(right + done, historyRight + position, run);
        position = position + run == length ? 0 : position + run;
        done += run;
    }
}

void CZentra::process(Orvek::ProcessData& data)
{
    const int32_t n = data.numSamples;
    if (n <= 0 || data.numOutputBuses < 1 || !data.outputs[0].left() || !data.outputs[0].right()) {
        restoringState.store(false);
        return;
    }
    FloatingPointGuard guard;
    Orvek::AudioStereoBus& output = data.outputs[0];
    applyPendingChanges();
    if (!ensureCapacity(n)) {
        output.clear(n);
        restoringState.store(false);
        return;
    }

    const Orvek::AudioStereoBus* input = data.numInputBuses > 0 ? &data.inputs[0] : nullptr;
    copyFinite(input ? input->left() : nullptr, wetBus.left(), n);
    copyFinite(input ? input->right() : nullptr, wetBus.right(), n);
    copyBus(wetBus, dryBus, n);
    delayStereo(n, dryBus.left(), dryBus.right(), inputDelayHistory.channel(0), inputDelayHistory.channel(1),
                pathLatency(), inputDelayAt);

    if (isBypassed() && bypassRampIdle) {
        copyBus(dryBus, output, n);
        float left = 0.0f, right = 0.0f;
        dryBus.peak(n, left, right);
        raisePeak(bypassPeakLeft, left);
        raisePeak(bypassPeakRight, right);
        feedEditor(n, output);
        restoringState.store(false);
        return;
    }

    // notchBus keeps the clean, undelayed input for the pre-filter blend and the notch branch.
    const float wetTarget = dryWetTarget.load();
    const bool needsCleanInput = activeFilterMode == 1 || wetTarget != 1.0f;
    if (needsCleanInput)
        copyBus(wetBus, notchBus, n);
    inputGain.process(wetBus.left(), wetBus.right(), n);
    detectEnvelopes(n);

    float tempo = data.time.tempo;
    if (const int32_t bpm = lfoBpmOverride.load(); bpm >= kLowestBpmOverride)
        tempo = static_cast<float>(bpm);
    stepLfo(n, tempo, data.time.playing != 0, data.time.samplePos);

    updateFilters();
    runPreFilterEffects(n, notchBus, wetTarget);
    // Nothing of the dry path reaches a fully wet output. It sleeps only while its filters
    // stand still, so that waking can replay its history exactly.
    const bool mixAsleep = mixPathMaySleep && mixHistoryOutlastsDecay && wetTarget == 1.0f && dryWetCurrent == 1.0f &&
                           mixCascades[0].sameCoefficients(lowPassSection.allPassCascade()) &&
                           mixCascades[1].sameCoefficients(highPassSection.allPassCascade());
    filterBlock(n, notchBus, output, mixAsleep);

    runRingModulator(n, output);
    // Checked before the frequency modulator's ring could hold on to a bad sample for
    // up to its whole sweep.
    bool finite = busFinite(output, n);
    frequencyModulator.processBlock(output.left(), output.right(), n);

    runPostFilterEffects(n, output);
    if (limiterOn.load() && globalLimiterOn.load()) {
        limiter.process(output.left(), output.right(), n);
    } else {
        delayStereo(n, output.left(), output.right(), outputDelayHistory.channel(0), outputDelayHistory.channel(1),
                    lookaheadSamples, outputDelayAt);
    }
    outputGain.process(output.left(), output.right(), n);

    if (!mixAsleep) {
        delayStereo(n, mixBus.left(), mixBus.right(), mixDelayHistory.channel(0), mixDelayHistory.channel(1),
                    pathLatency(), mixDelayAt);
    }
    mixDryWet(n, output, wetTarget);
    runBypassRamp(n, output);
    // A huge finite input can overflow inside. mixBus is checked too: fully wet it does
    // not reach the output, yet its filters keep their state.
    finite = finite && busFinite(output, n) && (mixAsleep ? mixInputInRange : busFinite(mixBus, n));
    if (!finite)
        recoverFromNonFinite(n, output);
    feedEditor(n, output);
    restoringState.store(false);
}

bool CZentra::ensureCapacity(int32_t frames) noexcept
{
    // Only a block longer than the block size allocates here, before any buffer is used.
    if (frames > getBlockSize())
        setBlockSize(frames);
    for (const Orvek::AudioStereoBus* bus : {&wetBus, &notchBus, &mixBus, &dryBus}) {
        if (bus->numFrames() < frames)
            return false;
    }
    return true;
}

void CZentra::detectEnvelopes(int32_t frames) noexcept
{
    const bool bandPass = envelopeBandPassOn.load();
    const float boostDb = bandPass ? kBandPassEnvelopeBoostDb : kWideEnvelopeBoostDb;
    const float g = envelopeBoostGain.load() * static_cast<float>(DSP::gainFromDb(boostDb));
    // Only the band-pass needs a copy of the block (in mixBus, free until the filters fill
    // it); otherwise the peak is taken from the input itself.
    const float* left = wetBus.left();
    const float* right = wetBus.right();
    float gain = g;
    if (bandPass) {
        float* copyLeft = mixBus.left();
        float* copyRight = mixBus.right();
        for (int32_t i = 0; i < frames; ++i) {
            copyLeft[i] = g * left[i];
            copyRight[i] = g * right[i];
        }
        envelopeBandPass.process(copyLeft, copyRight, frames);
        // The detector reads a NaN as silence, so only here would one be seen.
        if (!allFinite(copyLeft, frames) || !allFinite(copyRight, frames)) {
            envelopeBandPass.clearStates();
            DSP::zeroVector(copyLeft, frames);
            DSP::zeroVector(copyRight, frames);
        }
        left = copyLeft;
        right = copyRight;
        gain = 1.0f;
    }
    float p = 0.0f;
    for (int32_t i = 0; i < frames; ++i) {
        const float l = gain * left[i];
        const float r = gain * right[i];
        p = std::max({p, l * l, r * r});
    }
    // p of 0 (or NaN) reads as the bottom of the range.
    const float level = p > 0.0f
                            ? std::clamp(static_cast<float>(DSP::dbFromGain(std::sqrt(p))), kEnvelopeRangeDb, 0.0f)
                            : kEnvelopeRangeDb;
    const float x = std::clamp(1.0f - level / kEnvelopeRangeDb, 0.0f, 1.0f);
    lowPassEnvelope.attack = lowPassAttack.load();
    lowPassEnvelope.release = lowPassRelease.load();
    highPassEnvelope.attack = highPassAttack.load();
    highPassEnvelope.release = highPassRelease.load();
    lowPassEnvelopeOutput = lowPassEnvelope.step(x);
    highPassEnvelopeOutput = highPassEnvelope.step(x);
}

void CZentra::stepLfo(int32_t frames, float tempo, bool playing, double songPosition) noexcept
{
    if (!std::isfinite(tempo))
        tempo = 0.0f;
    if (!playing || !lfoSync.load()) {
        lfoSyncedWhilePlaying = false;
    } else {
        if (!lfoSyncedWhilePlaying || lfoRestartRequested.load())
            lfoRestartCountdown = -1;
        lfoSyncedWhilePlaying = true;
        scheduleLfoRestart(tempo, std::isfinite(songPosition) ? songPosition : 0.0);
        lfoRestartRequested.store(false);
    }
    if (tempo != lastLfoTempo) {
        lastLfoTempo = tempo;
        lfo.setTempo(tempo);
    }
    // Only the block's mean reaches the filters: the LFO moves on by the whole block at
    // once, restarting where it would have.
    double sum = 0.0;
    const int32_t restartAt = lfoRestartCountdown;
    if (restartAt >= 0 && restartAt < frames) {
        sum += lfo.advance(restartAt);
        lfo.resync();
        sum += lfo.advance(frames - restartAt);
    } else {
        sum += lfo.advance(frames);
    }
    lfoRestartCountdown -= frames;
    // Kept from running away while nothing schedules a restart.
    lfoRestartCountdown = std::max(lfoRestartCountdown, int32_t{-1});
    lfoValue = static_cast<float>(sum / frames);
}

void CZentra::scheduleLfoRestart(float tempo, double songPosition) noexcept
{
    const int32_t note = lfoSyncNote.load();
    if (note < 1 || note > kSyncNotes)
        return;
    const SyncNote& entry = kSyncNoteTable[note - 1];
    const auto period = static_cast<int64_t>(
        static_cast<float>(DSP::tempoSyncLength(tempo, entry.code, getSampleRate())) * entry.factor);
    if (period <= 0)
        return;
    if (lfoRestartCountdown >= 0 && std::fabs(songPosition - lfoScheduledPosition) <= static_cast<double>(period))
        return;
    const auto position = static_cast<int64_t>(std::clamp(songPosition, -9.0e15, 9.0e15));
    lfoRestartCountdown = static_cast<int32_t>(((period - position % period) % period + period) % period);
    lfoScheduledPosition = songPosition;
}

void CZentra::runPreFilterEffects(int32_t frames, const Orvek::AudioStereoBus& input, float wetTarget) noexcept
{
    const bool distortionFirst = !distortionAfterFilters.load();
    const bool rateFirst = !rateReductionAfterFilters.load();
    if (distortionFirst)
        runDistortion(frames, wetBus);
    if (rateFirst)
        runRateReduction(frames, wetBus);
    if (wetTarget != 1.0f && (distortionFirst || rateFirst)) {
        float share = 1.0f - dryWetCurrent;
        DSP::smoothedMix(wetBus.left(), wetBus.right(), input.left(), input.right(), &share, 1.0f - wetTarget,
                         frames);
    }
}

void CZentra::filterBlock(int32_t frames, const Orvek::AudioStereoBus& input, Orvek::AudioStereoBus& output,
                          bool mixAsleep) noexcept
{
    if (mixAsleep) {
        if (!mixPathAsleep)
            mixFramesAsleep = 0;
        recordMixInput(frames);
    } else {
        if (mixPathAsleep)
            wakeMixPath();
        copyBus(wetBus, mixBus, frames);
    }
    mixPathAsleep = mixAsleep;
    float* ol = output.left();
    float* orr = output.right();
    lowPassSection.process(wetBus.left(), wetBus.right(), ol, orr, frames);
    if (activeFilterMode == 1) {
        // Parallel: the high-pass runs on the clean input (input is notchBus itself).
        float* nl = input.left();
        float* nr = input.right();
        highPassSection.process(nl, nr, nl, nr, frames);
        lowPassResonance.process(ol, orr, frames);
        highPassResonance.process(nl, nr, frames);
        input.addTo(output, frames);
    } else {
        highPassSection.process(ol, orr, ol, orr, frames);
        lowPassResonance.process(ol, orr, frames);
        highPassResonance.process(ol, orr, frames);
    }
    if (!mixAsleep)
        filterMixPath(frames);
}

void CZentra::filterMixPath(int32_t frames) noexcept
{
    // Left and right share a design, so one cascade per section carries both channels.
    if (!mixCascades[0].sameCoefficients(lowPassSection.allPassCascade()) ||
        !mixCascades[1].sameCoefficients(highPassSection.allPassCascade())) {
        mixCascades[0].copySingleCoefficients(lowPassSection.allPassCascade());
        mixCascades[1].copySingleCoefficients(highPassSection.allPassCascade());
        mixHistoryOutlastsDecay =
            mixCascades[0].polesWithin(kSlowestReplayedPole) && mixCascades[1].polesWithin(kSlowestReplayedPole);
    }
    BiquadCascade* const chain[2] = {&mixCascades[0], &mixCascades[1]};
    processCascadesStereo(chain, 2, mixBus.left(), mixBus.right(), frames);
}

// The sleeping dry path's input, into a ring of the last kMixHistoryFrames frames.
void CZentra::recordMixInput(int32_t frames) noexcept
{
    const auto length = static_cast<int32_t>(mixInputHistory.numFrames());
    if (length == 0)
        return;
    for (int32_t done = 0; done < frames;) {
        const int32_t run = std::min(frames - done, length - mixInputWrite);
        DSP::copyVector(wetBus.left() + done, mixInputHistory.channel(0) + mixInputWrite, run);
        DSP::copyVector(wetBus.right() + done, mixInputHistory.channel(1) + mixInputWrite, run);
        mixInputWrite = (mixInputWrite + run) % length;
        done += run;
    }
    mixFramesAsleep = std::min(mixFramesAsleep + frames, length + 1);
    // Input the running all-pass copies would have overflowed on resets all, as it did then.
    mixInputInRange = std::max(DSP::blockPeak(wetBus.left(), frames), DSP::blockPeak(wetBus.right(), frames)) <
                      kLargestDryInput;
}

// The remembered input runs through the all-pass copies (with the coefficients they slept
// with) and the latency delay, oldest first. After a sleep the history holds whole, they go
// on from where they fell asleep; after a longer one they start from silence, since what
// came before the history decayed long ago.
void CZentra::wakeMixPath() noexcept
{
    const auto length = static_cast<int32_t>(mixInputHistory.numFrames());
    if (length == 0)
        return;
    int32_t replay = mixFramesAsleep;
    if (replay > length) {
        for (BiquadCascade& cascade : mixCascades)
            cascade.clearStates();
        mixDelayHistory.clear();
        replay = length;
    }
    BiquadCascade* const chain[2] = {&mixCascades[0], &mixCascades[1]};
    const int32_t piece = mixBus.numFrames();
    const int32_t oldest = (mixInputWrite - replay + length) % length;
    for (int32_t done = 0; done < replay && piece > 0;) {
        const int32_t from = (oldest + done) % length;
        const int32_t run = std::min({piece, replay - done, length - from});
        DSP::copyVector(mixInputHistory.channel(0) + from, mixBus.left(), run);
        DSP::copyVector(mixInputHistory.channel(1) + from, mixBus.right(), run);
        processCascadesStereo(chain, 2, mixBus.left(), mixBus.right(), run);
        delayStereo(run, mixBus.left(), mixBus.right(), mixDelayHistory.channel(0), mixDelayHistory.channel(1),
                    pathLatency(), mixDelayAt);
        done += run;
    }
}

void CZentra::runPostFilterEffects(int32_t frames, Orvek::AudioStereoBus& output) noexcept
{
    if (distortionAfterFilters.load())
        runDistortion(frames, output);
    if (rateReductionAfterFilters.load())
        runRateReduction(frames, output);
}

// At amount 0 the shaper is the identity: y = 1 x + 0.
void CZentra::runDistortion(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept
{
    if (distortion.wet() != 0.0f || distortion.dry() != 1.0f)
        distortion.process(bus.left(), bus.right(), frames);
}

// With both amounts at 1 every sample passes unchanged.
void CZentra::runRateReduction(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept
{
    if (rateReduction.bitAmount() < 1.0f || rateReduction.rateAmount() < 1.0f)
        rateReduction.process(bus.left(), bus.right(), frames);
}

// Silent modulation leaves every sample as it is (its gain rounds to 1).
void CZentra::runRingModulator(int32_t frames, const Orvek::AudioStereoBus& bus) noexcept
{
    constexpr float kInaudibleDepth = 1e-9f;
    if (ringModMix.load() == 0.0f && ringModulator.depth() * ringModulator.fade() < kInaudibleDepth)
        return;
    float* const channels[2] = {bus.left(), bus.right()};
    ringModulator.processBlockStereo(channels, channels, frames);
}

void CZentra::mixDryWet(int32_t frames, Orvek::AudioStereoBus& output, float wetTarget) noexcept
{
    float share = 1.0f - dryWetCurrent;
    const float target = 1.0f - wetTarget;
    // Fully wet and settled: nothing of mixBus would reach the output.
    if (share == 0.0f && target == 0.0f)
        return;
    DSP::smoothedMix(output.left(), output.right(), mixBus.left(), mixBus.right(), &share, target, frames);
    // Below the step under 1 the mix has arrived at fully wet: 1 - share would round back
    // to that step after every sub-block shorter than the share takes to halve.
    constexpr float kLastStepBelowOne = 0x1p-24f;
    if (target == 0.0f && share < kLastStepBelowOne)
        share = 0.0f;
    dryWetCurrent = 1.0f - share;
}

void CZentra::startPendingBypassRamp() noexcept
{
    const float step = pendingBypassStep.exchange(0.0f);
    if (step == 0.0f)
        return;
    // A ramp already running turns round where it is, so the output never jumps.
    if (bypassRampIdle)
        bypassRampPosition = step < 0.0f ? 1.0f : 0.0f;
    bypassRampStep = step;
    bypassRampIdle = false;
}

void CZentra::runBypassRamp(int32_t frames, Orvek::AudioStereoBus& output) noexcept
{
    if (bypassRampIdle)
        return;
    float* left = output.left();
    float* right = output.right();
    const float* dryLeft = dryBus.left();
    const float* dryRight = dryBus.right();
    int32_t i = 0;
    for (; i < frames && !bypassRampIdle; ++i) {
        left[i] = dryLeft[i] + (left[i] - dryLeft[i]) * bypassRampPosition;
        right[i] = dryRight[i] + (right[i] - dryRight[i]) * bypassRampPosition;
        bypassRampPosition += bypassRampStep;
        if (bypassRampPosition >= 1.0f || bypassRampPosition <= 0.0f) {
            bypassRampIdle = true;
            bypassRampPosition = std::clamp(bypassRampPosition, 0.0f, 1.0f);
            if (isBypassed())
                resetAfterBypass();
        }
    }
    // The rest of the block takes the end of the ramp: fully bypassed is the dry signal.
    if (bypassRampIdle && bypassRampPosition == 0.0f && i < frames) {
        DSP::copyVector(dryLeft + i, left + i, frames - i);
        DSP::copyVector(dryRight + i, right + i, frames - i);
    }
}

// What both a reset and the end of a bypass ramp clear: every module's running state.
void CZentra::resetModules() noexcept
{
    limiter.reset();
    distortion.reset();
    rateReduction.reset();
    inputGain.snapToTarget();
    outputGain.snapToTarget();
    lowPassEnvelope.value = 0.0f;
    highPassEnvelope.value = 0.0f;
    lowPassEnvelopeOutput = 0.0f;
    highPassEnvelopeOutput = 0.0f;
    smoothedLowPassFrequency = lowPassFrequency.load();
    sharedLowPassFrequency.store(smoothedLowPassFrequency, std::memory_order_relaxed);
    smoothedHighPassFrequency = highPassFrequency.load();
    smoothedLowPassQ = lowPassQ.load();
    smoothedHighPassQ = highPassQ.load();
    appliedLowPassQWidth = -1.0f;
    appliedHighPassQWidth = -1.0f;
    lowPassSection.clearStates();
    highPassSection.clearStates();
    lowPassResonance.clearStates();
    highPassResonance.clearStates();
    for (BiquadCascade& cascade : mixCascades)
        cascade.clearStates();
    ringModulator.reset();
    frequencyModulator.reset();
    outputDelayHistory.clear();
    mixDelayHistory.clear();
    // The dry path's states are silent now: a sleep goes on from here.
    mixFramesAsleep = 0;
    dryWetCurrent = dryWetTarget.load();
}

// Switching on again must not replay what the wet path held when it stopped (the
// limiter's, the modulator's and the output delay's audio included).
void CZentra::resetAfterBypass() noexcept
{
    resetModules();
    lfoRestartRequested.store(true);
}

// A non-finite value in a running state would stay there for good: the block is silenced
// and every running state cleared, quietly, so that the next block is sound again.
void CZentra::recoverFromNonFinite(int32_t frames, Orvek::AudioStereoBus& output) noexcept
{
    output.clear(frames);
    wetBus.clear();
    notchBus.clear();
    mixBus.clear();
    resetModules();
    envelopeBandPass.clearStates();
    inputGain.resetPeaks();
    outputGain.resetPeaks();
}

void CZentra::applyPendingChanges() noexcept
{
    const int32_t mode = pendingFilterMode.exchange(-1);
    const bool modeChanged = mode >= 0;
    if (modeChanged) {
        activeFilterMode = mode;
        lowPassSection.setNotch(mode == 1);
        highPassSection.setNotch(mode == 1);
    }
    // The notch structure designs differently, so a mode change re-applies both slopes.
    int32_t lowPassSlope = pendingLowPassSlopeDb.exchange(0);
    int32_t highPassSlope = pendingHighPassSlopeDb.exchange(0);
    if (modeChanged) {
        lowPassSlope = lowPassSlope ? lowPassSlope : lowPassSlopeDb.load();
        highPassSlope = highPassSlope ? highPassSlope : highPassSlopeDb.load();
    }
    if (lowPassSlope != 0) {
        lowPassSection.setSlope(lowPassSlope);
        lowPassSection.clearStates();
    }
    if (highPassSlope != 0) {
        highPassSection.setSlope(highPassSlope);
        highPassSection.clearStates();
    }
    // The envelope band-pass is redesigned here, so detection never runs on a torn set.
    if (const float centre = pendingMeasurePoint.exchange(-1.0f); centre >= 0.0f) {
        envelopeBandPass.setCentre(centre);
        envelopeBandPass.design();
    }
    applyLfoChanges();
    if (const int32_t request = pendingReset.exchange(kNoReset); request != kNoReset)
        resetNow(request == kQuietReset);
    startPendingBypassRamp();
}

void CZentra::applyLfoChanges() noexcept
{
    const uint32_t changes = pendingLfoChanges.exchange(0);
    if (changes & kLfoShapeChanged)
        lfo.setWaveform(lfoWaveformRequest.load());
    if (changes & kLfoRateChanged) {
        const int32_t note = lfoSyncNote.load();
        lfo.setSyncNote(note);
        if (note == 0)
            lfo.setRate(lfoRateRequest.load());
    }
    if (changes & kLfoShiftChanged)
        lfo.setPhaseOffset(lfoPhaseOffsetRequest.load());
}

void CZentra::resetNow(bool quiet) noexcept
{
    wetBus.clear();
    notchBus.clear();
    mixBus.clear();
    lfoValue = 0.0f;
    // The limiter's own delay is a latency history too; stale audio would follow a reset.
    resetModules();

    lowPassSection.setFrequency(smoothedLowPassFrequency);
    highPassSection.setFrequency(smoothedHighPassFrequency);
    lowPassResonance.setCentre(smoothedLowPassFrequency);
    highPassResonance.setCentre(smoothedHighPassFrequency);
    updateFilters();
    lowPassSection.clearStates();
    highPassSection.clearStates();
    lowPassResonance.clearStates();
    highPassResonance.clearStates();
    envelopeBandPass.clearStates();
    inputDelayHistory.clear();

    if (!quiet)
        resetEditorDisplays();
}
