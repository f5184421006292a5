#pragma once

#include "velmo/controls/AnimKnob.h"
#include "velmo/views/ParameterSubscription.h"

#include <cstdint>
#include <memory>
#include <vector>

class VelmoCanvas;

namespace Velmo {

// Which frames a shown value blends: frame `index` at `opacity`, and frame index + 1 added
// on top at `nextOpacity` (0 when there is none).
struct KnobFrameBlend {
    int32_t index = 0;
    int32_t opacity = 255;
    int32_t nextOpacity = 0;
};

// The frame cross-fade for a value in a strip of `frameCount` frames; the index stays
// inside the strip whatever the value.
KnobFrameBlend knobFrameBlend(int32_t frameCount, float shownValue) noexcept;

// The knob of the product editor, built from its record: a vertical drag (200 pixels for
// the whole range, the fine factor with shift or the right button), an optional detent
// band, stepped values, a spring-back to the parameter's default, a round hit area, and an
// eased picture (one step per frame pass) that cross-fades neighbouring frames. It renders into a pixel buffer of
// its own and blends that onto the frame, at opacity 60 while disabled.
class Velmo_AnimKnob : public CAnimKnob {
public:
    class CInfo : public CMultiBMPControlInfo {
    public:
        CInfo() = default;
        explicit CInfo(const CRect& rect) : CMultiBMPControlInfo(rect) {}
        CView* create() override;

        bool detentEnabled = false;
        float detentWidth = 0.05f;
        float defaultValue = 0.5f; // also the detent value
        float fineFactor = 10.0f;
        float hitRadius = 0.0f;    // 0: half the view width
        bool roundHitArea = false;
        bool springBack = false;
        bool stepped = false;
        int32_t stepCount = 10;
        bool smooth = true;
        Orvek::ParameterProperty* secondParameter = nullptr;
    };

    explicit Velmo_AnimKnob(const CInfo& record);
    Velmo_AnimKnob(const Velmo_AnimKnob& other);
    ~Velmo_AnimKnob() override;

    void draw(CDrawContext* context) override;
    // Eases the shown value towards the value by a step.
    void stepAnimation() override;
    void setVisible(bool visible) override;
    int32_t mouseDown(const CPoint& where, int32_t buttons) override;
    int32_t mouseUp(const CPoint& where, int32_t buttons) override;
    int32_t mouseMoved(const CPoint& where, int32_t buttons) override;
    bool hitTest(const CPoint& where, int32_t buttons) override;
    bool mouseWheel(const CPoint& where, float distance, int32_t buttons) override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void setValue(float value) override;
    void setParameter(Orvek::ParameterProperty* parameter) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    virtual void setDetentValue(float value);
    virtual void setDetentWidth(float width);
    virtual void setDetentEnabled(bool enabled);
    virtual void setDragLength(float pixels);
    // Retains the object and releases the one held before; none is ignored.
    virtual void setAttachedObject(CBaseObject* object);
    virtual void resizeView(const CRect& rect);
    virtual void setStepped(bool stepped);
    virtual void setStepCount(int32_t count);
    // Upward movement is positive: a.y − b.y.
    virtual double dragDistance(const CPoint& a, const CPoint& b);

    float getShownValue() const noexcept { return shownValue_; }
    float getSecondParameterValue() const noexcept { return secondValue_; }
    bool isPressed() const noexcept { return pressed_; }
    // The offscreen picture of the last draw (B, G, R, A premultiplied, top row first).
    const uint8_t* offscreenPixels() const noexcept { return pixels_.data(); }
    int32_t offscreenWidth() const noexcept { return bufferWidth_; }
    int32_t offscreenHeight() const noexcept { return bufferHeight_; }

protected:
    // The wheel's and the keys' step: the picture jumps to the value it sets.
    void stepValue(float delta) override;

private:
    void allocateBuffer(const CRect& rect);
    float dragLengthOrDefault() const noexcept;
    // Steps between the first and the last of the stepped values (at least 1).
    int32_t stepDivisor() const noexcept;
    void applyDraggedValue();
    void renderFrames();

    bool detentEnabled_ = false;
    float detentValue_ = 0.5f;
    float detentWidth_ = 0.05f;
    float dragLength_ = 200.0f;
    int32_t hitRadius_ = 0;
    bool roundHitArea_ = false;
    bool springBack_ = false;
    bool pressed_ = false;
    Orvek::ParameterProperty* secondParameter_ = nullptr;
    ParameterSubscription valueSubscription_;
    ParameterSubscription secondSubscription_;
    float secondValue_ = 0.0f;
    Retained<CBaseObject> attachedObject_;
    std::vector<uint8_t> pixels_;
    int32_t bufferWidth_ = 0;
    int32_t bufferHeight_ = 0;
    std::unique_ptr<VelmoCanvas> surface_;
    // What the buffer holds, so an unchanged knob is not blended again on each redraw.
    struct RenderedFrames {
        const CBitmap* background = nullptr;
        KnobFrameBlend blend{-1, -1, -1};
        double frameHeight = -1.0;
        bool valid = false;
    };
    RenderedFrames rendered_;
    float shownValue_ = 0.0f;
    bool stepped_ = false;
    int32_t stepCount_ = 10;
    bool smooth_ = true;
};

} // namespace Velmo
