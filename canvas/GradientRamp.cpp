/*
 * Fills 256-entry colour ramps: both fill functions turn an entry's position into an integer
 * weight from 0 to 256, and interpolate blends the four channels with it.
 */
#include "canvas/GradientRamp.h"

#include <algorithm>
#include <cmath>

namespace GradientRamp {
namespace {

constexpr int kMiddle = 128;
constexpr int kProfileSteps = 127;

// Going from 255 to 0 at ik 128, the shifted difference is -128, which gives 127.
agg::int8u channel(int a, int b, int ik) noexcept
{
    // The arithmetic shift rounds a negative difference toward minus infinity.
    return static_cast<agg::int8u>((a + (((b - a) * ik) >> 8)) & 0xFF);
}

int rampFactor(double position) noexcept
{
    return static_cast<int>(position * 256.0 + 0.5);
}

} // namespace

agg::rgba8 interpolate(const agg::rgba8& a, const agg::rgba8& b, int ik) noexcept
{
    return agg::rgba8(channel(a.r, b.r, ik), channel(a.g, b.g, ik), channel(a.b, b.b, ik),
                      channel(a.a, b.a, ik));
}

void fillTwoColours(Colors& ramp, const agg::rgba8& c1, const agg::rgba8& c2, double profile) noexcept
{
    // NaN would pass through std::clamp, and its cast to int is undefined.
    const double shape = std::isnan(profile) ? 0.0 : std::clamp(profile, -1.0, 1.0);
    const int p = static_cast<int>(shape * kProfileSteps);
    const int start = kMiddle - p;
    int end = kMiddle + p;
    // Keeps the divisor below above zero. Profile 0 gives start 128 and end 129, so c1 runs
    // through entry 128 and c2 follows.
    if (end <= start) {
        end = start + 1;
    }
    const int size = static_cast<int>(ramp.size());
    const double step = 256.0 / static_cast<double>(end - start);
    for (int i = 0; i < size; ++i) {
        if (i < start) {
            ramp[i] = c1;
        } else if (i < end) {
            ramp[i] = interpolate(c1, c2, static_cast<int>((i - start) * step + 0.5));
        } else {
            ramp[i] = c2;
        }
    }
}

void fillThreeColours(Colors& ramp, const agg::rgba8& c1, const agg::rgba8& c2,
                      const agg::rgba8& c3) noexcept
{
    // Dividing by 127 lets the last step reach weight 256, so entries 127 and 128 both hold
    // exactly c2.
    for (int i = 0; i < kMiddle; ++i) {
        ramp[i] = interpolate(c1, c2, rampFactor(i / 127.0));
        ramp[i + kMiddle] = interpolate(c2, c3, rampFactor(i / 127.0));
    }
}

} // namespace GradientRamp
