/*
 * Truncates steady-clock milliseconds to 32 bits; unsigned subtraction of two counts survives one
 * wrap.
 */
#include "velmo/TickCount.h"

#include <chrono>

namespace Velmo {

uint32_t tickCount() noexcept
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace Velmo
