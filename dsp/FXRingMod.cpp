#include "dsp/FXRingMod.h"

#include <algorithm>
#include <cmath>

namespace DSP::FX {

namespace {
constexpr float kMinFrequency = 0.01f;
constexpr float kMaxFrequency = 16000.0f;
constexpr float kFadeOffBelow = 0.0101f;
constexpr float kDepthSmoothing = 0.005f;
constexpr float kFadeSmoothing = 0.00011f;
constexpr float kAntiDenormal = 1e-19f;
} // namespace

CFXRingMod::CFXRingMod() noexcept
{
    takeFrequency();
}

// The audio thread's side: the oscillator follows the stored frequency.
void CFXRingMod::takeFrequency() noexcept
{
    const float hz = frequency_.load(std::memory_order_relaxed);
    if (hz == oscillatorFrequency_)
        return;
    oscillatorFrequency_ = hz;
    oscillator_.setFrequency(hz);
}

void CFXRingMod::setSampleRate(float sampleRate)
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    sampleRate_ = sampleRate;
    oscillator_.setSampleRate(sampleRate);
    // The oscillator clamps against the rate it had; ask again at the new one.
    oscillatorFrequency_ = -1.0f;
    takeFrequency();
    reset();
}

void CFXRingMod::reset()
{
    oscillator_.reset();
    fade_ = fadeTarget_.load(std::memory_order_relaxed);
}

void CFXRingMod::setParameter(int index, float value)
{
    if (!std::isfinite(value))
        return;
    if (index == kFrequency) {
        const float hz = std::clamp(value, kMinFrequency, kMaxFrequency);
        fadeTarget_.store(hz > kFadeOffBelow ? 1.0f : 0.0f, std::memory_order_relaxed);
        frequency_.store(hz, std::memory_order_relaxed);
    } else if (index == kDepth) {
        depthTarget_.store(std::clamp(value, -1.0f, 1.0f), std::memory_order_relaxed);
    }
}

void CFXRingMod::processSample(const float* in, float* out)
{
    takeFrequency();
    const float depthTarget = depthTarget_.load(std::memory_order_relaxed);
    depth_ = std::clamp(depth_ + kAntiDenormal + (depthTarget - depth_) * kDepthSmoothing, -1.0f, 1.0f);
    const float o = oscillator_.tick();
    *out = *in * (1.0f - o * depth_);
}

float CFXRingMod::stereoGain(float depthTarget, float fadeTarget) noexcept
{
    depth_ = depth_ + kAntiDenormal + (depthTarget - depth_) * kDepthSmoothing;
    fade_ = fade_ + kAntiDenormal + (fadeTarget - fade_) * kFadeSmoothing;
    const float m = std::clamp(depth_ * fade_, 0.0f, 1.0f);
    const float o = oscillator_.tick();
    return 1.0f - (o + 1.0f) * 0.5f * m;
}

void CFXRingMod::processSampleStereo(const float* inLeft, const float* inRight, float* outLeft,
                                     float* outRight)
{
    takeFrequency();
    const float g = stereoGain(depthTarget_.load(std::memory_order_relaxed), fadeTarget_.load(std::memory_order_relaxed));
    *outLeft = *inLeft * g;
    *outRight = *inRight * g;
}

void CFXRingMod::processBlockStereo(float* const* in, float* const* out, int n)
{
    takeFrequency();
    const float depthTarget = depthTarget_.load(std::memory_order_relaxed);
    const float fadeTarget = fadeTarget_.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        const float g = stereoGain(depthTarget, fadeTarget);
        out[0][i] = in[0][i] * g;
        out[1][i] = in[1][i] * g;
    }
}

} // namespace DSP::FX
