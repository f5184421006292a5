/*
 * Measures an animation by subtracting the start tick from the tick stored at the last progress
 * call.
 */
#include "dravo/views/Velmo_Animation.h"

#include "velmo/views/TickCount.h"

namespace Velmo {

void Velmo_Animation::start() noexcept
{
    const uint32_t now = tickCount();
    startTick_ = now;
    lastTick_ = now;
}

float Velmo_Animation::progress() noexcept
{
    lastTick_ = tickCount();
    if (duration_ <= 0)
        return 1.0f;
    const uint32_t duration = static_cast<uint32_t>(duration_);
    uint32_t elapsed = elapsedAt(lastTick_);
    // The remainder restarts the fraction each round: with a duration of 100, an elapsed 250 gives
    // 0.5 and exactly 100 gives 0.
    if (looping_)
        elapsed %= duration;
    if (elapsed > duration)
        elapsed = duration;
    return static_cast<float>(elapsed) / static_cast<float>(duration);
}

bool Velmo_Animation::finished() const noexcept
{
    if (looping_)
        return false;
    if (duration_ <= 0)
        return true;
    return elapsedAt(lastTick_) > static_cast<uint32_t>(duration_);
}

} // namespace Velmo
