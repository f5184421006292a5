#pragma once

#include <cstdint>
#include <memory>

namespace DSP {

// Maximum of the last `length` values pushed, kept as a queue of decreasing candidates:
// each push costs amortised O(1) however the signal moves, and a value leaving the window
// is dropped exactly when it leaves.
class SlidingMaximum {
public:
    SlidingMaximum() noexcept = default;

    // Drops the contents. Answers false, changing nothing, when memory ran out.
    bool resize(int length) noexcept;
    // Empties the window; for non-negative values the same as filling it with zeros.
    void clear() noexcept;
    // Adds a value (the oldest leaves once the window is full); answers the window maximum.
    float push(float value) noexcept;
    float maximum() const noexcept { return count_ > 0 ? entries_[head_].value : 0.0f; }
    int length() const noexcept { return length_; }

private:
    struct Entry {
        float value;
        std::uint32_t frame;
    };

    std::unique_ptr<Entry[]> entries_;
    int length_ = 0;
    int head_ = 0;
    int count_ = 0;
    std::uint32_t frame_ = 0;
};

// Inline: the limiter pushes every sample.
inline float SlidingMaximum::push(float value) noexcept
{
    if (!entries_)
        return value;
    // The entry pushed `length_` frames ago leaves now.
    if (count_ > 0 && frame_ - entries_[head_].frame >= static_cast<std::uint32_t>(length_)) {
        head_ = head_ + 1 == length_ ? 0 : head_ + 1;
        --count_;
    }
    // Candidates no larger than the newcomer can never be the maximum again.
    // Ring positions by a conditional wrap: an integer division costs more than the rest.
    const auto wrap = [this](int position) noexcept { return position >= length_ ? position - length_ : position; };
    while (count_ > 0) {
        const int back = wrap(head_ + count_ - 1);
        if (entries_[back].value > value)
            break;
        --count_;
    }
    const int slot = wrap(head_ + count_);
    entries_[slot] = Entry{value, frame_};
    ++count_;
    ++frame_;
    return entries_[head_].value;
}

} // namespace DSP
