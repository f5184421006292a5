#pragma once

#include "dsp/FloatBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Velmo {

// The envelope page's scrolling history of the low-pass and high-pass follower levels.
// The display area's feed reading adds one pair of levels per pass; every `passes per
// column` passes the highest levels seen become the newest column and the history
// scrolls toward its start. Drawing (GUI thread) takes the latest complete history.
//
// Hand-over: a triple buffer. The feed shifts its own working histories, copies them
// into a free snapshot and swaps that in; the reader swaps out the newest snapshot. No
// side waits and the reader never sees a half-written history. add and reset belong to
// one side at a time (the display area's timer); takeLatest and the read
// accessors to the drawing thread; setPassesPerColumn to any thread.
class CEnvelopeHistory {
public:
    static constexpr int32_t kMinPassesPerColumn = 1;
    static constexpr int32_t kMaxPassesPerColumn = 15;
    static constexpr int32_t kInitialPassesPerColumn = 5;

    // `length` values per curve (at least 1).
    explicit CEnvelopeHistory(int32_t length);
    CEnvelopeHistory(const CEnvelopeHistory&) = delete;
    CEnvelopeHistory& operator=(const CEnvelopeHistory&) = delete;

    // Feed side. Levels where 1.0 is full height; NaN counts as 0. Answers whether the
    // pass completed a column.
    bool add(float lowPass, float highPass) noexcept;
    // Zero histories, peaks and pass counter, published as the newest state.
    void reset() noexcept;

    // Clamped to 1 .. 15.
    void setPassesPerColumn(int32_t passes) noexcept;
    int32_t passesPerColumn() const noexcept { return passesPerColumn_.load(std::memory_order_relaxed); }

    // Drawing side: answers whether a newer history came in since the last call; the
    // accessors then show it.
    bool takeLatest() noexcept;
    const float* lowPass() const noexcept { return snapshot(front_); }
    const float* highPass() const noexcept { return snapshot(front_) + length_; }
    int32_t length() const noexcept { return length_; }

private:
    static constexpr uint8_t kFresh = 0x4;
    static constexpr uint8_t kIndexMask = 0x3;

    void publish() noexcept;
    const float* snapshot(uint8_t index) const noexcept { return &slots_[index * 2u * length_]; }
    float* snapshot(uint8_t index) noexcept { return &slots_[index * 2u * length_]; }

    int32_t length_;
    // Feed side only.
    DSP::MEMORY::CFloatBuffer lowPassWork_;
    DSP::MEMORY::CFloatBuffer highPassWork_;
    float lowPassPeak_ = 0.0f;
    float highPassPeak_ = 0.0f;
    int32_t passCounter_ = 0;
    uint8_t back_ = 0;
    // Shared.
    std::atomic<int32_t> passesPerColumn_{kInitialPassesPerColumn};
    std::atomic<uint8_t> middle_{1};
    // Drawing side only.
    uint8_t front_ = 2;
    // Three snapshots of both curves, one block.
    std::vector<float> slots_;
};

} // namespace Velmo
