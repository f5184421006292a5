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
    applyFrequency(frequency_);
    fade_ = fadeTarget_;
}

void CFXRingMod::applyFrequency(float hz) noexcept
{
    frequency_ = std::clamp(hz, kMinFrequency, kMaxFrequency);
    oscillator_.setFrequency(frequency_);
    fadeTarget_ = frequency_ > kFadeOffBelow ? 1.0f : 0.0f;
}

void CFXRingMod::setSampleRate(float sampleRate)
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    sampleRate_ = sampleRate;
    oscillator_.setSampleRate(sampleRate);
    // The oscillator clamps against the rate it had; ask again at the new one.
    oscillator_.setFrequency(frequency_);
    reset();
}

void CFXRingMod::reset()
{
    oscillator_.reset();
    fade_ = fadeTarget_;
}

void CFXRingMod::setParameter(int index, float value)
{
    if (!std::isfinite(value))
        return;
    if (index == kFrequency)
        applyFrequency(value);
    else if (index == kDepth)
        depthTarget_ = std::clamp(value, -1.0f, 1.0f);
}

void CFXRingMod::processSample(const float* in, float* out)
{
    depth_ = std::clamp(depth_ + kAntiDenormal + (depthTarget_ - depth_) * kDepthSmoothing, -1.0f, 1.0f);
    const float o = oscillator_.tick();
    *out = *in * (1.0f - o * depth_);
}

float CFXRingMod::stereoGain() noexcept
{
    depth_ = depth_ + kAntiDenormal + (depthTarget_ - depth_) * kDepthSmoothing;
    fade_ = fade_ + kAntiDenormal + (fadeTarget_ - fade_) * kFadeSmoothing;
    const float m = std::clamp(depth_ * fade_, 0.0f, 1.0f);
    const float o = oscillator_.tick();
    return 1.0f - (o + 1.0f) * 0.5f * m;
}

void CFXRingMod::processSampleStereo(const float* inLeft, const float* inRight, float* outLeft,
                                     float* outRight)
{
    const float g = stereoGain();
    *outLeft = *inLeft * g;
    *outRight = *inRight * g;
}

void CFXRingMod::processBlockStereo(float* const* in, float* const* out, int n)
{
    for (int i = 0; i < n; ++i) {
        const float g = stereoGain();
        out[0][i] = in[0][i] * g;
        out[1][i] = in[1][i] * g;
    }
}

} // namespace DSP::FX
