/*
 * Walks a VerticalDrag through lists of pointer moves and compares the clamped value after each
 * move. A case presses at y = 300 through begin(), then feeds its steps in order to valueAt(),
 * whose result also depends on the buttons of the moves before. The other tests check which button
 * words count as a drag or as fine, and how has() matches bits.
 */
#include "velmo/input/VerticalDrag.h"

#include "velmo/input/Buttons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Velmo;

// The knob's straight drag: left only, shift for fine, its own range without the 0..1 bound.
constexpr DragRule kKnobRule{.dragButtons = kLButton, .fineButtons = kShift, .fineFactor = 4.0f, .withinUnit = false};

struct Step {
    double y; // the press is at y = 300
    int32_t buttons;
    double value; // clamped
};

// The rule, range and start go to begin(); the steps then share one drag, so their order is part
// of the case.
struct DragCase {
    const char* name;
    DragRule rule;
    float minimum;
    float maximum;
    double start;
    int32_t pressButtons;
    std::vector<Step> steps;
};

TEST(VerticalDrag, ValuesAlongADrag)
{
    constexpr int32_t kL = kLButton;
    constexpr int32_t kFine = kLButton | kShift;
    // By default the range takes 200 pixels, or 2000 in fine: 100 pixels up from 0.25 give 0.25 +
    // 100 / 200 = 0.75, or 0.25 + 100 / 2000 = 0.30. The knob's -1..1 is twice as wide, so 50
    // pixels give 50 / 200 * 2 = 0.5.
    const DragCase cases[] = {
        {"plain: 200 pixels for the range", {}, 0.0f, 1.0f, 0.25, kL, {{300, kL, 0.25}, {200, kL, 0.75}}},
        {"fine from the start with shift", {}, 0.0f, 1.0f, 0.25, kFine, {{200, kFine, 0.30}}},
        {"fine from the start with the right button", {}, 0.0f, 1.0f, 0.25, kRButton, {{200, kRButton, 0.30}}},
        {"fine pressed mid-drag takes over without a jump", {}, 0.0f, 1.0f, 0.25, kL,
         {{250, kL, 0.5}, {250, kFine, 0.5}, {200, kFine, 0.525}}},
        {"the move that brings the change still goes at the old rate", {}, 0.0f, 1.0f, 0.0, kL,
         {{200, kL, 0.5}, {190, kFine, 0.55}, {180, kFine, 0.555}}},
        {"fine released mid-drag", {}, 0.0f, 1.0f, 0.25, kFine, {{200, kFine, 0.30}, {200, kL, 0.30}, {100, kL, 0.80}}},
        {"the range's ends", {}, 0.0f, 1.0f, 0.5, kL, {{0, kL, 1.0}, {700, kL, 0.0}, {250, kL, 0.75}}},
        {"a normalised control stays inside 0..1 of a wider range", {}, -1.0f, 1.0f, 0.0, kL,
         {{250, kL, 0.5}, {450, kL, 0.0}}},
        {"the knob's rule: its own ends, and the right button is not fine", kKnobRule, -1.0f, 1.0f, 0.0, kL,
         {{250, kL, 0.5}, {450, kL, -1.0}, {350, kL | kRButton, -0.5}, {250, kL | kRButton, 0.5}}},
        {"the knob's fine factor", kKnobRule, 0.0f, 1.0f, 0.0, kFine, {{200, kFine, 0.125}}},
    };
    for (const DragCase& c : cases) {
        VerticalDrag drag;
        drag.begin(CPoint(40, 300), c.start, c.minimum, c.maximum, c.rule, c.pressButtons);
        // Clamping leaves the drag itself alone: from 0.5, y = 700 reads 0.0, yet y = 250 still
        // gives 0.5 + 50 / 200 = 0.75.
        for (const Step& step : c.steps)
            EXPECT_NEAR(drag.clamped(drag.valueAt(CPoint(40, step.y), step.buttons)), step.value, 1e-6)
                << c.name << " at y = " << step.y;
    }
}

TEST(VerticalDrag, FineNeedsADragButtonAndTheDistanceMayBeTheControlsOwn)
{
    VerticalDrag drag;
    drag.begin(CPoint(0, 0), 0.0, 0.0f, 1.0f, DragRule{}, kShift);
    EXPECT_FALSE(drag.drags(kShift));
    EXPECT_FALSE(drag.isFine(kShift));
    EXPECT_TRUE(drag.isFine(kLButton | kShift));
    EXPECT_TRUE(drag.isFine(kRButton));
    EXPECT_FALSE(drag.isFine(kLButton));
    // Up and to the right together, as the knob measures it.
    drag.begin(CPoint(10, 10), 0.0, 0.0f, 1.0f, kKnobRule, kLButton);
    EXPECT_EQ(drag.origin(), CPoint(10, 10));
    // 20 pixels across plus 20 up are 40, and 40 / 200 = 0.2.
    EXPECT_NEAR(drag.valueAtDistance((30 - 10) + (10 - -10), kLButton), 0.2, 1e-6);
}

TEST(Buttons, HasAnyOfTheBits)
{
    EXPECT_TRUE(has(kLButton | kShift, kShift));
    EXPECT_TRUE(has(kRButton, kLButton | kRButton));
    EXPECT_FALSE(has(kLButton, kShift | kRButton));
    EXPECT_FALSE(has(0, kLButton));
}

} // namespace
