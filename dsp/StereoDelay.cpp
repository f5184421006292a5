/*
 * Keeps two mono delays at one length and runs a stereo signal through them. Times are converted
 * here, so both channels receive the same sample count.
 */
#include "dsp/StereoDelay.h"

#include <cmath>

namespace DSP::DELAY {

void CSimpleStereoDelay::setDelayMs(float ms)
{
    if (!std::isfinite(ms) || ms < 0.0f)
        return;
    const double samples = static_cast<double>(sampleRate_) * ms * 0.001;
    // Compared as a double because casting a value beyond int's range is undefined. Fractions are
    // cut: 1 ms at 44100 Hz gives 44 samples.
    setDelaySamples(samples >= CMonoDelayBase::kMaxDelaySamples ? CMonoDelayBase::kMaxDelaySamples
                                                                 : static_cast<int>(samples));
}

bool CSimpleStereoDelay::setDelaySamples(int length)
{
    const int previous = left_.getDelaySamples();
    if (!left_.setDelaySamples(length))
        return false;
    if (!right_.setDelaySamples(length)) {
        // Shrinking back keeps the buffer, so this undo needs no memory of its own.
        left_.setDelaySamples(previous);
        return false;
    }
    return true;
}

void CSimpleStereoDelay::setSampleRate(float sampleRate)
{
    // The negated comparison also turns away NaN.
    if (!(sampleRate >= 0.0f) || !std::isfinite(sampleRate))
        return;
    sampleRate_ = sampleRate;
    left_.setSampleRate(sampleRate);
    right_.setSampleRate(sampleRate);
}

void CSimpleStereoDelay::reset()
{
    left_.reset();
    right_.reset();
}

void CSimpleStereoDelay::processBlockStereo(const float* const* in, float* const* out, int n) noexcept
{
    for (int i = 0; i < n; ++i) {
        out[0][i] = left_.processSampleDelay(in[0][i]);
        out[1][i] = right_.processSampleDelay(in[1][i]);
    }
}

} // namespace DSP::DELAY
