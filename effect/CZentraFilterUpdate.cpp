/*
 * Moves both filters one step per call. The envelope and then the LFO bend each cut-off setting
 * into a target, the smoothed cut-off follows it in limited steps, and the resonance filter is
 * redesigned to match. The low-pass goes first, and its target is stored for the rate reduction
 * before that is updated. Settings arrive through atomics, while the smoothed values are running
 * state carried from call to call.
 */
#include "effect/CZentra.h"

#include "dsp/ClampFinite.h"
#include "dsp/Warp.h"
#include "effect/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kHighestModulatedFrequency = 22050.0f;
constexpr float kEnvelopeFadeStart = 100.0f;
constexpr float kEnvelopeFadeSpan = 21950.0f;
constexpr double kEnvelopeFadeCurve = 30.0;
// The depth parameters' range; also keeps the unit-step loop finite.
constexpr float kLargestLfoDepth = 3.0f;

constexpr float kSettledDistance = 1.0f;
constexpr int32_t kGlidingSlopeDb = 24;
constexpr double kFastShare = 0.505;
constexpr double kShareSpan = 0.40000000327825547;
constexpr double kFastRatio = 8.05;
constexpr double kRatioSpan = 7.009499955177308;
constexpr float kLowestStepBase = 10.0f;
constexpr float kHighestResonanceCentre = 18000.0f;
// Added to each smoothing step so that a value decaying towards zero settles near 1e-18 instead of
// sinking into slow denormal numbers.
constexpr double kDenormalGuard = 1e-19;

constexpr float kResonanceShare = 0.105f;
constexpr float kLowestResonanceFrequency = 40.0f;
constexpr float kHighestResonanceFrequency = 22050.0f;
constexpr float kResonanceFadeIn = 100.0f;
constexpr float kResonanceFadeOffset = 5.0f;
constexpr float kResonanceTopStart = 15000.0f;
constexpr float kResonanceTopSpan = 7050.0f;
constexpr float kPeakDb = 24.0f;
constexpr float kTopPeakLossDb = 5.0f;
constexpr float kTopQScale = 0.4f;

// One unit of depth at most: up to three times the frequency or down to a quarter.
float lfoStep(float f, float v, float d) noexcept
{
    // The signs of v and d together pick the direction: equal signs raise, opposite signs lower.
    // From 1000 Hz, v = 1 and d = 1 give 3000, v = -1 and d = 1 give 250, and a depth of zero
    // returns f unchanged.
    if (v > 0.0f)
        return d > 0.0f ? f + 2.0f * f * v * d : f - 0.75f * f * v * -d;
    return d > 0.0f ? f - 0.75f * f * -v * d : f + 2.0f * f * -v * -d;
}

// The envelope moves the cut-off in the parameter's curved domain, less so near the top.
float envelopeFrequency(Orvek::ParameterProperty* parameter, float target, float strength, float envelope) noexcept
{
    if (!parameter)
        return target;
    float s = strength;
    if (target > kEnvelopeFadeStart) {
        // x falls in a straight line from 1 at 100 Hz to 0.05 at 22050 Hz before the curve is
        // applied.
        const double x = (1.0 - (target - kEnvelopeFadeStart) / kEnvelopeFadeSpan) * 0.95 + 0.05;
        s = strength * static_cast<float>(DSP::warp(x, kEnvelopeFadeCurve));
    }
    // The move starts from the parameter's normalized position; target only sets the fade above.
    // Position 0.8 with strength 0.5 and envelope 0.6 would reach 1.1 and is held at 1.
    const float moved = DSP::clampFinite(parameter->normalizedValue() + s * envelope, 0.0f, 1.0f);
    return parameter->toPlain(moved);
}

// What the per-block update reads and writes for one of the two filters.
struct FilterPath {
    // The references let the update write straight into the effect's members, whereas the plain
    // floats are snapshots taken when the struct is built.
    FilterSection& section;
    StereoBiquad& resonance;
    Orvek::ParameterProperty* frequencyParameter;
    float frequency;
    float strength;
    float envelope;
    float depth;
    float q;
    float width;
    float& smoothedFrequency;
    float& smoothedQ;
    float& appliedWidth;
    std::atomic<float>& envelopeFrequency;
    std::atomic<float>& modulatedFrequency;
};

} // namespace

// Applies depth in whole units and then the remainder, each step working on the previous result.
// 1000 Hz with value 1 and depth 1.5 goes to 3000 and then 6000, not the 4000 of a single straight
// step. The result is not limited to the audible range here; updateFilters clamps it.
float CZentra::lfoMod(float frequency, float lfoValue, float depth) noexcept
{
    float d = DSP::clampFinite(depth, -kLargestLfoDepth, kLargestLfoDepth);
    float f = frequency;
    while (std::fabs(d) > 1.0f) {
        const float unit = d > 0.0f ? 1.0f : -1.0f;
        f = lfoStep(f, lfoValue, unit);
        d -= unit;
    }
    return lfoStep(f, lfoValue, d);
}

void CZentra::smoothFrequency(FilterSection& section, StereoBiquad& resonanceFilter, float& smoothed, float target,
                              float inertia) noexcept
{
    // A non-finite target is ignored, so the last cut-off stays in force.
    if (!std::isfinite(target))
        return;
    if (!std::isfinite(smoothed))
        smoothed = target;
    // Within 1 Hz nothing is set again, so the smoothed value may rest slightly off the target.
    if (std::fabs(target - smoothed) <= kSettledDistance)
        return;
    double k = kFastShare;
    double r = kFastRatio;
    // Steep slopes glide: the share and the largest step per block shrink with the inertia.
    if (section.slopeDb() > kGlidingSlopeDb) {
        // Inertia 0 keeps the fast values; inertia 1 leaves a share of about 0.105 and a largest
        // ratio of about 1.04 per call.
        k = kFastShare - kShareSpan * inertia;
        r = kFastRatio - kRatioSpan * inertia;
    }
    const double s = smoothed;
    double next = s + kDenormalGuard + k * (target - s);
    // The floor of 10 lets a cut-off at or near zero climb again, since a ratio of zero would
    // allow no step. Going from 1000 to 5000 Hz, the fast share gives 3020, under the 8050 limit;
    // at inertia 1 the share gives 1420, cut to about 1040.
    const double base = std::max(double(kLowestStepBase), s);
    next = next > base ? std::min(next, base * r) : std::max(next, base / r);
    smoothed = static_cast<float>(next);
    section.setFrequency(smoothed);
    resonanceFilter.setCentre(std::min(kHighestResonanceCentre, smoothed));
}

// Closes 0.105 of the gap to the target resonance on each call, so a change from 0 to 1 reads
// 0.105, then about 0.199. The gain and Q are set before the design call that turns them into the
// filter.
void CZentra::updateResonance(StereoBiquad& filter, float& smoothed, float target, float width, float& appliedWidth,
                              float frequency) noexcept
{
    smoothed = smoothed + kResonanceShare * (target - smoothed) + static_cast<float>(kDenormalGuard);
    // Each value builds on the last, so a non-finite one would otherwise persist for good.
    if (!std::isfinite(smoothed))
        smoothed = std::isfinite(target) ? target : 0.0f;
    const float f = DSP::clampFinite(frequency, kLowestResonanceFrequency, kHighestResonanceFrequency);
    // Low cut-offs get less peak: the factor is 0.35 at 40 Hz and nears 0.95 just below 100 Hz.
    const float g = f < kResonanceFadeIn ? (f - kResonanceFadeOffset) / kResonanceFadeIn : 1.0f;
    float qScale = 1.0f;
    float peak = kPeakDb;
    // Towards the top the peak narrows less and drops, so it stays clear of the Nyquist edge.
    if (f > kResonanceTopStart) {
        // t runs from 1 at 15000 Hz to 0 at 22050 Hz. Halfway, at 18525 Hz, the Q scale is 0.7 and
        // the full peak 21.5 dB.
        const float t = 1.0f - (f - kResonanceTopStart) / kResonanceTopSpan;
        qScale = (1.0f - kTopQScale) * t + kTopQScale;
        peak = kPeakDb - (1.0f - t) * kTopPeakLossDb;
    }
    filter.setGainDb(smoothed * peak * g);
    filter.setQ(qScale * width);
    filter.design();
    appliedWidth = width;
}

void CZentra::updateFilters() noexcept
{
    using namespace ZentraParameter;
    const float inertia = filterInertia.load();
    // Envelope, LFO, smoothing and resonance of one filter; answers the modulated cut-off.
    const auto moveFilter = [this, inertia](const FilterPath& p) noexcept {
        // The LFO works on the envelope's result, and the value before the LFO is stored
        // separately.
        const float moved = envelopeFrequency(p.frequencyParameter, p.frequency, p.strength, p.envelope);
        const float target = DSP::clampFinite(lfoMod(moved, lfoValue, p.depth), 0.0f, kHighestModulatedFrequency);
        p.envelopeFrequency.store(moved);
        p.modulatedFrequency.store(target);
        // Has to precede updateResonance, because the centre is set here and the design happens
        // there. The resonance level follows the target itself, not the smoothed cut-off.
        smoothFrequency(p.section, p.resonance, p.smoothedFrequency, target, inertia);
        updateResonance(p.resonance, p.smoothedQ, p.q, p.width, p.appliedWidth, target);
        return target;
    };

    const float lowPassTarget = moveFilter(FilterPath{
        lowPassSection, lowPassResonance, findParameterByIndex(kLowPassFreq), lowPassFrequency.load(),
        lowPassEnvelopeStrength.load(), lowPassEnvelopeOutput, lfoDepthLowPass.load(), lowPassQ.load(),
        lowPassQWidth.load(), smoothedLowPassFrequency, smoothedLowPassQ, appliedLowPassQWidth,
        envelopeLowPassFrequency, modulatedLowPassFrequency});
    // Relaxed order is enough for a lone number that announces no other data.
    sharedLowPassFrequency.store(smoothedLowPassFrequency, std::memory_order_relaxed);
    rateLinkFrequency.store(lowPassTarget);
    if (rateFollowsLowPass.load())
        updateRateReduction();

    moveFilter(FilterPath{highPassSection, highPassResonance, findParameterByIndex(kHighPassFreq),
                          highPassFrequency.load(), highPassEnvelopeStrength.load(), highPassEnvelopeOutput,
                          lfoDepthHighPass.load(), highPassQ.load(), highPassQWidth.load(), smoothedHighPassFrequency,
                          smoothedHighPassQ, appliedHighPassQWidth, envelopeHighPassFrequency,
                          modulatedHighPassFrequency});

    // Without a link amount the routing has already applied the ring modulator's settings.
    if (ringModFollowsLowPass.load() && ringModLinkAmount.load() != 0.0f)
        updateRingModulator();
    // The frequency link needs both its switch and an amount, while for the mix link a non-zero
    // amount suffices.
    if ((fmLinkFrequencyOn.load() && fmLinkFrequencyAmount.load() != 0.0f) || fmLinkMixAmount.load() != 0.0f)
        updateFrequencyModulator();
}
