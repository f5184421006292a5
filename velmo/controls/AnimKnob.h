#pragma once

#include "velmo/controls/IMultiBitmapControl.h"
#include "velmo/controls/Knob.h"

namespace Velmo {

// A knob drawn from a vertical strip of equal frames: frame ⌊value × (count − 1)⌋, the last
// frame only at 1 (or the reverse with the reversed flag).
class CAnimKnob : public CKnob, public IMultiBitmapControl {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t frameCount, double frameHeight,
              CBitmap* background, const CPoint& backgroundOffset = CPoint());
    CAnimKnob(const CAnimKnob& other);

    void draw(CDrawContext* context) override;
    bool needsRedraw() override;
    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void setFrameHeight(double height) override;

    void setReversed(bool reversed) noexcept { reversed_ = reversed; }
    bool isReversed() const noexcept { return reversed_; }

protected:
    CAnimKnob(const CMultiBMPControlInfo& record);
    // The frame count from the bitmap's height, when there are both.
    void recountFrames();
    // The strip's y offset for the current value.
    double sourceOffsetY() const;

    bool reversed_ = false;
    CPoint lastHandlePoint_;
};

// The y offset of the frame a value shows in a strip: the largest multiple of the frame
// height not above value × (count − 1) × height, never beyond the last frame; 0 for
// negative values.
double animKnobFrameOffset(double value, int32_t frameCount, double frameHeight, bool reversed) noexcept;

} // namespace Velmo
