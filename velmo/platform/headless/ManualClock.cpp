/*
 * Feeds the toolkit's tick count from one process-wide number. The constructor stores the start
 * value before it installs readManualClock, so the first reading already has it; the count wraps,
 * as 0xFFFFFFFF advanced by 2 gives 1.
 */
#include "velmo/platform/headless/ManualClock.h"

#include "velmo/views/TickCount.h"

#include <atomic>

namespace Velmo {

namespace {

std::atomic<uint32_t> manualNow{0};

uint32_t readManualClock() noexcept
{
    return manualNow.load(std::memory_order_relaxed);
}

} // namespace

ManualClock::ManualClock(uint32_t start) noexcept
{
    manualNow.store(start, std::memory_order_relaxed);
    setTickSource(&readManualClock);
}

ManualClock::~ManualClock()
{
    setTickSource(nullptr);
}

void ManualClock::set(uint32_t now) noexcept
{
    manualNow.store(now, std::memory_order_relaxed);
}

void ManualClock::advance(uint32_t milliseconds) noexcept
{
    manualNow.fetch_add(milliseconds, std::memory_order_relaxed);
}

uint32_t ManualClock::now() const noexcept
{
    return readManualClock();
}

} // namespace Velmo
