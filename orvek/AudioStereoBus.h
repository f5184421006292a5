#pragma once

#include <cstdint>

namespace Orvek {

// Two float channels that either point into memory the bus does not own (attached) or
// own their arrays. Every operation stays within the bus's own frame count.
class AudioStereoBus {
public:
    enum Ownership : int32_t { kEmpty = -1, kAttached = 0, kOwning = 1 };

    AudioStereoBus() noexcept = default;
    ~AudioStereoBus();
    AudioStereoBus(const AudioStereoBus&) = delete;
    AudioStereoBus& operator=(const AudioStereoBus&) = delete;

    void release() noexcept;
    void attach(float* left, float* right, int frames) noexcept;
    // Answers false (and leaves the bus empty) when frames < 1 or memory ran out.
    bool allocate(int frames) noexcept;

    // Copies frames samples of source[0] and source[1] into left and right. An owning bus
    // that is too small grows first (the old samples are not kept); an attached bus that is
    // too small is left untouched and false is answered, since its memory cannot grow.
    [[nodiscard]] bool copyFrom(const float* const* source, int frames) noexcept;

    // Into or onto the destination's channels; frames are cut to both buses' lengths.
    void copyTo(AudioStereoBus& destination, int frames) const noexcept;
    void addTo(AudioStereoBus& destination, int frames) const noexcept;

    // Zeroes frames samples of both channels; 0 means the whole bus.
    void clear(int frames = 0) noexcept;

    // An attached bus moves on by frames (cut to its length) and keeps only the frames
    // behind the new start; an owning or empty bus stays.
    void advance(int frames) noexcept;

    // Raises each peak to the largest magnitude of its channel over frames, when larger.
    void peak(int frames, float& peakLeft, float& peakRight) const noexcept;

    float* left() const noexcept { return left_; }
    float* right() const noexcept { return right_; }
    int32_t numFrames() const noexcept { return numFrames_; }
    int32_t numBytes() const noexcept { return numBytes_; }
    Ownership ownership() const noexcept { return ownership_; }

private:
    int clampFrames(int frames) const noexcept;
    // New arrays first, so a failed allocation leaves the bus as it was.
    bool grow(int frames) noexcept;
    void setFrames(int frames) noexcept;

    float* left_ = nullptr;
    float* right_ = nullptr;
    int32_t numFrames_ = 0;
    int32_t numBytes_ = 0;
    Ownership ownership_ = kEmpty;
};

} // namespace Orvek
