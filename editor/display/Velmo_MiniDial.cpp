/*
 * Draws a label, a small knob and a value text for one parameter, and turns mouse presses, drags
 * and clicks into edits of that parameter. mouseDown opens an edit and picks one of three paths:
 * reset, toggle or drag. The first two close the edit themselves, while a drag leaves it open
 * until mouseUp. pressed_ marks that open edit, so a path that calls endEdit early must also clear
 * the flag. A drag value passes through snapped, the drag's clamp and stepped, in that order,
 * before it is written to the parameter.
 */
#include "editor/display/Velmo_MiniDial.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/FontDesc.h"
#include "velmo/drawing/PanelShapes.h"
#include "velmo/views/Frame.h"

#include "orvek/ParameterProperty.h"
#include "orvek/ParameterText.h"

#include <cmath>

namespace Velmo {

CView* Velmo_MiniDial::CInfo::create()
{
    control = new Velmo_MiniDial(*this);
    return control;
}

Velmo_MiniDial::Velmo_MiniDial(const CInfo& record)
    : CControl(record), style_(record.style), labelFontSize_(record.labelFontSize), dialRect_(record.dialRect),
      textColor_(record.textColor), snap_(record.snap != 0), snapCenter_(record.snapCenter),
      snapHalfWidth_(record.snapHalfWidth), stepped_(record.stepped != 0), stepCount_(record.stepCount),
      label_(record.labelText ? record.labelText : ""), hasLabel_(record.labelText != nullptr)
{
    // Moves the knob from row-relative to drawing coordinates. With size_ starting at 5, 4, a
    // dialOffset of 45, 0 and the default dialRect, the knob lands on 50, 4, 62, 16.
    dialRect_.offset(size_.left + record.dialOffset.x, size_.top + record.dialOffset.y);
    // stepped divides by this count, so it must be at least 1.
    if (stepCount_ < 1)
        stepCount_ = 1;
    setParameter(record.parameter);
}

// pressed_, drag_ and valueSubscription_ are not in the list and start fresh, so a copy made in
// mid-drag has no open edit to end.
Velmo_MiniDial::Velmo_MiniDial(const Velmo_MiniDial& other)
    : CControl(other), style_(other.style_), labelFontSize_(other.labelFontSize_), dialRect_(other.dialRect_),
      textColor_(other.textColor_), shownValue_(other.shownValue_), snap_(other.snap_), snapCenter_(other.snapCenter_),
      snapHalfWidth_(other.snapHalfWidth_), stepped_(other.stepped_),
      stepCount_(other.stepCount_), active_(other.active_), savedPlain_(other.savedPlain_),
      savedNormalized_(other.savedNormalized_), label_(other.label_), hasLabel_(other.hasLabel_)
{
    setParameter(other.parameter_);
}

Velmo_MiniDial::~Velmo_MiniDial() = default;

void Velmo_MiniDial::setParameter(Orvek::ParameterProperty* parameter)
{
    if (parameter_ == parameter)
        return;
    parameter_ = parameter;
    // This binds without an immediate callback, so the value is read separately below. With a null
    // parameter the last value_ stays in place.
    valueSubscription_.bind(parameter, this, false);
    if (parameter_)
        refreshFromParameter();
    setDirty(true);
}

void Velmo_MiniDial::refreshFromParameter()
{
    if (!parameter_)
        return;
    value_ = parameter_->getNormalized();
    shownValue_ = value_;
}

const char* Velmo_MiniDial::labelText() const
{
    if (hasLabel_)
        return label_.c_str();
    return parameter_ ? parameter_->shortName() : "";
}

void Velmo_MiniDial::draw(CDrawContext* context)
{
    storeDirty(false);
    if (!parameter_ || !context)
        return;
    context->setFont(standardFont(), labelFontSize_, CFontDesc::kRegular);
    context->setFontColor(textColor_);
    // The default style 0x5B contains the label, label-left, value and two-decimals bits but not
    // value-left, so the label stands at the left and the value at the right.
    if (style_ & kStyleLabel)
        context->drawString(labelText(), size_, true, (style_ & kStyleLabelLeft) ? kLeftText : kRightText);
    drawMiniDial(dialRect_, context, parameter_, active_);
    if (style_ & kStyleValue) {
        char text[kValueTextCapacity] = {};
        Orvek::ParameterProperty::getValueText(parameter_, text, sizeof text, true, true,
                                               (style_ & kStyleTwoDecimals) != 0);
        context->setFontColor(kColorPanel200);
        context->drawString(text, size_, true, (style_ & kStyleValueLeft) ? kLeftText : kRightText);
    }
}

bool Velmo_MiniDial::needsRedraw()
{
    return isDirty();
}

void Velmo_MiniDial::setDirty(bool dirty)
{
    setDirtyThroughParent(dirty);
}

void Velmo_MiniDial::setEnabled(bool enabled)
{
    active_ = enabled;
    if (enabled) {
        if (parameter_)
            parameterChanged(parameter_);
        refreshFromParameter();
    } else if (parameter_) {
        savedPlain_ = parameter_->value();
        savedNormalized_ = parameter_->getNormalized();
    }
}

void Velmo_MiniDial::beginEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->beginEdit(parameter_);
}

void Velmo_MiniDial::endEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->endEdit(parameter_);
}

void Velmo_MiniDial::parameterChanged(Orvek::ParameterProperty* parameter)
{
    // value_ is not re-read here; draw hands parameter_ itself to the drawing helpers, so marking
    // the dial dirty is enough to show the change.
    if (parameter && parameter == parameter_)
        setDirty(true);
    else
        CControl::parameterChanged(parameter);
}

void Velmo_MiniDial::resetToDefault()
{
    // This value stands only when no parameter is bound; otherwise the parameter's own default
    // replaces it below.
    value_ = defaultValue_;
    // Cleared because endEdit below closes the edit that mouseDown opened; if it stayed set,
    // mouseUp would end the edit a second time.
    pressed_ = false;
    if (parameter_) {
        value_ = parameter_->getDefaultNormalized();
        parameter_->setNormalizedFrom(this, static_cast<float>(value_));
        editToHost();
        refreshFromParameter();
    }
    endEdit();
    publishValueText();
    setDirty(true);
}

void Velmo_MiniDial::toggle()
{
    // parameter_ is used unchecked: mouseDown calls this only after testing it for null.
    parameter_->setValue(CControl::isOn(parameter_) ? 0.0f : 1.0f);
    editToHost();
    refreshFromParameter();
    endEdit();
    pressed_ = false;
}

int32_t Velmo_MiniDial::startDrag(const CPoint& where, int32_t buttons)
{
    dragLastPoint_ = CPoint(-1.0, -1.0);
    double start = parameter_ ? parameter_->getNormalized() : value_;
    // Inverse of snapped: the drag runs on a raw scale that has the snap zone cut into it, so the
    // start is pushed outward by the half width. With centre 0.5 and half width 0.1, a value of
    // 0.7 starts at raw 0.8, which snapped turns back into 0.7. Without this the dial would jump
    // at the first move. A value already at the centre starts in the middle of the zone.
    if (snap_ && std::fabs(start - snapCenter_) >= 0.00001)
        start += start >= snapCenter_ ? snapHalfWidth_ : -snapHalfWidth_;
    // 200 pixels for the range, ten times as many with shift or the right button.
    drag_.begin(where, start, minimum_, maximum_, DragRule{}, buttons);
    // Makes the mouseMoved call below see an unmoved pointer, so the press alone shows the value
    // text but does not change the value.
    if (drag_.drags(buttons))
        dragLastPoint_ = where;
    return mouseMoved(where, buttons);
}

int32_t Velmo_MiniDial::mouseDown(const CPoint& where, int32_t buttons)
{
    // An inactive dial still swallows the click, but opens no edit and leaves pressed_ unset.
    if (!active_)
        return kMouseHandled;
    // Both steps come before the branches, because reset and toggle each end the edit that is
    // opened here.
    pressed_ = true;
    beginEdit();
    // The whole button word is compared, so a further modifier makes the click miss the reset and
    // go on to the tests below.
    if (buttons == kResetClickControlLeft || buttons == kResetClickMiddle) {
        resetToDefault();
        return kMouseHandled;
    }
    if (has(buttons, kLButton) && parameter_ && parameter_->unitKind() == Orvek::kUnitSwitch) {
        toggle();
        return kMouseHandledNoFollow;
    }
    return startDrag(where, buttons);
}

double Velmo_MiniDial::snapped(double v) const noexcept
{
    if (!snap_)
        return v;
    // The whole zone maps to the centre and values outside move inward by the half width, so there
    // is no jump at the edges. With 0.5 and 0.1, raw 0.4 to 0.6 gives 0.5 and raw 0.65 gives 0.55.
    if (v >= snapCenter_ - snapHalfWidth_ && v <= snapCenter_ + snapHalfWidth_)
        return snapCenter_;
    return v < snapCenter_ ? v + snapHalfWidth_ : v - snapHalfWidth_;
}

double Velmo_MiniDial::stepped(double v) const noexcept
{
    // Rounds to the nearest step. With 5 steps, 0.47 becomes floor(2.85) / 5 = 0.4; since both 0
    // and 1 can be reached, 5 steps mean six positions.
    return std::floor(v * stepCount_ + 0.5) / stepCount_;
}

void Velmo_MiniDial::setFromDrag(double v)
{
    if (stepped_)
        v = stepped(v);
    // Moves within the same step or inside the snap zone end here, so the host gets no repeated
    // edits.
    if (v == value_)
        return;
    value_ = v;
    shownValue_ = v;
    if (parameter_) {
        parameter_->setNormalizedFrom(this, static_cast<float>(v));
        editToHost();
    }
}

int32_t Velmo_MiniDial::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (!active_)
        return kMouseHandled;
    // With no drag running, or no movement since the last point, this only shows the value text,
    // and only while the pointer is over the dial.
    if (!drag_.drags(buttons) || !pressed_ || where == dragLastPoint_) {
        if (!hitTest(where, buttons))
            return kMouseNotHandled;
        publishValueText();
        return kMouseHandled;
    }
    dragLastPoint_ = where;
    const double v = drag_.clamped(snapped(drag_.valueAt(where, buttons)));
    setFromDrag(v);
    // The value was written as a float, so value_ is read back; the next comparison in setFromDrag
    // is then against what the parameter holds.
    refreshFromParameter();
    publishValueText();
    setDirty(true);
    return kMouseHandled;
}

int32_t Velmo_MiniDial::mouseUp(const CPoint& /*where*/, int32_t /*buttons*/)
{
    // Only a press whose edit is still open ends one: a reset click or a switch ended its
    // own, and a dial switched inactive mid-drag still ends the drag's.
    if (pressed_)
        endEdit();
    pressed_ = false;
    return kMouseHandled;
}

bool Velmo_MiniDial::isKindOf(const char* name) const
{
    return classNameIs(name, "Velmo_MiniDial") || CControl::isKindOf(name);
}

CView* Velmo_MiniDial::clone() const
{
    return new Velmo_MiniDial(*this);
}

const char* Velmo_MiniDial::className() const
{
    return "Velmo_MiniDial";
}

} // namespace Velmo
