/*
 * Reads the toolkit's time through an atomic function pointer, so the source can be swapped while
 * other threads read it.
 */
#include "velmo/views/TickCount.h"

#include <atomic>
#include <chrono>

namespace Velmo {

namespace {

uint32_t steadyMilliseconds() noexcept
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::atomic<TickSource> currentSource{&steadyMilliseconds};

} // namespace

uint32_t tickCount() noexcept
{
    return currentSource.load(std::memory_order_acquire)();
}

void setTickSource(TickSource source) noexcept
{
    currentSource.store(source ? source : &steadyMilliseconds, std::memory_order_release);
}

} // namespace Velmo
