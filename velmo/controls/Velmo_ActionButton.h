#pragma once

#include "velmo/views/Control.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>

namespace Velmo {

class CBitmap;

// An on/off button drawn from one image holding both states, off above on. Momentary
// (mode 0: on while held) or toggle (mode 1: each press flips it); any other mode keeps
// its state. It follows and sets its parameter (plain 0 or 1); the change between the
// pictures may cross-fade (120 ms at the default speed).
class Velmo_ActionButton : public CControl {
public:
    // Record modes; with any other mode presses do not change the state.
    enum Mode : int32_t { kMomentary = 0, kToggle = 1 };

    class CInfo : public Velmo_ObjectConstructorInfoBase {
    public:
        // The editor base lets records of this kind build their own object.
        static constexpr int32_t kKind = kKindOwnCreate;

        CInfo() { kind = kKind; }
        explicit CInfo(const CRect& rect) : Velmo_ObjectConstructorInfoBase(kKind, rect) {}
        CView* create() override;

        int32_t mode = kToggle;
        CBitmap* image = nullptr;
        bool fade = true;
        float fadeSpeed = 3.0f;
        int32_t stateHeight = 0; // 0: half the image
    };

    explicit Velmo_ActionButton(const CInfo& record);
    Velmo_ActionButton(const Velmo_ActionButton& other);
    ~Velmo_ActionButton() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    // On above 0.5.
    void setValue(float value) override;
    void beginEdit() override;
    void endEdit() override;
    void setParameter(Orvek::ParameterProperty* parameter) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    virtual void setImageOffset(const CPoint& offset);

    bool isOn() const noexcept { return state_; }
    float getOnOpacity() const noexcept { return onOpacity_; }
    const CRect& getButtonRect() const noexcept { return buttonRect_; }

private:
    void computeButtonRect();
    void drawState(CDrawContext* context, bool on, unsigned opacity);

    CRect buttonRect_;
    bool state_ = false;
    int32_t mode_ = kToggle;
    bool fade_ = true;
    float fadeSpeed_ = 3.0f;
    int32_t stateHeight_ = 0;
    float onOpacity_ = 0.0f;
    uint32_t fadeClock_ = 0;
    CPoint imageOffset_;
    bool editing_ = false;
    ParameterSubscription valueSubscription_;
};

} // namespace Velmo
