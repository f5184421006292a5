#pragma once

#include <cstdint>

namespace Velmo {

// Milliseconds as a wrapping 32-bit count, the clock of every fade, timer and elapsed
// time of the toolkit. Arithmetic on it is unsigned, so a wrap between two readings
// still gives the right difference.
uint32_t tickCount() noexcept;

// Where tickCount reads: a monotonic clock by default; tests install a manual clock
// (velmo/platform/headless/ManualClock.h). Null restores the default.
using TickSource = uint32_t (*)() noexcept;
void setTickSource(TickSource source) noexcept;

} // namespace Velmo
