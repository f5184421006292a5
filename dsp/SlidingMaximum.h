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

} // namespace DSP
