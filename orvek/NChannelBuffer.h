#pragma once

#include "core/Mutex.h"

#include <cstdint>
#include <memory>

namespace Orvek {

// A set of equally long, aligned, zeroed float channels with a lock. There is no waiting
// lock: a side that finds the buffer busy skips its turn.
class CNChannelBuffer {
public:
    CNChannelBuffer() noexcept = default;
    virtual ~CNChannelBuffer();
    CNChannelBuffer(const CNChannelBuffer&) = delete;
    CNChannelBuffer& operator=(const CNChannelBuffer&) = delete;

    // Frees what it holds, then makes `channels` zeroed channels of `frames` floats.
    // Answers false (and holds nothing) when either count is not positive or memory ran out.
    bool allocate(int frames, int channels) noexcept;
    void release() noexcept;
    void clear() noexcept;

    // Copies `frames` samples (cut to numFrames) of the first min(numChannels, count)
    // channels in or out.
    void copyIn(const float* const* source, int count, int frames) noexcept;
    void copyOut(float* const* destination, int count, int frames) const noexcept;

    bool tryLock() noexcept { return lock_.tryLock(); }
    void unlock() noexcept { lock_.unlock(); }

    float** channels() noexcept { return channels_.get(); }
    // Null when the index is out of range.
    float* channel(uint32_t index) noexcept { return index < numChannels_ ? channels_[index] : nullptr; }
    const float* channel(uint32_t index) const noexcept { return index < numChannels_ ? channels_[index] : nullptr; }
    uint32_t numChannels() const noexcept { return numChannels_; }
    uint32_t numFrames() const noexcept { return numFrames_; }

private:
    int clampFrames(int frames) const noexcept;

    std::unique_ptr<float*[]> channels_;
    uint32_t numChannels_ = 0;
    uint32_t numFrames_ = 0;
    Core::CMutex lock_;
};

} // namespace Orvek
