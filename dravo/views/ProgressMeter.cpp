/*
 * Turns the reported download progress into a set of turning arcs. follow() stores the target and
 * keeps the spin clock alive, stepAnimation() moves the drawn values, and draw() reads just those,
 * so the rings of one frame agree with each other.
 */
#include "dravo/views/ProgressMeter.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"

#include <cmath>

namespace Dravo {
namespace {

// Applied per pass, not per unit of time: from 0 towards 1 the meter shows 0.1, 0.19, 0.271 and so
// on.
constexpr float kEasing = 0.1f;
constexpr double kRingStep = 2.0;    // each ring lies this much further inside
constexpr float kRingStagger = 15.0f; // degrees between the starts of neighbouring rings
constexpr double kLineWidth = 1.5;

} // namespace

CProgressMeter::CProgressMeter(const Velmo::CRect& size, CUpdateNotification* notification)
    : CView(size), notification_(notification)
{
    spin_.setDuration(kSpinMs);
}

CProgressMeter::~CProgressMeter() = default;

void CProgressMeter::follow(float target)
{
    target_ = target;
    setDirty(true);
    if (spin_.finished())
        spin_.start();
}

void CProgressMeter::stepAnimation()
{
    shown_ += (target_ - shown_) * kEasing;
    spinShown_ = spin_.progress();
    if (spin_.finished())
        spin_.start();
    setDirty(true);
}

void CProgressMeter::draw(Velmo::CDrawContext* context)
{
    const float wobble = std::sin(shown_ * 6.28f);
    const float base = ((wobble * 0.5f + 0.5f) + spinShown_) * 360.0f;
    Velmo::CRect r = size_;
    context->setLineWidth(kLineWidth);
    for (int i = 0; i < kRings; ++i) {
        r.left += kRingStep;
        r.top += kRingStep;
        r.right -= kRingStep;
        r.bottom -= kRingStep;
        // Ring i makes i + 1 extra turns while progress goes from 0 to 1, so the rings fan out;
        // fmod keeps the angle under 360.
        const float start =
            std::fmod(kRingStagger * static_cast<float>(i) + base + 360.0f * static_cast<float>(i + 1) * shown_, 360.0f);
        Velmo::CColor color;
        Velmo::mixColors(color, Velmo::kColorRed, Velmo::kColorYellow,
                         static_cast<float>(i) / static_cast<float>(kRings - 1));
        context->setFrameColor(color);
        // The added degree leaves a sliver visible at zero progress; half-way the sweep is 181.
        context->drawArc(r, start, shown_ * 360.0f + 1.0f, Velmo::kDrawStroked);
    }
}

int32_t CProgressMeter::mouseMoved(const Velmo::CPoint& /*where*/, int32_t /*buttons*/)
{
    setDirty(true);
    return Velmo::kMouseHandled;
}

} // namespace Dravo
