#include "orvek/NChannelBuffer.h"

#include "dsp/AlignedMemory.h"
#include "dsp/VectorOps.h"

#include <algorithm>
#include <new>

namespace Orvek {

CNChannelBuffer::~CNChannelBuffer()
{
    release();
}

bool CNChannelBuffer::allocate(int frames, int channels) noexcept
{
    release();
    if (frames < 1 || channels < 1)
        return false;
    std::unique_ptr<float*[]> table(new (std::nothrow) float*[static_cast<std::size_t>(channels)]());
    if (!table)
        return false;
    channels_ = std::move(table);
    numChannels_ = static_cast<uint32_t>(channels);
    for (int i = 0; i < channels; ++i) {
        channels_[i] = DSP::allocFloats(frames);
        if (!channels_[i]) {
            release();
            return false;
        }
    }
    numFrames_ = static_cast<uint32_t>(frames);
    return true;
}

void CNChannelBuffer::release() noexcept
{
    for (uint32_t i = 0; channels_ && i < numChannels_; ++i)
        DSP::ippFree(channels_[i]);
    channels_.reset();
    numChannels_ = 0;
    numFrames_ = 0;
}

void CNChannelBuffer::clear() noexcept
{
    for (uint32_t i = 0; i < numChannels_; ++i)
        DSP::zeroVector(channels_[i], static_cast<int>(numFrames_));
}

int CNChannelBuffer::clampFrames(int frames) const noexcept
{
    return std::clamp(frames, 0, static_cast<int>(numFrames_));
}

void CNChannelBuffer::copyIn(const float* const* source, int count, int frames) noexcept
{
    if (!source)
        return;
    const int n = clampFrames(frames);
    const uint32_t channels = std::min(numChannels_, static_cast<uint32_t>(std::max(count, 0)));
    for (uint32_t i = 0; i < channels; ++i) {
        if (source[i])
            DSP::copyVector(source[i], channels_[i], n);
    }
}

void CNChannelBuffer::copyOut(float* const* destination, int count, int frames) const noexcept
{
    if (!destination)
        return;
    const int n = clampFrames(frames);
    const uint32_t channels = std::min(numChannels_, static_cast<uint32_t>(std::max(count, 0)));
    for (uint32_t i = 0; i < channels; ++i) {
        if (destination[i])
            DSP::copyVector(channels_[i], destination[i], n);
    }
}

} // namespace Orvek
