/*
 * Keeps the host's value and the gesture state of each parameter in atomic slots, and answers each
 * question by swapping the slot in one step, so two threads cannot both claim the same change.
 */
#include "hosts/vst2/OrvekVSTHostView.h"

#include <new>

namespace Orvek {

bool OrvekVSTHostView::resize(int32_t count)
{
    // Stays 0 if an allocation fails, so holds() refuses every index.
    count_ = 0;
    if (count <= 0)
        return true;
    values_.reset(new (std::nothrow) std::atomic<float>[static_cast<std::size_t>(count)]);
    gestures_.reset(new (std::nothrow) std::atomic<bool>[static_cast<std::size_t>(count)]);
    if (!values_ || !gestures_)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        values_[i].store(0.0f);
        gestures_[i].store(false);
    }
    count_ = count;
    return true;
}

void OrvekVSTHostView::take(int32_t index, float normalized) noexcept
{
    if (holds(index))
        values_[index].store(normalized);
}

// With 0.5 held, 0.7 answers true and a second 0.7 false.
bool OrvekVSTHostView::changes(int32_t index, float normalized) noexcept
{
    // Without a slot nothing can be compared: the host hears of it.
    return !holds(index) || values_[index].exchange(normalized) != normalized;
}

bool OrvekVSTHostView::openGesture(int32_t index) noexcept
{
    return !holds(index) || !gestures_[index].exchange(true);
}

bool OrvekVSTHostView::closeGesture(int32_t index) noexcept
{
    // Only the caller that finds the gesture open ends it.
    return !holds(index) || gestures_[index].exchange(false);
}

} // namespace Orvek
