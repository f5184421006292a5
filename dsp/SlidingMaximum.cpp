/*
 * Manages the ring behind the running maximum; push then fills it from an empty window.
 */
#include "dsp/SlidingMaximum.h"

#include <new>

namespace DSP {

bool SlidingMaximum::resize(int length) noexcept
{
    if (length < 1)
        length = 1;
    // Allocated before the old ring is given up, so a failure leaves the window usable.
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

} // namespace DSP
