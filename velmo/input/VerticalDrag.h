#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/input/Buttons.h"

#include <cstdint>

namespace Velmo {

// A control's own drag settings: which buttons drag, which of them (or which modifiers)
// make the drag fine, the pixels for the whole range and how many times as many when
// fine, and whether the value also stays inside 0..1 (the normalised controls).
struct DragRule {
    int32_t dragButtons = kLButton | kRButton;
    int32_t fineButtons = kShift | kRButton;
    float pixels = 200.0f;
    float fineFactor = 10.0f;
    bool withinUnit = true;
};

// The value a straight drag reaches: the start value plus the pixels moved (upwards, or a
// distance the control measures itself) at the range's rate per pixel. When the buttons
// change mid-drag the new rate takes over where it is noticed, without a jump there.
class VerticalDrag {
public:
    void begin(const CPoint& where, double startValue, float minimum, float maximum, const DragRule& rule,
               int32_t buttons) noexcept;
    // Upward movement from the press counts positive.
    double valueAt(const CPoint& where, int32_t buttons) noexcept;
    double valueAtDistance(double distance, int32_t buttons) noexcept;
    // Into the range (first into 0..1 with the rule's flag; a NaN ends at the low end there).
    double clamped(double value) const noexcept;

    bool drags(int32_t buttons) const noexcept { return has(buttons, rule_.dragButtons); }
    bool isFine(int32_t buttons) const noexcept { return drags(buttons) && has(buttons, rule_.fineButtons); }
    const CPoint& origin() const noexcept { return origin_; }

private:
    // Computed in float, as the controls always did, so a full drag lands where it did.
    double rateFor(int32_t buttons) const noexcept;

    DragRule rule_;
    CPoint origin_;
    double startValue_ = 0.0;
    double rate_ = 0.0;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    int32_t buttons_ = 0;
};

} // namespace Velmo
