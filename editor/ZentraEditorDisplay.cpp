/*
 * Builds the display area from a record of its rectangle, visibility parameter and plot
 * parameters, hands it to the frame and connects it to the effect's feed last. If creating or
 * adding it fails, display_ stays as it was and no feed is attached.
 */
#include "editor/ZentraEditor.h"

#include "editor/display/MultiDisplay.h"

#include "effect/CZentra.h"

#include "velmo/views/Frame.h"

#include "effect/ParameterTable.h"

#include <iterator>
#include <new>

namespace {

using P = ZentraParameter::Index;

// The plot's parameters, in the order the display area's record takes them.
constexpr P kDisplayParameters[] = {
    P::kLowPassFreq,   P::kHighPassFreq, P::kLowPassSlope,   P::kHighPassSlope, P::kLowPassQ,
    P::kHighPassQ,     P::kLowPassQWidth, P::kHighPassQWidth, P::kFilterMode,    P::kLpStrength,
    P::kHpStrength,    P::kLpStrengthLfo, P::kHpStrengthLfo,
};
// The table fills 13 of the record's 14 slots and the last stays null; a fifteenth entry would be
// written past the array.
static_assert(std::size(kDisplayParameters) < Velmo::CMultiDisplay::kParameterCount + 1);

} // namespace

void CZentraEditor::buildDisplay(Velmo::CFrame* frame)
{
    if (!frame)
        return;
    Velmo::CMultiDisplay::CInfo record;
    record.viewRect = Velmo::CRect(19, 53, 19 + 496, 53 + 156);
    record.frame = frame;
    record.visibilityParameter = &infoPage_;
    for (size_t i = 0; i < std::size(kDisplayParameters); ++i)
        record.parameters[i] = getParameter(kDisplayParameters[i]);
    Velmo::Retained<Velmo::CMultiDisplay> display;
    try {
        display = Velmo::makeRetained<Velmo::CMultiDisplay>(record, effect_);
    } catch (const std::bad_alloc&) {
        // Without memory for the display area the editor keeps none and adds none.
        return;
    }
    Velmo::CMultiDisplay* shown = display.get();
    if (!frame->addView(shown))
        return;
    // Until the frame has accepted the view, the local holder owns it and frees it on the early
    // return.
    display.detach();
    display_ = shown;
    if (effect_)
        shown->setFeed(&effect_->displayFeed());
}
