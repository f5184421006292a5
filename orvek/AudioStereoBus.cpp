#include "orvek/AudioStereoBus.h"

#include "dsp/AlignedMemory.h"
#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace Orvek {
namespace {

float largestMagnitude(const float* samples, int frames) noexcept
{
    float low = 0.0f;
    float high = 0.0f;
    DSP::minMaxVector(samples, frames, low, high);
    return std::max(std::fabs(low), std::fabs(high));
}

} // namespace

AudioStereoBus::~AudioStereoBus()
{
    release();
}

void AudioStereoBus::release() noexcept
{
    if (ownership_ == kOwning) {
        DSP::ippFree(left_);
        DSP::ippFree(right_);
    }
    left_ = right_ = nullptr;
    setFrames(0);
    ownership_ = kEmpty;
}

void AudioStereoBus::setFrames(int frames) noexcept
{
    numFrames_ = frames;
    numBytes_ = frames * static_cast<int32_t>(sizeof(float));
}

void AudioStereoBus::attach(float* left, float* right, int frames) noexcept
{
    release();
    left_ = left;
    right_ = right;
    // Without both channels there is nothing to write to.
    setFrames(left && right ? std::max(frames, 0) : 0);
    ownership_ = kAttached;
}

bool AudioStereoBus::allocate(int frames) noexcept
{
    release();
    return grow(frames);
}

bool AudioStereoBus::grow(int frames) noexcept
{
    float* newLeft = DSP::allocFloats(frames);
    float* newRight = DSP::allocFloats(frames);
    if (!newLeft || !newRight) {
        DSP::ippFree(newLeft);
        DSP::ippFree(newRight);
        return false;
    }
    release();
    left_ = newLeft;
    right_ = newRight;
    setFrames(frames);
    ownership_ = kOwning;
    return true;
}

bool AudioStereoBus::copyFrom(const float* const* source, int frames) noexcept
{
    if (!source || !source[0] || !source[1] || frames < 0)
        return false;
    if (frames > numFrames_) {
        if (ownership_ != kOwning || !grow(frames))
            return false;
    }
    DSP::copyVector(source[0], left_, frames);
    DSP::copyVector(source[1], right_, frames);
    return true;
}

int AudioStereoBus::clampFrames(int frames) const noexcept
{
    return std::clamp(frames, 0, static_cast<int>(numFrames_));
}

void AudioStereoBus::copyTo(AudioStereoBus& destination, int frames) const noexcept
{
    const int n = std::min(clampFrames(frames), destination.clampFrames(frames));
    DSP::copyVector(left_, destination.left_, n);
    DSP::copyVector(right_, destination.right_, n);
}

void AudioStereoBus::addTo(AudioStereoBus& destination, int frames) const noexcept
{
    const int n = std::min(clampFrames(frames), destination.clampFrames(frames));
    DSP::addInPlace(left_, destination.left_, n);
    DSP::addInPlace(right_, destination.right_, n);
}

void AudioStereoBus::clear(int frames) noexcept
{
    const int n = frames == 0 ? numFrames_ : clampFrames(frames);
    DSP::zeroVector(left_, n);
    DSP::zeroVector(right_, n);
}

void AudioStereoBus::advance(int frames) noexcept
{
    if (ownership_ != kAttached)
        return;
    const int n = clampFrames(frames);
    if (left_)
        left_ += n;
    if (right_)
        right_ += n;
    setFrames(numFrames_ - n);
}

void AudioStereoBus::peak(int frames, float& peakLeft, float& peakRight) const noexcept
{
    const int n = clampFrames(frames);
    if (n == 0)
        return;
    peakLeft = std::max(peakLeft, largestMagnitude(left_, n));
    peakRight = std::max(peakRight, largestMagnitude(right_, n));
}

} // namespace Orvek
