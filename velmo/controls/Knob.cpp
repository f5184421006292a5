/*
 * Turns a value into an angle on an arc and back, and lets mouse, wheel and arrow keys edit it.
 * The arc's start, sweep and value range are boiled down by recomputeArc into a slope and an
 * offset that both directions of the conversion share, so it has to run after a change to the arc.
 * A drag keeps its state in drag_ from mouseDown on; its edit is opened there and closed in
 * mouseUp, while wheel and key steps open and close their own.
 */
#include "velmo/controls/Knob.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>

namespace Velmo {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr double kTwoPiDouble = 6.283185307179586;
constexpr float kPixelRange = 200.0f;

// Into [0, 2π].
float wrapAngle(float angle) noexcept
{
    // Corrects by one turn at most, so the input must lie within a turn of the range.
    if (angle < 0.0f)
        angle += kTwoPi;
    else if (angle > kTwoPiDouble)
        angle -= kTwoPi;
    return angle;
}

} // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
             const CPoint& backgroundOffset)
    : CControl(size, listener, tag, background), backgroundOffset_(backgroundOffset),
      radius_(static_cast<float>(size.width() * 0.5))
{
    recomputeArc();
    setHandleImage(handle);
}

CKnob::CKnob(const Velmo_ObjectConstructorInfoBase& record, CBitmap* background, const CPoint& backgroundOffset)
    : CControl(record), backgroundOffset_(backgroundOffset), radius_(static_cast<float>(record.viewRect.width() * 0.5))
{
    setBackground(background);
    recomputeArc();
}

CKnob::CKnob(const CKnob& other)
    : CControl(other), backgroundOffset_(other.backgroundOffset_), handleColor_(other.handleColor_),
      shadowColor_(other.shadowColor_), handleImage_(other.handleImage_), handleInset_(other.handleInset_),
      arcStart_(other.arcStart_), arcSweep_(other.arcSweep_), halfDeadZone_(other.halfDeadZone_),
      valuePerRadian_(other.valuePerRadian_), valueOffset_(other.valueOffset_), radius_(other.radius_),
      fineFactor_(other.fineFactor_)
{
}

// Here, where the handle image's class is known.
CKnob::~CKnob() = default;

// Sets up value = valueOffset_ + valuePerRadian_ × angle. With the default arc and a range of 0 to
// 1 the slope is about −0.212 and the offset about 0.833, so 0.5 falls at π/2, the top. The sweep
// is a divisor and must not be 0. The half dead zone is half of the gap the arc leaves open, here
// π/4.
void CKnob::recomputeArc()
{
    valuePerRadian_ = (maximum_ - minimum_) / arcSweep_;
    valueOffset_ = minimum_ - valuePerRadian_ * arcStart_;
    halfDeadZone_ = (kTwoPi - std::fabs(arcSweep_)) / 2.0f;
}

void CKnob::setArcStart(float radians)
{
    arcStart_ = radians;
    recomputeArc();
    setDirty(true);
}

float CKnob::getArcStart() const
{
    return arcStart_;
}

void CKnob::setArcSweep(float radians)
{
    arcSweep_ = radians;
    recomputeArc();
    setDirty(true);
}

float CKnob::getArcSweep() const
{
    return arcSweep_;
}

// Solves the line from recomputeArc for the angle. The sine is subtracted because screen y grows
// downwards. With radius 20, inset 3 and the default arc over 0 to 1, value 0.5 lands at about
// (20.5, 3.5).
CPoint CKnob::handlePointFor(double value) const
{
    const auto angle = static_cast<float>((value - valueOffset_) / valuePerRadian_);
    const double reach = radius_ - handleInset_;
    return CPoint((radius_ + 0.5) + std::cos(angle) * reach, (radius_ + 0.5) - std::sin(angle) * reach);
}

void CKnob::handlePointForValue(CPoint& out) const
{
    out = handlePointFor(value_);
}

float CKnob::valueForPoint(const CPoint& point) const
{
    // atan2 answers from −π to π; a negative angle gets a full turn added, so a runs from 0 to 2π.
    float a = static_cast<float>(std::atan2(radius_ - point.y, point.x - radius_));
    if (a < 0.0f)
        a += kTwoPi;
    const float d = a - arcStart_;
    if (arcSweep_ < 0.0f) {
        // Counted from the maximum end.
        float e = d - arcSweep_;
        // In degrees, for the default arc over 0 to 1, e is the pointer's angle plus 45. A pointer
        // at 250 gives 295, past the sweep of 270, and answers the minimum; at 290 it gives 335,
        // past 270 + 45, and answers the maximum. The larger limit has to be tested first, since
        // whatever passes it passes the smaller one too.
        const float wrapped = wrapAngle(e);
        if (wrapped > halfDeadZone_ - arcSweep_)
            return maximum_;
        if (wrapped > -arcSweep_)
            return minimum_;
        // The tests above used a wrapped copy, so e may still be a turn off. A pointer at 330
        // degrees gives 375, which becomes 15, and the value is 1 − 15/270, about 0.94.
        if (e > halfDeadZone_ - arcSweep_)
            e -= kTwoPi;
        else if (e < -halfDeadZone_)
            e += kTwoPi;
        return e * valuePerRadian_ + maximum_;
    }
    // A positive sweep is counted from the minimum end, so the two halves of the dead zone answer
    // the other way round: the one next to the sweep's end is the maximum.
    float e = d;
    const float wrapped = wrapAngle(e);
    if (wrapped > arcSweep_ + halfDeadZone_)
        return minimum_;
    if (wrapped > arcSweep_)
        return maximum_;
    if (e > arcSweep_ + halfDeadZone_)
        e -= kTwoPi;
    else if (e < -halfDeadZone_)
        e += kTwoPi;
    return e * valuePerRadian_ + minimum_;
}

int32_t CKnob::getHandleInset() const
{
    return handleInset_;
}

void CKnob::setHandleInset(int32_t inset)
{
    handleInset_ = inset;
}

CColor CKnob::getShadowColor() const
{
    return shadowColor_;
}

void CKnob::setShadowColor(const CColor& color)
{
    shadowColor_ = color;
    setDirty(true);
}

CColor CKnob::getHandleColor() const
{
    return handleColor_;
}

void CKnob::setHandleColor(const CColor& color)
{
    handleColor_ = color;
    setDirty(true);
}

CBitmap* CKnob::getHandleImage() const
{
    return handleImage_.get();
}

void CKnob::setHandleImage(CBitmap* image)
{
    handleImage_ = Retained<CBitmap>::share(image);
    // Half the width rounded, plus 2, keeps an image centred on the handle point 2 pixels or so
    // inside the radius: width 20 gives 12. This replaces an inset set earlier; a null image
    // leaves the inset alone.
    if (image)
        handleInset_ = static_cast<int32_t>(image->getWidth() * 0.5 + 2.5);
}

void CKnob::setFineFactor(float factor)
{
    fineFactor_ = factor;
}

float CKnob::getFineFactor() const
{
    return fineFactor_;
}

void CKnob::drawBackground(CDrawContext* context, const CPoint& offset)
{
    CBitmap* background = getBackground();
    if (!background)
        return;
    if (isTransparent())
        background->drawTransparent(context, size_, offset);
    else
        background->draw(context, size_, offset);
}

void CKnob::draw(CDrawContext* context)
{
    drawBackground(context, backgroundOffset_);
    paintHandle(context);
    setDirty(false);
}

void CKnob::paintHandle(CDrawContext* context)
{
    // The point is relative to the view, so size_.left and size_.top are added before drawing.
    const CPoint p = handlePointFor(value_);
    if (handleImage_) {
        const double w = handleImage_->getWidth();
        const double h = handleImage_->getHeight();
        const double cx = size_.left + p.x;
        const double cy = size_.top + p.y;
        handleImage_->drawTransparent(context, CRect(cx - w * 0.5, cy - h * 0.5, cx + w * 0.5, cy + h * 0.5));
        return;
    }
    const double cx = size_.left + size_.width() * 0.5;
    const double cy = size_.top + size_.height() * 0.5;
    // The shadow line goes first, one pixel to the left, so that the handle line, one pixel up,
    // lies over it.
    context->setFrameColor(shadowColor_);
    context->moveTo(CPoint(size_.left + p.x - 1.0, size_.top + p.y));
    context->lineTo(CPoint(cx - 1.0, cy));
    context->setFrameColor(handleColor_);
    context->moveTo(CPoint(size_.left + p.x, size_.top + p.y - 1.0));
    context->lineTo(CPoint(cx, cy - 1.0));
}

int32_t CKnob::mouseDown(const CPoint& where, int32_t buttons)
{
    // A reset click brackets its own edit.
    if (resetToDefaultOnClick(buttons))
        return kMouseHandledNoFollow;
    beginEdit();
    drag_ = DragState();
    // Differs from a click inside the view, so the mouseMoved call at the end does not take the
    // press for a repeated point.
    drag_.last = CPoint(-1.0, -1.0);
    drag_.entryValue = drawnValue_;
    if (has(buttons, kAlt) && has(buttons, kLButton)) {
        drag_.straight = true;
        const DragRule rule{.dragButtons = kLButton, .fineButtons = kShift, .pixels = kPixelRange,
                            .fineFactor = fineFactor_, .withinUnit = false};
        drag_.line.begin(where, static_cast<float>(value_), minimum_, maximum_, rule, buttons);
        // Makes that mouseMoved call return early: a straight drag changes nothing until the mouse
        // moves.
        drag_.last = where;
    } else {
        // The press itself is the reference, so the first mouseMoved finds no jump and the knob
        // goes straight to the clicked angle.
        drag_.entryValue = valueForPoint(CPoint(where.x - size_.left, where.y - size_.top));
    }
    return mouseMoved(where, buttons);
}

int32_t CKnob::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (!has(buttons, kLButton))
        return kMouseHandled;
    if (where == drag_.last)
        return kMouseHandled;
    drag_.last = where;
    if (drag_.straight) {
        // Up and to the right both turn it up.
        const double distance = (where.x - drag_.line.origin().x) + (drag_.line.origin().y - where.y);
        value_ = drag_.line.clamped(drag_.line.valueAtDistance(distance, buttons));
    } else {
        const float v = valueForPoint(CPoint(where.x - size_.left, where.y - size_.top));
        const float half = (maximum_ - minimum_) / 2.0f;
        // A jump of more than half the range means the pointer crossed the dead zone. Over 0 to 1,
        // going from 0.9 to 0.1 pins the value at the maximum. entryValue stays at 0.9, so 0.3 is
        // still pinned, while 0.45 is followed again.
        if (drag_.entryValue - v > half) {
            value_ = maximum_;
        } else if (v - drag_.entryValue > half) {
            value_ = minimum_;
        } else {
            value_ = v;
            drag_.entryValue = v;
        }
    }
    if (static_cast<float>(value_) != drawnValue_ && listener_)
        listener_->valueChanged(this);
    if (needsRedraw())
        setDirty(true);
    return kMouseHandled;
}

int32_t CKnob::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    endEdit();
    return kMouseHandled;
}

bool CKnob::mouseWheel(const CPoint& /*where*/, float distance, int32_t buttons)
{
    if (!getMouseEnabled())
        return false;
    value_ += has(buttons, kShift) ? distance * wheelIncrement_ * 0.1f : distance * wheelIncrement_;
    bounceValue();
    // The listener is told inside an edit of its own, and just when the new value calls for a
    // redraw.
    if (needsRedraw() && listener_) {
        beginEdit();
        listener_->valueChanged(this);
        endEdit();
    }
    setDirty(true);
    return true;
}

int32_t CKnob::keyDown(const KeyRecord& key)
{
    CFrame* frame = getFrame();
    // Keys a knob does not take go on to the host.
    if (!frame || frame->getFocusView() != this || !getEnabled())
        return -1;
    float step = 0.0f;
    switch (key.virtualKey) {
    case kKeyLeft:
    case kKeyDown: step = -1.0f; break;
    case kKeyUp:
    case kKeyRight: step = 1.0f; break;
    default: return -1;
    }
    if (key.modifier & kModifierShift)
        step *= 0.1f;
    stepValue(step * wheelIncrement_);
    return 1;
}

void CKnob::stepValue(float delta)
{
    const double before = value_;
    value_ += delta;
    bounceValue();
    // Compared after bounceValue, so a step that ends on the old value opens no edit.
    if (value_ == before)
        return;
    beginEdit();
    // The bound parameter is written before the host and the listener are told, so both can
    // already read the new value from it.
    if (parameter_)
        parameter_->setNormalizedValue(static_cast<float>(value_));
    editToHost();
    if (listener_)
        listener_->valueChanged(this);
    endEdit();
    // So that the new value shows.
    setDirty(true);
}

bool CKnob::isKindOf(const char* name) const
{
    return classNameIs(name, "CKnob") || CControl::isKindOf(name);
}

// A subclass needs its own override, or its clone would be a plain CKnob.
CView* CKnob::clone() const
{
    return new CKnob(*this);
}

const char* CKnob::className() const
{
    return "CKnob";
}

} // namespace Velmo
