#pragma once

#include <cstdint>

namespace Velmo {

// Milliseconds of a monotonic clock; wraps after about 49 days like any 32-bit count.
uint32_t tickCount() noexcept;

} // namespace Velmo
