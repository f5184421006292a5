#include "effect/DisplayFeed.h"

#include <algorithm>

DisplayFeed::DisplayFeed() = default;

bool DisplayFeed::wanted() noexcept
{
    if (!attached_.load(std::memory_order_acquire))
        return false;
    // A pass left over from an earlier attachment belongs to views that are gone.
    const uint32_t attachment = attachCount_.load(std::memory_order_acquire);
    if (attachment != writerAttachment_) {
        writerAttachment_ = attachment;
        hasWaiting_ = false;
        if (resetAttachment_ != attachment)
            resetPending_ = false;
    }
    return true;
}

void DisplayFeed::requestReset() noexcept
{
    if (!attached_.load(std::memory_order_acquire))
        return;
    resetPending_ = true;
    resetAttachment_ = attachCount_.load(std::memory_order_acquire);
}

void DisplayFeed::merge(const DisplayPass& pass) noexcept
{
    if (!hasWaiting_) {
        waiting_ = pass;
        hasWaiting_ = true;
        return;
    }
    for (int c = 0; c < 2; ++c) {
        waiting_.inputPeak[c] = std::max(waiting_.inputPeak[c], pass.inputPeak[c]);
        waiting_.outputPeak[c] = std::max(waiting_.outputPeak[c], pass.outputPeak[c]);
        waiting_.envelope[c] = pass.envelope[c];
    }
    waiting_.limiterGain = pass.limiterGain;
    waiting_.frames += pass.frames;
    waiting_.reset |= pass.reset;
}

void DisplayFeed::publish(const DisplayPass& pass, const float* left, const float* right, int32_t frames,
                          const DisplayValues& values) noexcept
{
    values_.store(values);
    DisplayPass next = pass;
    next.frames = 0;
    if (left && right && frames > 0) {
        // The reader frees the right channel first, so what fits in the left ring fits
        // in the right one.
        const std::size_t n = left_.write(left, static_cast<std::size_t>(frames));
        right_.write(right, n);
        next.frames = static_cast<int32_t>(n);
    }
    if (resetPending_) {
        next.reset = 1;
        resetPending_ = false;
    }
    merge(next);
    // Published after its samples: a reader that sees the pass finds them.
    if (passes_.push(waiting_))
        hasWaiting_ = false;
    // The next pass most likely has as many frames as this one.
    values_.prepareStore();
    passes_.prepareWrite(1);
    left_.prepareWrite(static_cast<std::size_t>(std::max(frames, 0)));
    right_.prepareWrite(static_cast<std::size_t>(std::max(frames, 0)));
}

void DisplayFeed::attach() noexcept
{
    passes_.clear();
    left_.clear();
    right_.clear();
    attachCount_.fetch_add(1, std::memory_order_acq_rel);
    attached_.store(true, std::memory_order_release);
}

void DisplayFeed::detach() noexcept
{
    attached_.store(false, std::memory_order_release);
}
