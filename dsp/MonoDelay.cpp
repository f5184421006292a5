/*
 * Delays a mono signal through a ring buffer whose read position starts one delay length after the
 * write position. Each length change goes through one layout step, which reuses the block when it
 * is large enough and resets both positions. The delay is remembered in milliseconds, so a new
 * sample rate can work out the length again. Without a buffer, audio passes through unchanged.
 */
#include "dsp/MonoDelay.h"

#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace DSP::DELAY {

namespace {

int clampLength(double samples) noexcept
{
    // Written as a negated test so that NaN gives 0 too.
    if (!(samples > 0.0))
        return 0;
    if (samples >= CMonoDelayBase::kMaxDelaySamples)
        return CMonoDelayBase::kMaxDelaySamples;
    return static_cast<int>(samples);
}

} // namespace

CMonoDelayBase::CMonoDelayBase() noexcept
{
    // A one-float ring, so a zero length passes audio through instead of writing to null.
    layOut(0);
}

bool CMonoDelayBase::layOut(int length) noexcept
{
    if (length > capacity_ || !buffer_) {
        const int floats = 2 * length + 1;
        FloatArray grown = makeFloatArray(floats);
        // Nothing has been changed yet, so on failure the old delay keeps working.
        if (!grown)
            return false;
        buffer_ = std::move(grown);
        allocatedLength_ = floats;
        capacity_ = length;
    }
    delaySamples_ = length;
    writePosition_ = buffer_.get();
    readPosition_ = buffer_.get() + length;
    end_ = buffer_.get() + 2 * length;
    // Twice zero would leave an empty ring.
    if (length == 0)
        end_ = buffer_.get() + 1;
    return true;
}

void CMonoDelayBase::setSampleRate(float sampleRate)
{
    if (!(sampleRate >= 0.0f) || !std::isfinite(sampleRate))
        return;
    sampleRate_ = sampleRate;
    if (sampleRate == 0.0f || delayMs_ < 0.0)
        return;
    const double samples = delayMs_ * 0.001 * sampleRate;
    // A time is cut to whole samples plus one: 1.5 ms at 44100 Hz is 66.15, so 67. A length given
    // in samples is rounded, so 100 at 48000 Hz becomes 200 at 96000 Hz.
    layOut(lengthFromMs_ ? std::min(clampLength(samples) + 1, kMaxDelaySamples) : clampLength(std::round(samples)));
}

void CMonoDelayBase::reset()
{
    // Clears the whole block, not just the part in use, so a later longer delay finds no old
    // audio.
    zeroVector(buffer_.get(), buffer_ ? allocatedLength_ : 0);
}

void CMonoDelayBase::setDelayMs(float ms)
{
    if (!std::isfinite(ms) || ms < 0.0f)
        return;
    const int length = std::min(clampLength(static_cast<double>(ms) * sampleRate_ * 0.001) + 1, kMaxDelaySamples);
    if (!layOut(length))
        return;
    delayMs_ = ms;
    lengthFromMs_ = true;
}

bool CMonoDelayBase::setDelaySamples(int length)
{
    length = clampLength(length);
    if (!layOut(length))
        return false;
    // Without a rate the time is unknown; the length then survives rate changes as it is.
    delayMs_ = sampleRate_ > 0.0f ? length * 1000.0 / sampleRate_ : -1.0;
    lengthFromMs_ = false;
    return true;
}

int CMonoDelayBase::getDelayMs() const
{
    if (sampleRate_ <= 0.0f)
        return 0;
    return static_cast<int>(delaySamples_ / sampleRate_ * 1000.0f);
}

void CSimpleMonoDelay::processBlock(const float* in, float* out, int n)
{
    if (!hasBuffer()) {
        moveVector(in, out, n);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = advance(in[i]);
}

float CSimpleMonoDelay::processSampleDelay(float x)
{
    return hasBuffer() ? advance(x) : x;
}

void CSimpleMonoDelay::processBlockInPlace(float* buffer, int n)
{
    if (!hasBuffer())
        return;
    for (int i = 0; i < n; ++i)
        buffer[i] = advance(buffer[i]);
}

void CSimpleMonoDelay::push(const float* samples, int n)
{
    if (!hasBuffer())
        return;
    for (int i = 0; i < n; ++i)
        advance(samples[i]);
}

} // namespace DSP::DELAY
