#include "dsp/Vibrato.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSP::FX {

namespace {
constexpr float kFadeOffBelow = 0.0101f;
constexpr float kFadeSmoothing = 0.00011f;
constexpr float kExcursionSmoothing = 0.01f;
constexpr double kDelaySmoothing = 0.01;
constexpr float kAntiDenormal = 1e-19f;
constexpr float kMaxExcursion = 65526.0f;
constexpr double kLfoRate = 6.0;
constexpr float kLongestSweepSeconds = 0.05f;
// Interpolation reads one slot behind the delay, and slot 0 is a mirror.
constexpr int kRingMargin = 4;
constexpr int kSmallestRing = 1024;

// Below these the read position rounds to the write position itself: the output is the
// previous input exactly, and the smoothing keeps both below them.
// (At write slot 1 the position must stay within half a step below 1.0, 5.5e-17.)
constexpr float kSettledExcursion = 1.2e-17f;
constexpr float kSettledDelay = 4e-17f;
constexpr double kLongestDelay = 65535.0;

float fadeStep(float fade, float target) noexcept
{
    return fade + kAntiDenormal + (target - fade) * kFadeSmoothing;
}

float excursionStep(float excursion, float target) noexcept
{
    return excursion + kAntiDenormal + (target - excursion) * kExcursionSmoothing;
}

float excursionFor(float depth, float sampleRate) noexcept
{
    const float c = std::clamp(depth, 0.0f, 1.0f);
    // Cut before the conversion: the excursion is capped far below this anyway.
    const float sweep = std::min(sampleRate * kLongestSweepSeconds * c * c, 4.0f * kMaxExcursion);
    const float samples = static_cast<float>(static_cast<int>(sweep));
    return std::min(samples * 0.5f, kMaxExcursion);
}

int ringSizeFor(float longestDelay) noexcept
{
    const int needed = static_cast<int>(std::ceil(longestDelay)) + kRingMargin;
    int size = kSmallestRing;
    while (size < needed)
        size *= 2;
    return size;
}
} // namespace

CVibrato::CVibrato()
{
    sizeRings(sampleRate_.load());
    lfo_.setWaveform(CLFO::kSine);
    lfo_.setSampleRate(sampleRate_.load());
    lfo_.setRate(kLfoRate);
    lfo_.retrigger();
}

void CVibrato::sizeRings(float sampleRate)
{
    // The swept delay runs up to twice the excursion; what was set at an earlier rate is
    // not recomputed, so it counts too.
    const float excursion = std::max({excursion_, excursionTarget_, requestedExcursion_.load(),
                                      excursionFor(1.0f, sampleRate)});
    const int size = ringSizeFor(std::min(2.0f * excursion, static_cast<float>(kLongestDelay)));
    if (size != ringSize_) {
        auto left = std::make_unique<float[]>(size);
        auto right = std::make_unique<float[]>(size);
        leftRing_ = std::move(left);
        rightRing_ = std::move(right);
        ringSize_ = size;
        lastSlot_ = size - 1;
        writeIndex_ = 1;
    }
}

void CVibrato::setParameter(int index, float value) noexcept
{
    if (!std::isfinite(value))
        return;
    switch (index) {
    case kPhaseOffset:
        requestedPhaseOffset_.store(value, std::memory_order_relaxed);
        pending_.fetch_or(kPhasePending, std::memory_order_release);
        break;
    case kRate:
        requestedRate_.store(value, std::memory_order_relaxed);
        pending_.fetch_or(kRatePending, std::memory_order_release);
        break;
    case kDepth:
        requestedExcursion_.store(excursionFor(value, sampleRate_.load(std::memory_order_relaxed)),
                                  std::memory_order_relaxed);
        pending_.fetch_or(kDepthPending, std::memory_order_release);
        break;
    default:
        break;
    }
}

void CVibrato::applyPending() noexcept
{
    const uint32_t changes = pending_.exchange(0, std::memory_order_acq_rel);
    if (changes & kPhasePending)
        lfo_.setPhaseOffset(requestedPhaseOffset_.load(std::memory_order_relaxed));
    if (changes & kRatePending) {
        const float rate = requestedRate_.load(std::memory_order_relaxed);
        lfo_.setRate(rate);
        fadeTarget_ = rate > kFadeOffBelow ? 1.0f : 0.0f;
    }
    if (changes & kDepthPending)
        excursionTarget_ = requestedExcursion_.load(std::memory_order_relaxed);
}

void CVibrato::setSampleRate(float sampleRate)
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0f)
        return;
    takePending();
    sampleRate_.store(sampleRate);
    sizeRings(sampleRate);
    lfo_.setSampleRate(sampleRate);
}

void CVibrato::reset() noexcept
{
    takePending();
    // The rings hold no more than the longest delay, so this is all that can be read.
    std::memset(leftRing_.get(), 0, sizeof(float) * static_cast<size_t>(ringSize_));
    std::memset(rightRing_.get(), 0, sizeof(float) * static_cast<size_t>(ringSize_));
    writeIndex_ = 1;
    delay_ = 0.0f;
    lfo_.retrigger();
}

void CVibrato::process(float inLeft, float inRight, float* outLeft, float* outRight) noexcept
{
    takePending();
    for (int i = 0; i < 2; ++i)
        fade_ = fadeStep(fade_, fadeTarget_);
    excursion_ = excursionStep(excursion_, excursionTarget_);
    const double o = lfo_.tick();
    const double swept = static_cast<double>(excursion_) * (o + 1.0) * fade_;
    const double delay = delay_ + kAntiDenormal + (swept - delay_) * kDelaySmoothing;
    // Never further back than the ring holds (the depth's own limit lies below this).
    delay_ = static_cast<float>(std::clamp(delay, 0.0, std::min(kLongestDelay, double(lastSlot_ - kRingMargin))));

    double position = writeIndex_ - static_cast<double>(delay_);
    if (position < 1.0)
        position += lastSlot_;
    const int index = std::clamp(static_cast<int>(position), 1, lastSlot_);
    const float fraction = static_cast<float>(std::clamp(position - index, 0.0, 1.0));
    const float* left = leftRing_.get();
    const float* right = rightRing_.get();
    *outLeft = left[index - 1] + (left[index] - left[index - 1]) * fraction;
    *outRight = right[index - 1] + (right[index] - right[index - 1]) * fraction;

    leftRing_[writeIndex_] = inLeft;
    rightRing_[writeIndex_] = inRight;
    if (++writeIndex_ > lastSlot_) {
        leftRing_[0] = inLeft;
        rightRing_[0] = inRight;
        writeIndex_ = 1;
    }
}

bool CVibrato::isSettledAtZeroDepth() const noexcept
{
    return excursionTarget_ == 0.0f && excursion_ <= kSettledExcursion && delay_ <= kSettledDelay &&
           excursionStep(excursion_, 0.0f) == excursion_ && fadeStep(fadeStep(fade_, fadeTarget_), fadeTarget_) == fade_;
}

// What process() gives while settled: each output is the previous input; the block goes
// into the rings as process() would write it.
void CVibrato::copyThrough(float* left, float* right, int frames) noexcept
{
    const float previousLeft = leftRing_[writeIndex_ - 1];
    const float previousRight = rightRing_[writeIndex_ - 1];
    for (int done = 0; done < frames;) {
        const int count = std::min(frames - done, lastSlot_ - writeIndex_ + 1);
        std::memcpy(&leftRing_[writeIndex_], left + done, sizeof(float) * static_cast<size_t>(count));
        std::memcpy(&rightRing_[writeIndex_], right + done, sizeof(float) * static_cast<size_t>(count));
        done += count;
        writeIndex_ += count;
        if (writeIndex_ > lastSlot_) {
            leftRing_[0] = leftRing_[lastSlot_];
            rightRing_[0] = rightRing_[lastSlot_];
            writeIndex_ = 1;
        }
    }
    std::memmove(left + 1, left, sizeof(float) * static_cast<size_t>(frames - 1));
    std::memmove(right + 1, right, sizeof(float) * static_cast<size_t>(frames - 1));
    left[0] = previousLeft;
    right[0] = previousRight;
}

void CVibrato::processBlock(float* left, float* right, int frames) noexcept
{
    if (frames < 1)
        return;
    takePending();
    if (isSettledAtZeroDepth()) {
        lfo_.advance(frames);
        copyThrough(left, right, frames);
        return;
    }
    for (int i = 0; i < frames; ++i)
        process(left[i], right[i], left + i, right + i);
}

} // namespace DSP::FX
