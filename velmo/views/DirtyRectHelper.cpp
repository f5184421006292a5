/*
 * Keeps rectangles in an array allocated up front, with the first count_ entries in use. Clearing
 * resets just the count, and assign replaces the array only when the other list has the larger
 * capacity.
 */
#include "velmo/views/DirtyRectHelper.h"

#include <algorithm>

namespace Velmo {

// A capacity of zero or less becomes 1.
CDirtyRectHelper::CDirtyRectHelper(int capacity)
    : rects_(std::make_unique<CRect[]>(static_cast<size_t>(std::max(capacity, 1)))), capacity_(std::max(capacity, 1))
{
}

CDirtyRectHelper::~CDirtyRectHelper() = default;

void CDirtyRectHelper::addRect(const CRect& rect) noexcept
{
    if (count_ < capacity_)
        rects_[static_cast<size_t>(count_++)] = rect;
}

CRect CDirtyRectHelper::rectAt(int index) const noexcept
{
    if (index < 0 || index >= count_)
        return CRect();
    return rects_[static_cast<size_t>(index)];
}

void CDirtyRectHelper::assign(const CDirtyRectHelper& other)
{
    if (other.capacity_ > capacity_) {
        rects_ = std::make_unique<CRect[]>(static_cast<size_t>(other.capacity_));
        capacity_ = other.capacity_;
    }
    std::copy_n(other.rects_.get(), other.count_, rects_.get());
    count_ = other.count_;
}

// Compares with one listed rectangle at a time: entries spanning 0..10 and 10..20 do not together
// cover 5..15.
bool CDirtyRectHelper::covers(const CRect& r) const noexcept
{
    for (int i = 0; i < count_; ++i) {
        const CRect& listed = rects_[static_cast<size_t>(i)];
        if (listed.left <= r.left && listed.top <= r.top && listed.right >= r.right && listed.bottom >= r.bottom)
            return true;
    }
    return false;
}

} // namespace Velmo
