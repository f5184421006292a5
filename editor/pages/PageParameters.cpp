/*
 * Fills the parameter set of each page window by asking the caller's lookup for one table index
 * per slot. The functions keep no state and do not test what the lookup returns, so a null goes
 * straight into its slot. Which table entry a dial edits is decided here and nowhere in the
 * windows themselves.
 */
#include "editor/pages/PageParameters.h"

namespace Velmo {

namespace P = ZentraParameter;

CEnvelopeWindow::Parameters envelopePageParameters(const ParameterLookup& parameter)
{
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so reordering the members means reordering these lists too.
    return {.lowPassAttack = parameter(P::kLpAttack),
            .lowPassRelease = parameter(P::kLpRelease),
            .lowPassStrength = parameter(P::kLpStrength),
            .highPassAttack = parameter(P::kHpAttack),
            .highPassRelease = parameter(P::kHpRelease),
            .highPassStrength = parameter(P::kHpStrength),
            .measurePoint = parameter(P::kMeasurePoint),
            .boost = parameter(P::kEnvBoost)};
}

CLFOWindow::Parameters lfoPageParameters(const ParameterLookup& parameter)
{
    return {.rate = parameter(P::kLfoRate),
            .waveform = parameter(P::kLfoShape),
            .sync = parameter(P::kLfoSync),
            .lowPassAmount = parameter(P::kLpStrengthLfo),
            .highPassAmount = parameter(P::kHpStrengthLfo),
            .shift = parameter(P::kLfoShift),
            .tempo = parameter(P::kLfoBpm)};
}

CRingModWin::Parameters ringModPageParameters(const ParameterLookup& parameter)
{
    // Three lookups are enough for four dials, since the root dial reuses the frequency.
    return {.frequency = parameter(P::kRingModFreq),
            .mix = parameter(P::kRingModStrength),
            .linkAmount = parameter(P::kRingModLinkFreqPercent)};
}

CFreqModWindow::Parameters freqModPageParameters(const ParameterLookup& parameter)
{
    // Frequency and mix each have a link amount of their own here, unlike the ring modulator.
    return {.frequency = parameter(P::kFreqModFreq),
            .mix = parameter(P::kFreqModStrength),
            .frequencyLink = parameter(P::kFreqModLinkFreqPercent),
            .mixLink = parameter(P::kFreqModLinkMixPercent)};
}

CDistWindow::Parameters distortionPageParameters(const ParameterLookup& parameter)
{
    return {.level = parameter(P::kDistLevel),
            .levelPrePost = parameter(P::kDistPrePost),
            .rate = parameter(P::kRateReduceLevel),
            .ratePrePost = parameter(P::kRatePrePost),
            .rateLowPassLink = parameter(P::kRateLpLink),
            .rateLinkAmount = parameter(P::kRateLinkAmount)};
}

CLimiterWindow::Parameters limiterPageParameters(const ParameterLookup& parameter,
                                                 Orvek::ParameterProperty* globalLimiter)
{
    // The last slot bypasses the lookup; the caller passes null for it when there is no effect.
    return {.release = parameter(P::kLimitRelease),
            .bypass = parameter(P::kLimiterBypass),
            .outputGain = parameter(P::kLimiterOutGain),
            .globalLimiter = globalLimiter};
}

CSyspageWindow::Parameters systemPageParameters(const ParameterLookup& parameter)
{
    return {.filterInertia = parameter(P::kFilterInertia)};
}

} // namespace Velmo
