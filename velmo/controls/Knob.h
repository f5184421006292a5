#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/input/VerticalDrag.h"
#include "velmo/views/Control.h"

namespace Velmo {

// A rotary control: the value lies on an arc (by default from 225° at the minimum to −45°
// at the maximum, clockwise on screen), drawn as a background image and a handle (an
// image or two lines). It follows the mouse around the circle, or straight with alt held
// (finer with shift), the wheel and, while it has the focus and is enabled, the arrow keys
// (one wheel step, a tenth with shift). Angles are
// mathematical (counter-clockwise, y up); points are relative to the view's top-left.
class CKnob : public CControl {
public:
    CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
          const CPoint& backgroundOffset = CPoint());
    CKnob(const CKnob& other);
    ~CKnob() override;

    void draw(CDrawContext* context) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    bool mouseWheel(const CPoint& where, float distance, int32_t buttons) override;
    int32_t keyDown(const KeyRecord& key) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;

    virtual void setArcStart(float radians);
    virtual float getArcStart() const;
    virtual void setArcSweep(float radians);
    virtual float getArcSweep() const;
    virtual void handlePointForValue(CPoint& out) const;
    virtual float valueForPoint(const CPoint& point) const;
    virtual int32_t getHandleInset() const;
    virtual void setHandleInset(int32_t inset);
    virtual CColor getShadowColor() const;
    virtual void setShadowColor(const CColor& color);
    virtual CColor getHandleColor() const;
    virtual void setHandleColor(const CColor& color);
    virtual CBitmap* getHandleImage() const;
    virtual void setHandleImage(CBitmap* image);
    virtual void setFineFactor(float factor);
    virtual float getFineFactor() const;
    virtual void paintHandle(CDrawContext* context);

    // The handle point of a value, relative to the view's top-left corner.
    CPoint handlePointFor(double value) const;
    float getRadius() const noexcept { return radius_; }

    static constexpr float kDefaultArcStart = 3.9269907f;  // 5π/4
    static constexpr float kDefaultArcSweep = -4.712389f;  // −3π/2

protected:
    // For records: the control part from the record, the knob's defaults.
    CKnob(const Velmo_ObjectConstructorInfoBase& record, CBitmap* background, const CPoint& backgroundOffset);
    void recomputeArc();
    void drawBackground(CDrawContext* context, const CPoint& offset);
    // One step of the arrow keys: value, bound parameter and host move together, in one
    // begin/automate/end bracket (here a step that changes nothing tells nobody).
    virtual void stepValue(float delta);

    struct DragState {
        VerticalDrag line; // the straight drag
        CPoint last;
        float entryValue = 0.0f;
        bool straight = false;
    };

    CPoint backgroundOffset_;
    CColor handleColor_{255, 255, 255, 255};
    CColor shadowColor_{127, 127, 127, 255};
    Retained<CBitmap> handleImage_;
    int32_t handleInset_ = 3;
    float arcStart_ = kDefaultArcStart;
    float arcSweep_ = kDefaultArcSweep;
    float halfDeadZone_ = 0.0f;
    float valuePerRadian_ = 0.0f;
    float valueOffset_ = 0.0f;
    float radius_ = 0.0f;
    float fineFactor_ = 10.0f;
    DragState drag_;
};

} // namespace Velmo
