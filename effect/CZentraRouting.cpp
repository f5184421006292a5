/*
 * Turns parameter changes into the values the audio block works from. onParameterChanged converts
 * a value, then stores it in an atomic, hands it to a module or posts a request that process
 * collects at the start of a block through applyPendingChanges. Linked controls write to other
 * parameters with setValue, so linkInProgress and parametersLoading keep one write from setting
 * off another, or from overriding values a load brings itself. The update methods take no
 * arguments and recompute from stored members, so a new value has to be stored before they are
 * called.
 */
#include "effect/CZentra.h"

#include "dsp/ClampFinite.h"
#include "dsp/Decibels.h"
#include "dsp/Warp.h"
#include "effect/FloatingPointGuard.h"
#include "effect/ParameterTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using namespace ZentraParameter;

constexpr int32_t kSquareShape = 5;
// In milliseconds: an attack time of 8 or less already gives the full coefficient of 1.
constexpr float kEnvelopeTimeScale = 8.0f;
constexpr double kReleaseCurve = -18.0;
constexpr double kRateLinkCurve = -20.0;
constexpr float kRateLinkCeiling = 22050.0f;
constexpr float kFlipAmountScale = 0.9f;
constexpr float kBitReductionScale = 0.7f;
constexpr float kBitReductionFloor = 0.3f;
constexpr float kLowestRingFrequency = 200.0f;
constexpr float kHighestRingFrequency = 12000.0f;
constexpr float kHighestFmFrequency = 16000.0f;
constexpr float kFmLinkOffset = 1.0f;
constexpr float kLowestInertia = 0.001f;
// 24 notes have 23 gaps between them, so the normalised range is cut into 23 steps.
constexpr int32_t kSyncNoteSteps = 23;
constexpr int32_t kLastSyncNote = 24;

// Sets a flag for one scope, so every way out clears it again.
class FlagScope {
public:
    // The flag is cleared at the end whatever it was before, so scopes on one flag must not nest:
    // the inner one would clear it while the outer still needs it.
    explicit FlagScope(std::atomic<bool>& flag) noexcept : flag_(flag) { flag_.store(true); }
    ~FlagScope() { flag_.store(false); }
    // A copy's destructor would clear the flag while the first scope is still open.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    std::atomic<bool>& flag_;
};

// Steps count from 1, and out-of-range steps take the nearest end: 0 gives 12, 3 gives 48, 9 gives
// 96. The result is never 0, which applyPendingChanges reads as no slope pending.
int32_t slopeDbOf(int32_t step) noexcept
{
    constexpr int32_t kSlopes[] = {12, 24, 48, 96};
    return kSlopes[std::clamp(step, 1, 4) - 1];
}

// Low-pass over high-pass, so 2000 and 500 give 4. A high-pass of 0 gives infinity or NaN, and the
// ratio falls back to 1; linkFrequency can therefore divide by it.
float linkRatioOf(float lowPass, float highPass) noexcept
{
    const float ratio = lowPass / highPass;
    return std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

// The share of the way covered per envelope step: 80 ms gives 0.1. A time of 0 divides to
// infinity, which the minimum turns into 1.
float attackCoefficient(float ms) noexcept
{
    return std::min(1.0f, kEnvelopeTimeScale / ms);
}

// As for the attack, but the time is bent by the warp first: a warped value of 0.5 gives 8 / 500 =
// 0.016, and 0.008 or less gives 1.
float releaseCoefficient(float ms) noexcept
{
    const auto c = static_cast<float>(DSP::warp(ms / 1000.0, kReleaseCurve));
    return std::min(1.0f, kEnvelopeTimeScale / (1000.0f * c));
}

// A link amount a pulls a normalised value towards l (a >= 0) or scales it down by l (a < 0).
float linkTowards(float value, float l, float a) noexcept
{
    // With value 0.2 and l 0.8, an amount of 0.5 gives 0.2 + 0.6 * 0.5 = 0.5, and -0.5 gives 0.2 *
    // (1 - 0.4) = 0.12. An amount of 0 leaves the value alone in either form.
    return a >= 0.0f ? value + (l - value) * a : value * (1.0f + a * l);
}

} // namespace

void CZentra::onParameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter)
        return;
    FloatingPointGuard guard;
    const float value = parameter->value();
    const bool on = parameter->boolValue();
    const int32_t n = parameter->intValue();

    switch (parameter->index()) {
    case kInputGain:
        inputGain.setTarget(value);
        break;
    case kLowPassFreq:
        lowPassFrequency.store(value);
        linkFrequency(kLowPassFreq);
        if (rateFollowsLowPass.load())
            updateRateReduction();
        break;
    case kLowPassQ:
        lowPassQ.store(value);
        break;
    case kLowPassQWidth:
        lowPassQWidth.store(value);
        break;
    case kLowPassSlope:
        // Stored as well as requested: a later filter mode change re-applies the stored slope when
        // no new one is pending.
        lowPassSlopeDb.store(slopeDbOf(n));
        requestLowPassSlope(slopeDbOf(n));
        break;
    case kHighPassFreq:
        highPassFrequency.store(value);
        linkFrequency(kHighPassFreq);
        break;
    case kHighPassQ:
        highPassQ.store(value);
        break;
    case kHighPassQWidth:
        highPassQWidth.store(value);
        break;
    case kHighPassSlope:
        highPassSlopeDb.store(slopeDbOf(n));
        requestHighPassSlope(slopeDbOf(n));
        break;
    case kOutputGain:
        outputGain.setTarget(value);
        break;
    case kLinkFilters:
        filtersLinked.store(on);
        // The ratio is taken at the moment of switching and then held, so the filters keep the
        // spacing they had here.
        linkRatio.store(linkRatioOf(lowPassFrequency.load(), highPassFrequency.load()));
        break;
    case kFilterMode:
        changeFilterMode(n);
        break;
    case kLpAttack:
        lowPassAttack.store(attackCoefficient(value));
        break;
    case kLpRelease:
        lowPassRelease.store(releaseCoefficient(value));
        break;
    case kLpStrength:
        lowPassEnvelopeStrength.store(value);
        break;
    case kHpAttack:
        highPassAttack.store(attackCoefficient(value));
        break;
    case kHpRelease:
        highPassRelease.store(releaseCoefficient(value));
        break;
    case kHpStrength:
        highPassEnvelopeStrength.store(value);
        break;
    case kMeasurePoint:
        requestMeasurePoint(value);
        // At 100 or below, detectEnvelopes takes the peak of the whole input and uses the other
        // boost constant.
        envelopeBandPassOn.store(value > 100.0f);
        break;
    case kEnvBoost:
        envelopeBoostGain.store(static_cast<float>(DSP::gainFromDb(value)));
        break;
    case kLfoRate:
        updateLfoRate();
        // Makes stepLfo drop its countdown and schedule a new restart. While the host is stopped
        // or sync is off, the request stays pending.
        lfoRestartRequested.store(true);
        break;
    case kLfoShape:
        // The value goes in before its change bit: applyLfoChanges takes the bits first and reads
        // the values after, so a bit it sees comes with its value.
        lfoWaveformRequest.store(n == kSquareShape ? DSP::CLFO::kSquare : n);
        pendingLfoChanges.fetch_or(kLfoShapeChanged);
        lfoRestartRequested.store(true);
        break;
    case kLfoSync:
        lfoSync.store(on);
        updateLfoRate();
        lfoRestartRequested.store(true);
        break;
    case kLpStrengthLfo:
        lfoDepthLowPass.store(value);
        break;
    case kHpStrengthLfo:
        lfoDepthHighPass.store(value);
        break;
    case kLfoBpm:
        // Values under 30 are no override: process then keeps the host's tempo.
        lfoBpmOverride.store(n);
        break;
    case kLfoShift:
        lfoPhaseOffsetRequest.store(value);
        pendingLfoChanges.fetch_or(kLfoShiftChanged);
        lfoRestartRequested.store(true);
        break;
    case kDistLevel:
        distortion.setAmount(value);
        break;
    case kDistPrePost:
        distortionAfterFilters.store(on);
        break;
    case kRateReduceLevel:
        rateReduceLevel.store(value);
        updateRateReduction();
        break;
    case kRateLpLink:
        rateFollowsLowPass.store(on);
        // During a load the level arrives as a parameter of its own and must not be written over.
        if (!on && !parametersLoading.load()) {
            // Leaving the link puts back the level the user set.
            if (Orvek::ParameterProperty* level = findParameterByIndex(kRateReduceLevel))
                level->setValue(rateReduceLevel.load());
        }
        break;
    case kRateLinkAmount: {
        const bool flip = value < 0.0f;
        // The sign moves into the flip and only the size is kept: -0.5 becomes flip on with amount
        // 0.5.
        rateLinkFlip.store(flip);
        rateLinkAmount.store(std::fabs(value));
        // "RATE_FLIP" mirrors the flip a negative amount implies, so that a saved state,
        // loaded back in index order (amount first, flip after), gives the same flip.
        if (!parametersLoading.load()) {
            Orvek::ParameterProperty* flipSwitch = findParameterByIndex(kRateFlip);
            if (flipSwitch && flipSwitch->boolValue() != flip)
                flipSwitch->setValue(flip ? 1.0f : 0.0f);
        }
        updateRateReduction();
        break;
    }
    case kRatePrePost:
        rateReductionAfterFilters.store(on);
        break;
    case kRateFlip:
        rateLinkFlip.store(on);
        updateRateReduction();
        break;
    case kLimitRelease:
        limiter.setParameter(CFXLimiter::kRelease, value);
        break;
    case kLimiterBypass:
        // On means the limiter runs, so the module's own bypass parameter gets the inverse. When
        // off, process sends the output through a delay of lookaheadSamples instead.
        limiterOn.store(on);
        limiter.setParameter(CFXLimiter::kBypass, on ? 0.0f : 1.0f);
        break;
    case kLimiterOutGain:
        limiter.setParameter(CFXLimiter::kOutputGain, static_cast<float>(DSP::gainFromDb(value)));
        break;
    case kRingModFreq:
        ringModFrequency.store(value);
        updateRingModulator();
        break;
    case kRingModStrength:
        ringModMix.store(value);
        updateRingModulator();
        break;
    case kRingModLinkFreq:
        ringModFollowsLowPass.store(on);
        updateRingModulator();
        break;
    case kRingModLinkFreqPercent:
        // The exchange stores the new amount and returns the old one in a single step, so the new
        // amount is already in place if the link switch goes on.
        switchOnLinkFor(kRingModLinkFreq, ringModLinkAmount.exchange(value), value);
        updateRingModulator();
        break;
    case kDryWetMix:
        dryWetTarget.store(value);
        break;
    case kBypass:
        // The host's hold is the host's: only it lifts it, never "Bypass" switched off.
        switchBypass(on || hostBypassHeld.load());
        break;
    case kFreqModFreq:
        fmFrequency.store(value);
        updateFrequencyModulator();
        break;
    case kFreqModStrength:
        fmMix.store(value);
        updateFrequencyModulator();
        break;
    case kFreqModLinkFreq:
        fmLinkFrequencyOn.store(on);
        updateFrequencyModulator();
        break;
    case kFreqModLinkFreqPercent:
        switchOnLinkFor(kFreqModLinkFreq, fmLinkFrequencyAmount.exchange(value), value);
        updateFrequencyModulator();
        break;
    case kFreqModLinkMixPercent:
        fmLinkMixAmount.store(value);
        updateFrequencyModulator();
        break;
    case kFilterInertia: {
        // The cube makes the curve steep at the start: 0 gives 0, raised to 0.001 by the clamp,
        // 0.5 gives 0.875 and 1 gives 1.
        const float rest = 1.0f - value;
        filterInertia.store(DSP::clampFinite(1.0f - rest * rest * rest, kLowestInertia, 1.0f));
        break;
    }
    case kGlobalLimiterIndex:
        globalLimiterOn.store(on);
        break;
    default:
        // Anything unknown changes nothing.
        break;
    }
}

// Moves the other filter so that low-pass / high-pass stays at linkRatio: with a ratio of 4, a
// low-pass of 1000 puts the high-pass at 250. The ratio itself is not touched, so when the other
// filter stops at the end of its range, moving back restores the old spacing.
void CZentra::linkFrequency(int32_t changedIndex)
{
    // linkInProgress ends the echo: the write below may report a change of the other filter, which
    // would otherwise move this one again.
    if (!filtersLinked.load() || linkInProgress.load() || parametersLoading.load())
        return;
    const bool fromLowPass = changedIndex == kLowPassFreq;
    const float ratio = linkRatio.load();
    const float target = fromLowPass ? lowPassFrequency.load() / ratio : highPassFrequency.load() * ratio;
    Orvek::ParameterProperty* other = findParameterByIndex(fromLowPass ? kHighPassFreq : kLowPassFreq);
    // A NaN would read as "restore the default"; infinity clamps to the top like any other value.
    if (!other || std::isnan(target))
        return;
    FlagScope scope(linkInProgress);
    other->setValue(target);
}

// An amount moved away from 0 is meant to be heard: its switch goes on, and the host hears
// that as the effect's own change. A load keeps the switch it carries, and an amount moved
// while the host holds the switch off stays gated.
void CZentra::switchOnLinkFor(int32_t linkSwitch, float previousAmount, float amount)
{
    // Only the step from exactly 0 to something else counts. Moving from 0.2 to 0.3 leaves a
    // switch the user turned off as it is.
    if (parametersLoading.load() || previousAmount != 0.0f || amount == 0.0f)
        return;
    Orvek::ParameterProperty* link = findParameterByIndex(linkSwitch);
    if (link && !link->boolValue())
        link->setValue(1.0f);
}

void CZentra::changeFilterMode(int32_t mode)
{
    const int32_t previous = filterMode.load();
    // Only 1 selects the parallel structure; every other value counts as 0.
    const int32_t next = mode == 1 ? 1 : 0;
    filterMode.store(next);
    // The sections change structure at the next block; the slopes are re-applied with it.
    requestFilterMode(next);
    for (int32_t slope : {kLowPassSlope, kHighPassSlope}) {
        if (Orvek::ParameterProperty* p = findParameterByIndex(slope))
            onParameterChanged(p);
    }

    // Read before the flag is set below, so an unchanged mode resets quietly only if a restore was
    // already under way. A quiet reset leaves the editor displays alone.
    bool quiet = restoringState.load();
    if (next != previous) {
        // A loaded state carries its own value for both filters, and an exchange would swap them.
        if (!parametersLoading.load())
            exchangeFilterPairs();
        // Holds until process clears it at the end of the next block.
        restoringState.store(true);
        quiet = true;
    }
    // An exchange turns the ratio over, 4 into 0.25, and the link was held off meanwhile, so it is
    // taken afresh.
    linkRatio.store(linkRatioOf(lowPassFrequency.load(), highPassFrequency.load()));
    // The reset (which runs the filter update once) happens at the start of the next block.
    requestReset(quiet);
}

// Low-pass and high-pass trade places: frequency, resonance, width and slope. Their ranges
// differ (the low-pass stops at 40 Hz), so the change straight back puts back the values
// the last exchange started from instead of exchanging the clamped ones again.
void CZentra::exchangeFilterPairs()
{
    // Partners must stay side by side, each pair starting at an even position: the loop below
    // finds a partner by flipping the lowest bit of the index.
    constexpr int32_t kPairs[] = {kLowPassFreq, kHighPassFreq, kLowPassQ,     kHighPassQ,
                                  kLowPassQWidth, kHighPassQWidth, kLowPassSlope, kHighPassSlope};
    constexpr std::size_t kCount = std::size(kPairs);
    std::array<Orvek::ParameterProperty*, kCount> parameters{};
    std::array<float, kCount> before{};
    // All parameters are looked up before any is written, so a missing one leaves everything
    // unchanged rather than half exchanged.
    for (std::size_t i = 0; i < kCount; ++i) {
        parameters[i] = findParameterByIndex(kPairs[i]);
        if (!parameters[i])
            return;
        before[i] = parameters[i]->value();
    }
    PairExchange& last = lastPairExchange;
    // Undo applies only if all eight values are exactly what the last exchange left. Low-pass 1000
    // and high-pass 20 become 40 and 1000; changing back finds those two and restores 1000 and 20.
    // One moved control makes it a plain exchange again.
    bool undo = last.valid.load();
    for (std::size_t i = 0; undo && i < kCount; ++i)
        undo = before[i] == last.after[i].load();

    // Keeps linkFrequency from shifting one frequency while the other is being written.
    FlagScope scope(linkInProgress);
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::size_t partner = i ^ 1u;
        parameters[i]->setValue(undo ? last.before[i].load() : before[partner]);
    }
    // Read back after all the writes, so the values kept are those the parameters accepted,
    // clamping included. An undo is recorded the same way and can itself be undone.
    for (std::size_t i = 0; i < kCount; ++i) {
        last.before[i].store(before[i]);
        last.after[i].store(parameters[i]->value());
    }
    last.valid.store(true);
}

void CZentra::updateLfoRate() noexcept
{
    Orvek::ParameterProperty* rate = findParameterByIndex(kLfoRate);
    if (lfoSync.load()) {
        const float normalized = rate ? rate->normalizedValue() : 0.0f;
        // Rounds to the nearest step: 0 gives note 1, 0.5 gives floor(11.5 + 0.5) + 1 = 13, and 1
        // gives 24.
        const int32_t note = std::clamp(static_cast<int32_t>(std::floor(normalized * kSyncNoteSteps + 0.5f)) + 1,
                                        1, kLastSyncNote);
        lfoSyncNote.store(note);
    } else {
        // Note 0 means free running; applyLfoChanges sets the rate only then.
        lfoSyncNote.store(0);
        if (rate)
            lfoRateRequest.store(rate->value());
    }
    // Set last, after the note and rate it announces.
    pendingLfoChanges.fetch_or(kLfoRateChanged);
}

void CZentra::updateRateReduction() noexcept
{
    float r = rateReduceLevel.load();
    // While the link is active, the level set by the user is replaced, not blended. During a load
    // the level is used as it stands.
    if (rateFollowsLowPass.load() && !parametersLoading.load()) {
        const float f = DSP::clampFinite(rateLinkFrequency.load(), 0.0f, kRateLinkCeiling);
        rateLinkFrequency.store(f);
        const auto x = static_cast<float>(DSP::warp(f / kRateLinkCeiling, kRateLinkCurve));
        const float amount = rateLinkAmount.load();
        // x is the warped frequency from 0 to 1. At amount 0.5 and x 0.2, the plain link gives 1 -
        // 0.8 * 0.5 = 0.6, and the flipped one 0.8 * 0.45 + 0.55 = 0.91. At amount 0 both give 1.
        if (rateLinkFlip.load()) {
            const float a = kFlipAmountScale * amount;
            r = (1.0f - x) * a + (1.0f - a);
        } else {
            r = 1.0f - (1.0f - x) * amount;
        }
    }
    // The bit amount spans 0.3 to 1 while the rate amount spans the whole of 0 to 1; an r of 1
    // gives 1 for both.
    rateReduction.setBitReduction(r * kBitReductionScale + kBitReductionFloor);
    rateReduction.setRateReduction(r);
}

void CZentra::updateRingModulator() noexcept
{
    float f = ringModFrequency.load();
    // A link switched off has no effect, so a state that clears its amount sounds the same.
    const float a = ringModFollowsLowPass.load() ? ringModLinkAmount.load() : 0.0f;
    if (a != 0.0f) {
        Orvek::ParameterProperty* lowPass = findParameterByIndex(kLowPassFreq);
        Orvek::ParameterProperty* ring = findParameterByIndex(kRingModFreq);
        // The smoothed frequency is used, not the parameter's, so the link follows the filter as
        // it glides. The low-pass position on its own scale becomes the target on the ring
        // modulator's scale.
        const float l = lowPass ? lowPass->toNormalized(smoothedLowPassFrequency) : 0.0f;
        if (ring) {
            const float m = linkTowards(ring->normalizedValue(), l, a);
            // These limits hold only for a linked frequency; an unlinked one passes as stored.
            f = DSP::clampFinite(ring->toPlain(m), kLowestRingFrequency, kHighestRingFrequency);
        }
    }
    appliedRingModFrequency.store(f);
    ringModulator.setParameter(DSP::FX::CFXRingMod::kFrequency, f);
    ringModulator.setParameter(DSP::FX::CFXRingMod::kDepth, ringModMix.load());
}

void CZentra::updateFrequencyModulator() noexcept
{
    float f = fmFrequency.load();
    float m = fmMix.load();
    // The frequency link has a switch and counts as 0 when off. The mix link has none: its amount
    // alone decides.
    const float frequencyAmount = fmLinkFrequencyOn.load() ? fmLinkFrequencyAmount.load() : 0.0f;
    const float mixAmount = fmLinkMixAmount.load();
    Orvek::ParameterProperty* rate = findParameterByIndex(kFreqModFreq);
    Orvek::ParameterProperty* depth = findParameterByIndex(kFreqModStrength);
    if ((frequencyAmount != 0.0f || mixAmount != 0.0f) && rate && depth) {
        Orvek::ParameterProperty* lowPass = findParameterByIndex(kLowPassFreq);
        const float l = lowPass ? lowPass->toNormalized(smoothedLowPassFrequency) : 0.0f;
        const float p = linkTowards(rate->normalizedValue(), l, frequencyAmount);
        // The offset comes off before the clamp, so a plain value under 1 ends at 0 instead of
        // going negative.
        f = DSP::clampFinite(rate->toPlain(p) - kFmLinkOffset, 0.0f, kHighestFmFrequency);
        m = DSP::clampFinite(depth->toPlain(linkTowards(m, l, mixAmount)), 0.0f, 1.0f);
    }
    fmAppliedFrequency.store(f);
    fmAppliedMix.store(m);
    frequencyModulator.setParameter(DSP::FX::CVibrato::kRate, f);
    frequencyModulator.setParameter(DSP::FX::CVibrato::kDepth, m);
}
