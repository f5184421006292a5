#pragma once

#include "velmo/views/ControlListener.h"
#include "velmo/views/ParameterSubscription.h"
#include "velmo/views/View.h"

#include "orvek/ParameterChangeListener.h"

#include <cstddef>
#include <cstdint>

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

class Velmo_ObjectConstructorInfoBase;

// A view that carries a value (a double, normally 0..1), a default, a wheel step, a tag,
// an optional listener and up to four parameters: the one it edits, one that switches
// its visibility, one that switches it enabled and an extra one for subclasses. No
// parameter and no listener is owned.
//
// A control redraws while its value differs from the value it showed last (the drawn
// value) or while it is dirty. Every user edit is bracketed: begin tells the listener
// before the host, end tells the host before the listener. A button word of exactly
// 0x04 or 0x22 resets the control to its default.
class CControl : public CView, public Orvek::ParameterChangeListener {
public:
    static constexpr std::size_t kValueTextCapacity = 128;

    CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);
    // The record's rectangle, tag, extra, visibility and enable parameters; no listener,
    // no value parameter, drawn value 1.0. Registers with none of the parameters.
    explicit CControl(const Velmo_ObjectConstructorInfoBase& record);
    // Copies listener, tag, drawn value, default, value, range and wheel step; no
    // parameters.
    CControl(const CControl& other);
    ~CControl() override;

    void draw(CDrawContext* context) override = 0;
    bool needsRedraw() override;
    void setDirty(bool dirty = true) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    int32_t mouseEntered(const CPoint& where, int32_t buttons) override;
    int32_t mouseExited(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override = 0;

    virtual void controlSpare();
    // Stores only: no clamping, no redraw.
    virtual void setValue(float value);
    virtual float getValue();
    virtual void setMin(float minimum);
    virtual float getMin();
    virtual void setMax(float maximum);
    virtual float getMax();
    virtual void setDrawnValue(float value);
    virtual float getDrawnValue();
    virtual void setDefaultValue(float value);
    // The value parameter's normalised default when one is bound, else the own default.
    virtual float getDefaultValue();
    virtual void bounceValue();
    virtual bool resetToDefaultOnClick(int32_t buttons);
    virtual void setTag(int32_t tag);
    virtual int32_t getTag();
    virtual void beginEditOf(Orvek::ParameterProperty* parameter);
    virtual void beginEdit();
    virtual void endEditOf(Orvek::ParameterProperty* parameter);
    virtual void endEdit();
    virtual void editToHostOf(Orvek::ParameterProperty* parameter);
    virtual void editToHost();
    virtual CControlListener* getListener();
    virtual void setListener(CControlListener* listener);
    virtual void setLastPoint(const CPoint& point);
    virtual void resetLastPoint();
    virtual void setWheelIncrement(float increment);
    virtual float getWheelIncrement();
    // Stores the value parameter and calls parameterChanged once; does not register.
    virtual void setParameter(Orvek::ParameterProperty* parameter);
    virtual Orvek::ParameterProperty* getParameter();
    virtual void setExtraParameter(Orvek::ParameterProperty* parameter);
    virtual void publishValueText();
    // Listens to the new parameter with immediate notification.
    virtual void setVisibilityParameter(Orvek::ParameterProperty* parameter);

    // Follows the visibility and enable parameters (on: normalised value >= 0.5).
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // Registers with the enable parameter with immediate notification, as the record's
    // creator does for controls that switch enabled.
    void setEnableParameter(Orvek::ParameterProperty* parameter);
    Orvek::ParameterProperty* getExtraParameter() const noexcept { return extraParameter_; }
    Orvek::ParameterProperty* getVisibilityParameter() const noexcept { return visibilityParameter_; }
    Orvek::ParameterProperty* getEnableParameter() const noexcept { return enableParameter_; }
    const CPoint& getLastPoint() const noexcept { return lastPoint_; }
    const char* getValueText() const noexcept { return valueText_; }

    // Whether a parameter counts as on: its normalised value is at least 0.5.
    static bool isOn(Orvek::ParameterProperty* parameter);

protected:
    CControlListener* listener_ = nullptr;
    int32_t tag_ = 0;
    float drawnValue_ = -1.0f;
    float defaultValue_ = 0.5f;
    double value_ = 0.0;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float wheelIncrement_ = 0.1f;
    CPoint lastPoint_;
    char valueText_[kValueTextCapacity] = {};
    Orvek::ParameterProperty* extraParameter_ = nullptr;
    Orvek::ParameterProperty* visibilityParameter_ = nullptr;
    Orvek::ParameterProperty* enableParameter_ = nullptr;
    Orvek::ParameterProperty* parameter_ = nullptr;

private:
    ParameterSubscription visibilitySubscription_;
    ParameterSubscription enableSubscription_;
};

} // namespace Velmo
