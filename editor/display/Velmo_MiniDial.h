#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/input/VerticalDrag.h"
#include "velmo/views/Control.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>
#include <string>

namespace Velmo {

// The one-line control of the page windows: a label, a small dial and a value text,
// dragged vertically like the knobs (200 pixels for the whole range, a fine factor of 10
// with shift or the right button). A click on an on/off parameter (unit kind 8) toggles
// it and answers 3; middle or control + left resets it to its default. Optional steps
// (the value rounds to step count steps) and a snap zone around a centre.
//
// A dial is not a child of any container: its page window owns it, draws it and hands it
// the mouse; its rectangles are in the coordinates the window draws in (the window's
// parent's). Its dirty mark goes through the window (the parent view), which redraws it.
class Velmo_MiniDial : public CControl {
public:
    // Style bits.
    static constexpr int32_t kStyleLabel = 0x01;
    static constexpr int32_t kStyleValue = 0x02;
    static constexpr int32_t kStyleValueLeft = 0x04;
    static constexpr int32_t kStyleLabelLeft = 0x10;
    static constexpr int32_t kStyleTwoDecimals = 0x40;
    static constexpr int32_t kDefaultStyle = 0x5B;

    // The bound parameter is the base record's `parameter` field.
    class CInfo : public Velmo_ObjectConstructorInfoBase {
    public:
        CView* create() override;

        double labelFontSize = 10.0;
        int32_t style = kDefaultStyle;
        CRect dialRect{0.0, 0.0, 12.0, 12.0};
        CPoint dialOffset;
        uint8_t stepped = 0;
        int32_t stepCount = 5;
        uint8_t snap = 0;
        float snapCenter = 0.5f;
        float snapHalfWidth = 0.1f;
        CColor textColor = kColorWhite;
        // None: the parameter's name is shown.
        const char* labelText = nullptr;
    };

    explicit Velmo_MiniDial(const CInfo& record);
    // Same settings and parameter (listened to); no parent, frame or pressed state.
    Velmo_MiniDial(const Velmo_MiniDial& other);
    ~Velmo_MiniDial() override;

    void draw(CDrawContext* context) override;
    bool needsRedraw() override;
    // Stores the flag; true forwards to the parent view (the window that draws the dial).
    void setDirty(bool dirty = true) override;
    // The dial's own active flag (the view's enabled flag stays as it is).
    void setEnabled(bool enabled) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    // Tell the frame (and so the host) only: a dial outside the view tree never takes
    // the focus.
    void beginEdit() override;
    void endEdit() override;
    // Stops listening to the old parameter and listens to the new one.
    void setParameter(Orvek::ParameterProperty* parameter) override;

    // A change of the bound parameter marks the dial dirty; others are ignored.
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    bool isActive() const noexcept { return active_; }
    bool isPressed() const noexcept { return pressed_; }
    const CRect& getDialRect() const noexcept { return dialRect_; }
    int32_t getStyle() const noexcept { return style_; }
    // The label as drawn: the own text, else the parameter's name.
    const char* labelText() const;

private:
    // Re-reads value and shown value from the bound parameter's normalised value.
    void refreshFromParameter();
    void resetToDefault();
    void toggle();
    int32_t startDrag(const CPoint& where, int32_t buttons);
    double snapped(double v) const noexcept;
    double stepped(double v) const noexcept;
    void setFromDrag(double v);

    int32_t style_;
    double labelFontSize_;
    CRect dialRect_;
    CColor textColor_;
    double shownValue_ = 0.0;
    bool pressed_ = false;
    VerticalDrag drag_;
    CPoint dragLastPoint_{-1.0, -1.0};
    bool snap_;
    float snapCenter_;
    float snapHalfWidth_;
    bool stepped_;
    int32_t stepCount_;
    bool active_ = true;
    float savedPlain_ = 0.0f;
    float savedNormalized_ = 0.0f;
    std::string label_;
    bool hasLabel_ = false;
    ParameterSubscription valueSubscription_;
};

} // namespace Velmo
