/*
 * Collects on the audio thread what the editor's displays show for one sub-block and hands it to
 * the display feed in a single publish. The pass carries peaks, envelope values and the limiter
 * gain, while the values carry current frequencies and the modulator mix. Reading peaks clears
 * them, so the whole pass is skipped unless the feed is wanted.
 */
#include "effect/CZentra.h"

void CZentra::feedEditor(int32_t frames, const Orvek::AudioStereoBus& output) noexcept
{
    // Nothing is built while no editor reads.
    if (!displayFeed_.wanted())
        return;
    DisplayPass pass;
    takePeaks(pass);
    envelopeValues(pass.envelope[0], pass.envelope[1]);
    pass.limiterGain = limiter.lastGain();

    DisplayValues values;
    envelopeFrequencies(values.envelopeFrequency[0], values.envelopeFrequency[1]);
    lfoFrequencies(values.lfoFrequency[0], values.lfoFrequency[1]);
    values.ringFrequency = appliedRingModFrequency.load();
    values.fmFrequency = fmAppliedFrequency.load();
    values.fmMix = fmAppliedMix.load();
    displayFeed_.publish(pass, output.left(), output.right(), frames, values);
}

void CZentra::resetEditorDisplays() noexcept
{
    // Only a request is left here; no display is touched from this call.
    displayFeed_.requestReset();
}

void CZentra::takePeaks(DisplayPass& pass) noexcept
{
    // Bypassed, both meters take the same pair of bypass peaks, which the take zeroes.
    if (isBypassed()) {
        // The exchange reads and zeroes in one atomic step, so a peak stored by another thread
        // cannot fall between the two.
        pass.inputPeak[0] = pass.outputPeak[0] = bypassPeakLeft.exchange(0.0f);
        pass.inputPeak[1] = pass.outputPeak[1] = bypassPeakRight.exchange(0.0f);
        return;
    }
    inputGain.getPeaks(pass.inputPeak[0], pass.inputPeak[1]);
    inputGain.resetPeaks();
    outputGain.getPeaks(pass.outputPeak[0], pass.outputPeak[1]);
    outputGain.resetPeaks();
}

void CZentra::envelopeFrequencies(float& lowPass, float& highPass) const noexcept
{
    lowPass = envelopeLowPassFrequency.load();
    highPass = envelopeHighPassFrequency.load();
}

void CZentra::lfoFrequencies(float& lowPass, float& highPass) const noexcept
{
    // Starts from the plain cut-off setting, so the result shows the LFO without the envelope:
    // 1000 Hz with value 0.5 and depth 0.5 gives 1500 Hz.
    lowPass = lfoMod(lowPassFrequency.load(), lfoValue, lfoDepthLowPass.load());
    highPass = lfoMod(highPassFrequency.load(), lfoValue, lfoDepthHighPass.load());
}

void CZentra::envelopeValues(float& lowPass, float& highPass) const noexcept
{
    lowPass = lowPassEnvelope.value;
    highPass = highPassEnvelope.value;
}
