#include "dsp/Vibrato.h"

#include <algorithm>
#include <cmath>

namespace DSP::FX {

namespace {
constexpr float kFadeOffBelow = 0.0101f;
constexpr float kFadeSmoothing = 0.00011f;
constexpr float kExcursionSmoothing = 0.01f;
constexpr double kDelaySmoothing = 0.01;
constexpr float kAntiDenormal = 1e-19f;
constexpr float kMaxExcursion = 65526.0f;
constexpr double kLfoRate = 6.0;
} // namespace

CVibrato::CVibrato() noexcept
{
    lfo_.setWaveform(CLFO::kSine);
    lfo_.setSampleRate(sampleRate_);
    lfo_.setRate(kLfoRate);
    lfo_.retrigger();
}

void CVibrato::setParameter(int index, float value) noexcept
{
    if (!std::isfinite(value))
        return;
    switch (index) {
    case kPhaseOffset:
        lfo_.setPhaseOffset(value);
        break;
    case kRate:
        lfo_.setRate(value);
        fadeTarget_ = value > kFadeOffBelow ? 1.0f : 0.0f;
        break;
    case kDepth: {
        const float c = std::clamp(value, 0.0f, 1.0f);
        // Cut before the conversion: the excursion is capped far below this anyway.
        const float sweep = std::min(sampleRate_ * 0.05f * c * c, 4.0f * kMaxExcursion);
        const float samples = static_cast<float>(static_cast<int>(sweep));
        excursionTarget_ = std::min(samples * 0.5f, kMaxExcursion);
        break;
    }
    default:
        break;
    }
}

void CVibrato::setSampleRate(float sampleRate) noexcept
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    sampleRate_ = sampleRate;
    lfo_.setSampleRate(sampleRate);
}

void CVibrato::reset() noexcept
{
    leftRing_.fill(0.0f);
    rightRing_.fill(0.0f);
    writeIndex_ = 1;
    delay_ = 0.0f;
    lfo_.retrigger();
}

void CVibrato::process(float inLeft, float inRight, float* outLeft, float* outRight) noexcept
{
    for (int i = 0; i < 2; ++i)
        fade_ = fade_ + kAntiDenormal + (fadeTarget_ - fade_) * kFadeSmoothing;
    excursion_ = excursion_ + kAntiDenormal + (excursionTarget_ - excursion_) * kExcursionSmoothing;
    const double o = lfo_.tick();
    const double swept = static_cast<double>(excursion_) * (o + 1.0) * fade_;
    const double delay = delay_ + kAntiDenormal + (swept - delay_) * kDelaySmoothing;
    // At most one ring turn behind the write position, so the read stays in the ring.
    delay_ = static_cast<float>(std::clamp(delay, 0.0, static_cast<double>(kLastSlot)));

    double position = writeIndex_ - static_cast<double>(delay_);
    if (position < 1.0)
        position += kLastSlot;
    const int index = std::clamp(static_cast<int>(position), 1, kLastSlot);
    const float fraction = static_cast<float>(std::clamp(position - index, 0.0, 1.0));
    *outLeft = leftRing_[index - 1] + (leftRing_[index] - leftRing_[index - 1]) * fraction;
    *outRight = rightRing_[index - 1] + (rightRing_[index] - rightRing_[index - 1]) * fraction;

    leftRing_[writeIndex_] = inLeft;
    rightRing_[writeIndex_] = inRight;
    if (++writeIndex_ > kLastSlot) {
        leftRing_[0] = inLeft;
        rightRing_[0] = inRight;
        writeIndex_ = 1;
    }
}

} // namespace DSP::FX
