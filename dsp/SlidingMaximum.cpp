#include "dsp/SlidingMaximum.h"

#include <new>

namespace DSP {

bool SlidingMaximum::resize(int length) noexcept
{
    if (length < 1)
        length = 1;
    std::unique_ptr<Entry[]> entries(new (std::nothrow) Entry[static_cast<std::size_t>(length)]);
    if (!entries)
        return false;
    entries_ = std::move(entries);
    length_ = length;
    clear();
    return true;
}

void SlidingMaximum::clear() noexcept
{
    head_ = 0;
    count_ = 0;
    frame_ = 0;
}

float SlidingMaximum::push(float value) noexcept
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
