#pragma once

#include <cstdint>

namespace Velmo {

// A small clock for fades, read from the toolkit's tick count. start marks now; progress
// answers the fraction of the duration since then (0 to 1) and remembers when it was
// asked; finished judges that remembered time, so a view calls progress before it asks.
// Elapsed time is unsigned 32-bit tick arithmetic: a tick count that passes 2^31 or wraps
// at 2^32 between start and progress still gives the right fraction.
//
// An animation that was never started measures from tick 0. A duration of 0 or less is
// over at once.
class Velmo_Animation {
public:
    static constexpr int32_t kDefaultDurationMs = 100;

    void start() noexcept;
    float progress() noexcept;
    // False while looping; otherwise true once the last progress was asked more than the
    // duration after start (exactly the duration is not enough).
    bool finished() const noexcept;

    void setDuration(int32_t milliseconds) noexcept { duration_ = milliseconds; }
    int32_t duration() const noexcept { return duration_; }
    void setLooping(bool looping) noexcept { looping_ = looping; }
    bool isLooping() const noexcept { return looping_; }
    uint32_t lastTick() const noexcept { return lastTick_; }
    uint64_t startTick() const noexcept { return startTick_; }

private:
    uint32_t elapsedAt(uint32_t tick) const noexcept { return tick - static_cast<uint32_t>(startTick_); }

    bool looping_ = false;
    int32_t duration_ = kDefaultDurationMs;
    uint32_t lastTick_ = 0;
    uint64_t startTick_ = 0;
};

} // namespace Velmo
