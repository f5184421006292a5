/*
 * Counts the live frames through constructor and destructor.
 */
#include "velmo/platform/IFrame.h"

#include <atomic>

namespace Velmo {

namespace {
// Relaxed order is enough, as the count guards no other data.
std::atomic<int> liveFrames{0};
}

IFrame::IFrame() noexcept
{
    liveFrames.fetch_add(1, std::memory_order_relaxed);
}

IFrame::~IFrame()
{
    liveFrames.fetch_sub(1, std::memory_order_relaxed);
}

int IFrame::liveCount() noexcept
{
    return liveFrames.load(std::memory_order_relaxed);
}

} // namespace Velmo
