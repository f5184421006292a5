/*
 * Mixes and flattens colours, measures time in 60 ms frames and eases rectangles towards a target.
 * The timing functions keep no state: the caller owns the tick and passes it in again, and it is
 * overwritten on each call.
 */
#include "velmo/drawing/ColorRoutines.h"

#include "velmo/views/TickCount.h"

#include <algorithm>

namespace Velmo {

namespace {

constexpr float kFrameMs = 60.0f;

uint8_t mixChannel(uint8_t from, uint8_t to, float t) noexcept
{
    // The cast drops the fraction: from 255 to 0 at t 0.5 gives 127.5, stored as 127.
    return static_cast<uint8_t>(static_cast<int>(from + (static_cast<float>(to) - from) * t));
}

} // namespace

CColor& copyColor(CColor& out, const CColor& in) noexcept
{
    out = in;
    return out;
}

CColor& mixColors(CColor& out, const CColor& from, const CColor& to, float t) noexcept
{
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0.0f) {
        out = from;
    } else if (t >= 1.0f) {
        out = to;
    } else {
        out = CColor{mixChannel(from.red, to.red, t), mixChannel(from.green, to.green, t),
                     mixChannel(from.blue, to.blue, t), mixChannel(from.alpha, to.alpha, t)};
    }
    return out;
}

CColor& flattenColor(CColor& out, const CColor& in) noexcept
{
    const float f = in.alpha / 255.0f;
    out = CColor{static_cast<uint8_t>(in.red * f), static_cast<uint8_t>(in.green * f),
                 static_cast<uint8_t>(in.blue * f), 255};
    return out;
}

float elapsedFrames(uint32_t* lastTick) noexcept
{
    const uint32_t now = tickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const float frames = static_cast<float>(now - *lastTick) / kFrameMs;
    *lastTick = now;
    return std::clamp(frames, 0.0f, 1000.0f);
}

float elapsedFraction(uint32_t* lastTick, float periods) noexcept
{
    const uint32_t now = tickCount();
    const float fraction = static_cast<float>(now - *lastTick) / (periods * kFrameMs);
    *lastTick = now;
    // The negated test also catches NaN, which 0 / 0 gives when periods is 0 and no time has
    // passed.
    if (!(fraction >= 0.0f))
        return 0.0f;
    return std::min(fraction, 1.0f);
}

void approachRect(CRect* current, const CRect& target, float factor) noexcept
{
    auto approach = [factor](double& edge, double goal) {
        const double d = goal - edge;
        // With factor 0.5 an edge 10 away moves by 5; without the snap it would only creep closer.
        if (d * d > 0.5)
            edge += d * factor;
        else
            edge = goal;
    };
    approach(current->left, target.left);
    approach(current->right, target.right);
    approach(current->top, target.top);
    approach(current->bottom, target.bottom);
}

} // namespace Velmo
