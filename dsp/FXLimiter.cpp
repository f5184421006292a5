#include "dsp/FXLimiter.h"

#include "dsp/Decibels.h"
#include "dsp/Warp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kLookaheadSeconds = 0.005;
constexpr int kChunkFrames = 64;
constexpr float kMaxPeak = 100000.0f;
constexpr float kMaxSquaredPeak = kMaxPeak * kMaxPeak;
constexpr float kMinPeak = 1e-19f;
constexpr float kAntiDenormal = 1e-19f;
constexpr double kFollowerMs = 50.0;
constexpr double kAutoReleaseRangeDb = 24.0;
constexpr double kAutoReleaseShape = 6.0;
constexpr float kAutoReleaseMaxMs = 650.0f;
constexpr float kAutoReleaseBaseMs = 1.0f + 0.1f;

// e^u by its series where |u| is small (well below single-precision rounding there).
double expNearZero(double u) noexcept
{
    if (std::fabs(u) > 0.05)
        return std::exp(u);
    constexpr double kHalf = 1.0 / 2.0, kThird = 1.0 / 3.0, kQuarter = 1.0 / 4.0, kFifth = 1.0 / 5.0,
                     kSixth = 1.0 / 6.0;
    return 1.0 + u * (1.0 + u * kHalf * (1.0 + u * kThird * (1.0 + u * kQuarter * (1.0 + u * kFifth * (1.0 + u * kSixth)))));
}

// e^u for -0.015 < u <= 0 (a release of at least 1.1 ms from 44.1 kHz up): the terms
// after u^4 stay below 1e-11, far under single-precision rounding; the short sum in
// Estrin's order keeps the automatic release's per-sample chain short.
double expOfSmallRelease(double u) noexcept
{
    const double u2 = u * u;
    return (1.0 + u) + u2 * ((0.5 + u * (1.0 / 6.0)) + u2 * (1.0 / 24.0));
}

// Per-sample retention that halves the distance to the target every `ms`.
float halvingCoefficient(double ms, double sampleRate) noexcept
{
    return static_cast<float>(expNearZero(-std::numbers::ln2 / (ms * 0.001 * sampleRate)));
}

float shortHalvingCoefficient(double ms, double sampleRate) noexcept
{
    const double u = -std::numbers::ln2 / (ms * 0.001 * sampleRate);
    return static_cast<float>(u > -0.015 ? expOfSmallRelease(u) : std::exp(u));
}

// Decibels per neper.
const double kDbPerNeper = DSP::dbFromGain(std::numbers::e);

// Out-of-range and non-finite input counts as the loudest peak, so the detector stays finite.
float squaredPeak(float left, float right) noexcept
{
    const float l = left + kAntiDenormal;
    const float r = right + kAntiDenormal;
    const float p = std::max(l * l, r * r);
    return p <= kMaxSquaredPeak ? p : kMaxSquaredPeak;
}

float limitPeak(float peak) noexcept
{
    if (peak > kMaxPeak)
        return kMaxPeak;
    return peak < kMinPeak ? 0.0f : peak;
}

} // namespace

int CFXLimiter::lookaheadFrames(double sampleRate) noexcept
{
    const double frames = kLookaheadSeconds * sampleRate + 1.0;
    if (!(frames < DSP::DELAY::CMonoDelayBase::kMaxDelaySamples))
        return DSP::DELAY::CMonoDelayBase::kMaxDelaySamples;
    return frames < 1.0 ? 1 : static_cast<int>(frames);
}

CFXLimiter::CFXLimiter() noexcept
{
    releaseFollower_.attack = 1.0f;
    setSampleRate(44100.0f);
}

void CFXLimiter::setParameter(int index, float value) noexcept
{
    if (!std::isfinite(value))
        return;
    switch (index) {
    case kRelease:
        releaseSetting_.store(std::max(value, 0.0f), std::memory_order_relaxed);
        break;
    case kOutputGain:
        outputGainSetting_.store(std::max(value, 0.0f), std::memory_order_relaxed);
        break;
    case kBypass:
        bypassSetting_.store(value >= 0.5f, std::memory_order_relaxed);
        if (value >= 0.5f)
            lastGain_.store(1.0f, std::memory_order_relaxed);
        break;
    default:
        break;
    }
}

// The audio thread's side of the settings; the coefficients follow a changed release.
void CFXLimiter::takeSettings() noexcept
{
    bypassed_ = bypassSetting_.load(std::memory_order_relaxed);
    outputGain_ = outputGainSetting_.load(std::memory_order_relaxed);
    const float releaseMs = releaseSetting_.load(std::memory_order_relaxed);
    if (releaseMs != releaseMs_) {
        releaseMs_ = releaseMs;
        updateCoefficients();
    }
}

void CFXLimiter::setSampleRate(float sampleRate)
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    CFX_Module::setSampleRate(sampleRate);
    takeSettings();
    updateCoefficients();
    updateReleaseFollower();
    lookaheadDelay_.setSampleRate(sampleRate);
    setLookahead();
}

void CFXLimiter::setBlockSize(int /*frames*/)
{
    peak_ = 0.0f;
}

void CFXLimiter::reset()
{
    lookaheadDelay_.reset();
    window_.clear();
    envelope_ = 1.0f;
    lastGain_.store(1.0f, std::memory_order_relaxed);
}

void CFXLimiter::updateCoefficients() noexcept
{
    attackCoefficient_ = attackMs_ == 0.0f ? 1.0f : 1.0f - halvingCoefficient(attackMs_, sampleRate_);
    releaseCoefficient_ = releaseMs_ == 0.0f ? 1.0f : halvingCoefficient(releaseMs_, sampleRate_);
    kneeFactor_ = std::pow(threshold_, 1.0f - ratioExponent_);
    kneeDb_ = DSP::dbFromGain(kneeFactor_);
    unityGain_ = 1.0f;
    makeup_ = (1.0f / kneeFactor_ + 1.0f) * 0.5f;
    // The remembered release coefficient belongs to the old rate.
    releaseFor_ = -1.0f;
}

// The follower of the automatic release reaches 1 % of a step in 50 ms.
void CFXLimiter::updateReleaseFollower() noexcept
{
    releaseFollower_.release = static_cast<float>(1.0 - std::pow(0.01, 1.0 / (kFollowerMs * 0.001 * sampleRate_)));
}

// Window and delay always change together, so the gain is computed for exactly the audio
// the delay holds back; the window's old contents are dropped.
bool CFXLimiter::setLookahead() noexcept
{
    const int length = lookaheadFrames(sampleRate_);
    DSP::SlidingMaximum window;
    if (!window.resize(length) || !lookaheadDelay_.setDelaySamples(length))
        return false;
    window_ = std::move(window);
    windowLength_ = length;
    return true;
}

void CFXLimiter::processBypassed(float* left, float* right, int frames) noexcept
{
    for (int i = 0; i < frames; ++i)
        window_.push(squaredPeak(left[i], right[i]));
    lookaheadDelay_.processBlockStereoInPlace(left, right, frames);
    peak_ = 0.0f;
    // Also here: a block that ran while bypass was being set may have stored its gain last.
    lastGain_.store(1.0f, std::memory_order_relaxed);
}

float CFXLimiter::gainFor(float target) noexcept
{
    if (target > envelope_)
        envelope_ += (target - envelope_) * attackCoefficient_;
    else
        envelope_ = target + (envelope_ - target) * releaseCoefficient_;
    envelope_ += kAntiDenormal;
    if (!(envelope_ > threshold_)) {
        gainDb_ = 0.0;
        return unityGain_;
    }
    if (envelope_ != poweredEnvelope_) {
        // e^p with p = ratioExponent - 1 close to -1: e^(p + 1) / e, one logarithm and a
        // short series instead of a power; the same logarithm gives the gain in decibels.
        poweredEnvelope_ = envelope_;
        const double exponent = static_cast<double>(ratioExponent_ - 1.0f);
        // The single-precision logarithm is exact to the envelope's own precision.
        const double logEnvelope = std::log(envelope_);
        // |u| stays below 2e-3 for envelopes up to the largest peak: three terms suffice.
        const double u = (exponent + 1.0) * logEnvelope;
        const double powered = std::fabs(u) < 2e-3 ? 1.0 + u * (1.0 + u * (0.5 + u * (1.0 / 6.0))) : std::exp(u);
        poweredGain_ = static_cast<float>(powered / envelope_);
        poweredDb_ = kneeDb_ + kDbPerNeper * exponent * logEnvelope;
    }
    gainDb_ = poweredDb_;
    return kneeFactor_ * poweredGain_;
}

void CFXLimiter::autoRelease(float gain) noexcept
{
    if (gain == 0.0f)
        return;
    if (gain != shapedFor_) {
        shapedFor_ = gain;
        const double depth = std::clamp(gainDb_ * (-1.0 / kAutoReleaseRangeDb), 0.0, 1.0);
        shapedDepth_ = static_cast<float>(DSP::warp(depth, kAutoReleaseShape));
    }
    const float releaseMs = releaseFollower_.step(kAutoReleaseMaxMs * shapedDepth_ + kAutoReleaseBaseMs);
    if (releaseMs != releaseFor_) {
        releaseFor_ = releaseMs;
        releaseFromMs_ = shortHalvingCoefficient(releaseMs, sampleRate_);
    }
    releaseCoefficient_ = releaseFromMs_;
}

// The window sees each sample as it arrives, the gain is computed for the sample leaving
// the delay; window and delay run over the chunk first, the serial gain follower after.
void CFXLimiter::limitChunk(float* left, float* right, int frames, bool automaticRelease, float outputScale) noexcept
{
    float gains[kChunkFrames];
    for (int i = 0; i < frames; ++i)
        gains[i] = window_.push(squaredPeak(left[i], right[i]));
    lookaheadDelay_.processBlockStereoInPlace(left, right, frames);
    for (int i = 0; i < frames; ++i) {
        peak_ = limitPeak(std::sqrt(gains[i]));
        const float gain = gainFor(peak_);
        if (automaticRelease)
            autoRelease(gain);
        gains[i] = gain;
    }
    for (int i = 0; i < frames; ++i) {
        left[i] = left[i] * gains[i] * outputScale;
        right[i] = right[i] * gains[i] * outputScale;
    }
    lastGain_.store(gains[frames - 1], std::memory_order_relaxed);
}

void CFXLimiter::process(float* left, float* right, int frames) noexcept
{
    takeSettings();
    if (bypassed_) {
        processBypassed(left, right, frames);
        return;
    }
    const float outputScale = outputGain_ * makeup_;
    const bool automaticRelease = releaseMs_ <= 1.0f;
    for (int at = 0; at < frames; at += kChunkFrames)
        limitChunk(left + at, right + at, std::min(kChunkFrames, frames - at), automaticRelease, outputScale);
}
