/*
 * Shows a knob's value by choosing one frame of a vertical strip: the value becomes a y offset,
 * and the background is drawn from there with no handle on top. Each draw also stores the value's
 * handle point, which needsRedraw later compares with the current one.
 */
#include "velmo/controls/AnimKnob.h"

#include "velmo/drawing/Bitmap.h"

namespace Velmo {

double animKnobFrameOffset(double value, int32_t frameCount, double frameHeight, bool reversed) noexcept
{
    // A frame height of 0 would keep the loop below from ending.
    if (value < 0.0 || frameHeight <= 0.0 || frameCount < 1)
        return 0.0;
    const double total = (frameCount - 1) * frameHeight;
    // With 5 frames of height 10, total is 40: value 0.7 gives position 28 and offset 20;
    // reversed, position 12 and offset 10.
    const double position = (reversed ? 1.0 - value : value) * total;
    double offset = 0.0;
    while (offset + frameHeight <= total && offset + frameHeight <= position)
        offset += frameHeight;
    return offset;
}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t frameCount,
                     double frameHeight, CBitmap* background, const CPoint& backgroundOffset)
    : CKnob(size, listener, tag, background, nullptr, backgroundOffset)
{
    frameCount_ = frameCount;
    frameHeight_ = frameHeight;
    recountFrames();
}

CAnimKnob::CAnimKnob(const CMultiBMPControlInfo& record)
    : CKnob(record, record.bitmap, record.backgroundOffset)
{
    frameCount_ = record.frameCount;
    frameHeight_ = record.frameHeight;
    recountFrames();
}

CAnimKnob::CAnimKnob(const CAnimKnob& other)
    : CKnob(other), IMultiBitmapControl(other), reversed_(other.reversed_)
{
}

void CAnimKnob::recountFrames()
{
    // The bitmap overrides a given count: height 320 with frames of 32 makes 10. Without a bitmap
    // or a height the count stays.
    if (CBitmap* background = getBackground(); background && frameHeight_ != 0.0)
        frameCount_ = static_cast<int16_t>(background->getHeight() / frameHeight_);
}

void CAnimKnob::setFrameHeight(double height)
{
    frameHeight_ = height;
    recountFrames();
}

double CAnimKnob::sourceOffsetY() const
{
    return animKnobFrameOffset(value_, frameCount_, frameHeight_, reversed_);
}

void CAnimKnob::draw(CDrawContext* context)
{
    // The strip's offset takes the place of backgroundOffset_.
    drawBackground(context, CPoint(0.0, sourceOffsetY()));
    lastHandlePoint_ = handlePointFor(value_);
    setDirty(false);
}

bool CAnimKnob::needsRedraw()
{
    if (isDirty() || !(handlePointFor(value_) == lastHandlePoint_))
        return CKnob::needsRedraw();
    return false;
}

bool CAnimKnob::isKindOf(const char* name) const
{
    return classNameIs(name, "CAnimKnob") || CKnob::isKindOf(name);
}

CView* CAnimKnob::clone() const
{
    return new CAnimKnob(*this);
}

const char* CAnimKnob::className() const
{
    return "CAnimKnob";
}

} // namespace Velmo
