/*
 * Animates and draws the update icon and passes its clicks on to the notification. stepAnimation()
 * samples two looping clocks into pulseShown_ and breatheShown_, from which draw() takes the
 * opacity and the outline's size. The mouse handlers switch hovered_, which changes how both are
 * used.
 */
#include "dravo/views/UpdateInfoIcon.h"

#include "dravo/views/UpdateNotification.h"

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/input/Buttons.h"

#include <cmath>

namespace Dravo {
namespace {

constexpr double kInset = 2.0;
constexpr double kBreatheDepth = 0.05; // of the width and height, at the deepest breath
constexpr float kCornerRadius = 3.0f;
constexpr double kFontSize = 10.0;
constexpr uint8_t kHoverFillAlpha = 60;

// 0 to 1 and back once per period. The period is 3.14 × 2, not quite 2π, as the pulse
// has always been drawn.
float wave(float fraction) noexcept
{
    return std::sin(fraction * 3.14f * 2.0f) * 0.5f + 0.5f;
}

} // namespace

CUpdateInfoIcon::CUpdateInfoIcon(const Velmo::CRect& size, CUpdateNotification* notification)
    : CView(size), notification_(notification)
{
    pulse_.setDuration(kPulseMs);
    pulse_.start();
    breathe_.setDuration(kBreatheMs);
}

CUpdateInfoIcon::~CUpdateInfoIcon() = default;

// At pulse 0 the wave stands at 0.5, which gives 0.6, or 0.8 hovered. At 0.75 it is near its
// lowest, giving about 0.2, or 0.6 hovered.
float CUpdateInfoIcon::pulseAlpha(float pulse, bool hovered) noexcept
{
    const float alpha = wave(pulse) * 0.8f + 0.2f;
    return hovered ? 0.5f + alpha * 0.5f : alpha;
}

void CUpdateInfoIcon::stepAnimation()
{
    // Sampled before the restarts below, so the pass on which a clock runs out still shows its end
    // value.
    pulseShown_ = pulse_.progress();
    // Hovered, the outline holds still and its breath waits.
    if (!hovered_)
        breatheShown_ = breathe_.progress();
    if (pulse_.finished())
        pulse_.start();
    // Runs under the mouse too: only breatheShown_ is held, and after the mouse leaves the outline
    // takes up the clock's current phase.
    if (breathe_.finished())
        breathe_.start();
    setDirty(true);
}

void CUpdateInfoIcon::draw(Velmo::CDrawContext* context)
{
    Velmo::CRect r = size_;
    r.left += kInset;
    r.top += kInset;
    r.right -= kInset;
    r.bottom -= kInset;
    const float alpha = pulseAlpha(pulseShown_, hovered_);
    int32_t style = Velmo::kDrawStroked;
    if (hovered_) {
        context->setFillColor(Velmo::CColor{Velmo::kColorRed.red, Velmo::kColorRed.green, Velmo::kColorRed.blue,
                                            kHoverFillAlpha});
        style = Velmo::kDrawFilledAndStroked;
    } else {
        const double k = wave(breatheShown_);
        // Both shifts are taken before any edge moves. A 100 × 40 icon is 96 × 36 after the inset,
        // so at k = 1 each side moves in by 4.8 and 1.8.
        const double dx = r.width() * kBreatheDepth * k;
        const double dy = r.height() * kBreatheDepth * k;
        r.left += dx;
        r.right -= dx;
        r.top += dy;
        r.bottom -= dy;
    }
    VelmoCanvas* canvas = context->getCanvas();
    if (canvas)
        canvas->masterAlpha(alpha);
    context->setFrameColor(Velmo::kColorRed);
    context->setLineWidth(2.0);
    context->drawRoundRect(r, kCornerRadius, style);
    context->setBlendMode(Velmo::kBlendAdditive);
    context->setFont(Velmo::standardFont(), kFontSize, Velmo::CFontDesc::kBold);
    context->setFontColor(Velmo::kColorRed);
    context->drawMultiLineString(kText, r, true, Velmo::kCenterText);
    context->setBlendMode(Velmo::kBlendNormal);
    // Put back to full, or whatever is drawn next on this canvas would be dimmed as well.
    if (canvas)
        canvas->masterAlpha(1.0);
}

int32_t CUpdateInfoIcon::mouseDown(const Velmo::CPoint& /*where*/, int32_t /*buttons*/)
{
    // Without a notification the click does nothing but still counts as handled.
    if (notification_)
        notification_->openOffer();
    return Velmo::kMouseHandledNoFollow;
}

int32_t CUpdateInfoIcon::mouseMoved(const Velmo::CPoint& /*where*/, int32_t /*buttons*/)
{
    hovered_ = true;
    setDirty(true);
    return Velmo::kMouseHandled;
}

int32_t CUpdateInfoIcon::mouseExited(const Velmo::CPoint& /*where*/, int32_t /*buttons*/)
{
    hovered_ = false;
    setDirty(true);
    return Velmo::kMouseHandled;
}

} // namespace Dravo
