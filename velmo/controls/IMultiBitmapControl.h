#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/views/Velmo_ObjectConstructorInfoBase.h"

#include <cstdint>

namespace Velmo {

class CBitmap;

// A control drawn from a vertical strip of equal frames.
class IMultiBitmapControl {
public:
    virtual ~IMultiBitmapControl() = default;
    virtual void setFrameHeight(double height) { frameHeight_ = height; }
    virtual double getFrameHeight() const { return frameHeight_; }
    virtual void multiBitmapSpare() {}

    int32_t getFrameCount() const noexcept { return frameCount_; }

protected:
    double frameHeight_ = 0.0;
    int32_t frameCount_ = 0;
};

// The record of frame-strip controls: the base record, then the strip.
class CMultiBMPControlInfo : public Velmo_ObjectConstructorInfoBase {
public:
    static constexpr int32_t kKind = kKindTextRecord;

    CMultiBMPControlInfo() { kind = kKind; }
    explicit CMultiBMPControlInfo(const CRect& rect) : Velmo_ObjectConstructorInfoBase(kKind, rect) {}

    int32_t frameCount = 0;
    int32_t spare = 0;
    double frameHeight = 0.0;
    CBitmap* bitmap = nullptr;
    CPoint backgroundOffset;
};

} // namespace Velmo
