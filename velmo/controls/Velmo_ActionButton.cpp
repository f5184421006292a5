/*
 * Turns presses into an on or off state, passes it to the parameter, host and listener, and draws
 * it from a two-state image. A press opens an edit and the release closes it, so changes made in
 * between belong to one gesture. State also arrives through setValue and parameterChanged; these
 * mark the view dirty, and draw moves onOpacity_ towards state_, staying dirty until the fade is
 * done.
 */
#include "velmo/controls/Velmo_ActionButton.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/ColorRoutines.h"
#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"
#include "velmo/views/TickCount.h"

#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <cmath>

namespace Velmo {
namespace {

constexpr float kFadePeriods = 6.0f; // 360 ms
constexpr float kMomentaryStartOpacity = 128.0f;

} // namespace

CView* Velmo_ActionButton::CInfo::create()
{
    control = new Velmo_ActionButton(*this);
    return control;
}

Velmo_ActionButton::Velmo_ActionButton(const CInfo& record)
    : CControl(record), mode_(record.mode), fade_(record.fade), fadeSpeed_(record.fadeSpeed),
      stateHeight_(record.stateHeight), fadeClock_(tickCount())
{
    parameter_ = record.parameter;
    valueSubscription_.bind(parameter_, this, true);
    // Set after the bind, so a state delivered there shows at full strength at once instead of
    // fading in.
    onOpacity_ = state_ ? 255.0f : 0.0f;
    setBackground(record.image);
    computeButtonRect();
}

Velmo_ActionButton::Velmo_ActionButton(const Velmo_ActionButton& other)
    : CControl(other), buttonRect_(other.buttonRect_), state_(other.state_), mode_(other.mode_), fade_(other.fade_),
      fadeSpeed_(other.fadeSpeed_), stateHeight_(other.stateHeight_), onOpacity_(other.onOpacity_),
      fadeClock_(other.fadeClock_), imageOffset_(other.imageOffset_)
{
}

Velmo_ActionButton::~Velmo_ActionButton() = default;

void Velmo_ActionButton::computeButtonRect()
{
    buttonRect_ = size_;
    if (CBitmap* image = getBackground()) {
        buttonRect_.right = buttonRect_.left + image->getWidth();
        // A zero height is derived once and then kept: an image 41 high gives 20.
        if (stateHeight_ == 0)
            stateHeight_ = static_cast<int32_t>(image->getHeight() * 0.5);
        buttonRect_.bottom = buttonRect_.top + stateHeight_;
    }
}

void Velmo_ActionButton::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
    computeButtonRect();
}

void Velmo_ActionButton::setImageOffset(const CPoint& offset)
{
    imageOffset_ = offset;
}

void Velmo_ActionButton::beginEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->beginEdit(parameter_);
}

void Velmo_ActionButton::endEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->endEdit(parameter_);
}

int32_t Velmo_ActionButton::mouseDown(const CPoint& where, int32_t buttons)
{
    if (!buttonRect_.pointInside(where) || (buttons & (kLButton | kRButton)) == 0)
        return kMouseHandled;
    beginEdit();
    editing_ = true;
    if (mode_ == kMomentary) {
        state_ = true;
        // Starting at about half strength makes a short press visible at once; the fade covers the
        // rest.
        onOpacity_ = kMomentaryStartOpacity;
    } else if (mode_ == kToggle) {
        state_ = !state_;
    }
    fadeClock_ = tickCount();
    // Fixed before the parameter is set, since parameterChanged can write state_ meanwhile. In
    // other modes the unchanged state is sent.
    const float plain = state_ ? 1.0f : 0.0f;
    if (parameter_) {
        // The host hears the new value, once.
        parameter_->setValue(plain);
        editToHostOf(parameter_);
    }
    setValue(plain);
    if (listener_)
        listener_->valueChanged(this);
    publishValueText();
    setDirty(true);
    return kMouseHandled;
}

int32_t Velmo_ActionButton::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    // The zero goes out before endEdit below, so the press and release of a momentary button reach
    // the host inside one edit.
    if (mode_ == kMomentary && state_) {
        state_ = false;
        fadeClock_ = tickCount();
        if (parameter_)
            parameter_->setValue(0.0f);
        setValue(0.0f);
        if (listener_)
            listener_->valueChanged(this);
        if (parameter_)
            editToHostOf(parameter_);
        publishValueText();
    }
    // Only a press that began an edit ends one.
    if (editing_)
        endEdit();
    editing_ = false;
    setDirty(true);
    return kMouseHandled;
}

int32_t Velmo_ActionButton::mouseMoved(const CPoint& /*where*/, int32_t /*buttons*/)
{
    publishValueText();
    return kMouseHandled;
}

// Exactly 0.5 counts as off. Neither parameter nor listener is told here; the mouse handlers do
// that themselves.
void Velmo_ActionButton::setValue(float value)
{
    value_ = value;
    state_ = value > 0.5f;
    fadeClock_ = tickCount();
    setDirty(true);
}

void Velmo_ActionButton::setParameter(Orvek::ParameterProperty* parameter)
{
    valueSubscription_.reset();
    parameter_ = parameter;
    valueSubscription_.bind(parameter, this, true);
}

void Velmo_ActionButton::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter || parameter != parameter_) {
        CControl::parameterChanged(parameter);
        return;
    }
    state_ = CControl::isOn(parameter);
    setDirty(true);
}

// The caller must have checked that an image exists. The on picture lies stateHeight_ rows below
// the off one, so a height of 20 shifts the source by 20.
void Velmo_ActionButton::drawState(CDrawContext* context, bool on, unsigned opacity)
{
    CBitmap* image = getBackground();
    const CPoint offset(imageOffset_.x, imageOffset_.y + (on ? stateHeight_ : 0));
    if (opacity >= 255)
        image->draw(context, buttonRect_, offset);
    else
        image->drawAlphaBlend(context, buttonRect_, offset, static_cast<unsigned char>(opacity));
}

void Velmo_ActionButton::draw(CDrawContext* context)
{
    if (!getBackground()) {
        setDirty(false);
        return;
    }
    if (!fade_) {
        drawState(context, state_, 255);
        setDirty(false);
        return;
    }
    const float e = elapsedFraction(&fadeClock_, kFadePeriods);
    // At speed 3 an e of 0.1 moves the opacity by 76.5, so four such passes take it from 0 to 255.
    // The clamp stops it at the ends, which lets the comparison with target below come out equal.
    const float change = e * 255.0f * fadeSpeed_;
    onOpacity_ = std::clamp(onOpacity_ + (state_ ? change : -change), 0.0f, 255.0f);
    // The opaque off picture goes first, as the base that the on picture is blended over.
    drawState(context, false, 255);
    if (state_ || onOpacity_ > 0.0f)
        drawState(context, true, std::min(255u, static_cast<unsigned>(std::floor(onOpacity_ + 0.01f))));
    const float target = state_ ? 255.0f : 0.0f;
    setDirty(onOpacity_ != target);
}

bool Velmo_ActionButton::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_ActionButton") || CControl::isKindOf(name);
}

CView* Velmo_ActionButton::clone() const
{
    return new Velmo_ActionButton(*this);
}

const char* Velmo_ActionButton::className() const
{
    return "Velmo_ActionButton";
}

} // namespace Velmo
