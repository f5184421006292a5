/*
 * Holds a control's value with its range and default, and carries edits to the listener and,
 * through the frame, to the host. An edit is a bracket: beginEdit, then a changed value sent by
 * editToHost, then endEdit; the frame's part needs both a frame and a parameter. Redrawing is
 * decided by comparing the value with the one last drawn, which setDirty also uses as its mark.
 * Separate parameters can switch visibility and enabling through parameterChanged.
 */
#include "velmo/views/Control.h"

#include "velmo/input/Buttons.h"
#include "velmo/views/Frame.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include "core/CString.h"
#include "orvek/ParameterProperty.h"
#include "orvek/ParameterText.h"

namespace Velmo {

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener_(listener), tag_(tag)
{
    setMouseEnabled(true);
    setTransparent(false);
    setBackground(background);
    setDirty(true);
}

CControl::CControl(const Velmo_ObjectConstructorInfoBase& record)
    : CView(record.viewRect), tag_(record.tag), drawnValue_(1.0f), extraParameter_(record.extraParameter),
      visibilityParameter_(record.visibilityParameter), enableParameter_(record.enableParameter)
{
}

// The parameters and their subscriptions are not taken over from the other control, nor is its
// last point.
CControl::CControl(const CControl& other)
    : CView(other), Orvek::ParameterChangeListener(other), listener_(other.listener_), tag_(other.tag_),
      drawnValue_(other.drawnValue_), defaultValue_(other.defaultValue_), value_(other.value_),
      minimum_(other.minimum_), maximum_(other.maximum_), wheelIncrement_(other.wheelIncrement_)
{
}

CControl::~CControl() = default;

bool CControl::needsRedraw()
{
    return static_cast<double>(drawnValue_) != value_ || isDirty();
}

void CControl::setDirty(bool dirty)
{
    CView::setDirty(dirty);
    if (dirty)
        drawnValue_ = value_ == -1.0 ? 0.0f : -1.0f;
    else
        drawnValue_ = static_cast<float>(value_);
}

int32_t CControl::mouseMoved(const CPoint& where, int32_t buttons)
{
    if (!hitTest(where, buttons))
        return 0;
    publishValueText();
    return kMouseHandled;
}

int32_t CControl::mouseEntered(const CPoint& /*where*/, int32_t buttons)
{
    // With a button held, the text on show is left alone, here and on leaving, so a drag that
    // crosses other controls does not replace it.
    if (buttons == 0)
        publishValueText();
    return kMouseHandled;
}

int32_t CControl::mouseExited(const CPoint& /*where*/, int32_t buttons)
{
    if (buttons == 0) {
        if (CFrame* frame = getFrame())
            frame->setValueText("");
    }
    return kMouseHandled;
}

bool CControl::isKindOf(const char* name) const
{
    return classNameIs(name, "CControl") || CView::isKindOf(name);
}

void CControl::controlSpare() {}

void CControl::setValue(float value)
{
    // Stored as given, even outside the range; bounceValue is the step that limits it.
    value_ = value;
}

float CControl::getValue()
{
    return static_cast<float>(value_);
}

void CControl::setMin(float minimum)
{
    minimum_ = minimum;
}

float CControl::getMin()
{
    return minimum_;
}

void CControl::setMax(float maximum)
{
    maximum_ = maximum;
}

float CControl::getMax()
{
    return maximum_;
}

void CControl::setDrawnValue(float value)
{
    drawnValue_ = value;
}

float CControl::getDrawnValue()
{
    return drawnValue_;
}

void CControl::setDefaultValue(float value)
{
    defaultValue_ = value;
}

float CControl::getDefaultValue()
{
    // A bound parameter's own default takes precedence over the one set here.
    return parameter_ ? parameter_->getDefaultNormalized() : defaultValue_;
}

// Limits the value to the range: with 0 to 1, 1.3 becomes 1 and -0.2 becomes 0.
void CControl::bounceValue()
{
    if (value_ > maximum_)
        value_ = maximum_;
    else if (value_ < minimum_)
        value_ = minimum_;
}

bool CControl::resetToDefaultOnClick(int32_t buttons)
{
    if (buttons != kResetClickMiddle && buttons != kResetClickControlLeft)
        return false;
    // The parameter gets the new value before the host is told, because editToHost passes only the
    // parameter. The listener hears of it while the edit is still open.
    beginEdit();
    value_ = getDefaultValue();
    if (parameter_)
        parameter_->setNormalized(value_);
    editToHost();
    if (listener_)
        listener_->valueChanged(this);
    endEdit();
    return true;
}

void CControl::setTag(int32_t tag)
{
    tag_ = tag;
}

int32_t CControl::getTag()
{
    return tag_;
}

// For a control that edits several parameters: brackets the given one with the frame and leaves
// the listener out.
void CControl::beginEditOf(Orvek::ParameterProperty* parameter)
{
    CFrame* frame = getFrame();
    if (!frame || !parameter)
        return;
    frame->setFocusView(this);
    frame->beginEdit(parameter);
}

void CControl::beginEdit()
{
    // The listener is told first here and last in endEdit, so its bracket encloses the frame's.
    if (listener_)
        listener_->controlBeginEdit(this);
    if (CFrame* frame = getFrame()) {
        frame->setFocusView(this);
        if (parameter_)
            frame->beginEdit(parameter_);
    }
}

void CControl::endEditOf(Orvek::ParameterProperty* parameter)
{
    if (CFrame* frame = getFrame(); frame && parameter)
        frame->endEdit(parameter);
}

void CControl::endEdit()
{
    if (CFrame* frame = getFrame(); frame && parameter_)
        frame->endEdit(parameter_);
    if (listener_)
        listener_->controlEndEdit(this);
}

void CControl::editToHostOf(Orvek::ParameterProperty* parameter)
{
    if (CFrame* frame = getFrame(); frame && parameter)
        frame->performEdit(parameter);
}

void CControl::editToHost()
{
    editToHostOf(parameter_);
}

CControlListener* CControl::getListener()
{
    return listener_;
}

void CControl::setListener(CControlListener* listener)
{
    listener_ = listener;
}

void CControl::setLastPoint(const CPoint& point)
{
    lastPoint_ = point;
}

void CControl::resetLastPoint()
{
    lastPoint_ = size_.getTopLeft();
}

void CControl::setWheelIncrement(float increment)
{
    wheelIncrement_ = increment;
}

float CControl::getWheelIncrement()
{
    return wheelIncrement_;
}

void CControl::setParameter(Orvek::ParameterProperty* parameter)
{
    parameter_ = parameter;
    // Brings the control in line at once. In this class that has an effect only if the same
    // parameter also governs visibility or enabling.
    if (parameter)
        parameterChanged(parameter);
}

Orvek::ParameterProperty* CControl::getParameter()
{
    return parameter_;
}

void CControl::setExtraParameter(Orvek::ParameterProperty* parameter)
{
    extraParameter_ = parameter;
}

void CControl::publishValueText()
{
    if (!getEnabled())
        return;
    // Starts empty, so a control without a parameter clears the frame's text instead of leaving
    // another control's there.
    valueText_[0] = '\0';
    if (parameter_) {
        if (parameter_->unitKind() == Orvek::kUnitText) {
            if (const char* text = parameter_->textBuffer())
                Core::copyBounded(valueText_, sizeof valueText_, text);
        } else {
            Orvek::ParameterProperty::getValueText(parameter_, valueText_, sizeof valueText_, false, true, true);
        }
    }
    if (CFrame* frame = getFrame())
        frame->setValueText(valueText_);
}

void CControl::setVisibilityParameter(Orvek::ParameterProperty* parameter)
{
    // Stored before binding, since parameterChanged recognises the parameter by this pointer; the
    // same holds for the enable parameter.
    visibilityParameter_ = parameter;
    visibilitySubscription_.bind(parameter, this, true);
}

void CControl::setEnableParameter(Orvek::ParameterProperty* parameter)
{
    enableParameter_ = parameter;
    enableSubscription_.bind(parameter, this, true);
}

void CControl::parameterChanged(Orvek::ParameterProperty* parameter)
{
    if (!parameter)
        return;
    if (parameter == visibilityParameter_)
        setVisible(isOn(parameter));
    // Not an else: one parameter may govern both.
    if (parameter == enableParameter_)
        setEnabled(isOn(parameter));
}

bool CControl::isOn(Orvek::ParameterProperty* parameter)
{
    // Exactly 0.5 counts as on, 0.49 as off, and no parameter as off.
    return parameter && parameter->getNormalized() >= 0.5f;
}

} // namespace Velmo
