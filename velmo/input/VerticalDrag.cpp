/*
 * Turns pointer distance into a value along a straight line whose slope depends on the buttons
 * held. begin must come first, since the rate is computed from the rule and range it stores.
 */
#include "velmo/input/VerticalDrag.h"

#include <algorithm>

namespace Velmo {

void VerticalDrag::begin(const CPoint& where, double startValue, float minimum, float maximum, const DragRule& rule,
                         int32_t buttons) noexcept
{
    rule_ = rule;
    origin_ = where;
    startValue_ = startValue;
    minimum_ = minimum;
    maximum_ = maximum;
    buttons_ = buttons;
    rate_ = rateFor(buttons);
}

double VerticalDrag::rateFor(int32_t buttons) const noexcept
{
    const float pixels = isFine(buttons) ? rule_.pixels * rule_.fineFactor : rule_.pixels;
    return (maximum_ - minimum_) / pixels;
}

double VerticalDrag::valueAt(const CPoint& where, int32_t buttons) noexcept
{
    return valueAtDistance(origin_.y - where.y, buttons);
}

double VerticalDrag::valueAtDistance(double distance, int32_t buttons) noexcept
{
    if (buttons != buttons_) {
        const double rate = rateFor(buttons);
        // Shifts the start so both lines meet here: over 0..1 from 0, going fine at 100 pixels
        // adds (0.005 - 0.0005) * 100 = 0.45, and 0.45 + 0.05 is still 0.5.
        startValue_ += (rate_ - rate) * distance;
        rate_ = rate;
        buttons_ = buttons;
    }
    return startValue_ + distance * rate_;
}

double VerticalDrag::clamped(double value) const noexcept
{
    if (rule_.withinUnit)
        value = value > 1.0 ? 1.0 : std::max(0.0, value);
    if (value > maximum_)
        return maximum_;
    if (value < minimum_)
        return minimum_;
    return value;
}

} // namespace Velmo
