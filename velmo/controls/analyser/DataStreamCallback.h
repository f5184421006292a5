#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"

namespace Velmo {

class CDrawContext;

// Something that turns a stream of samples into a drawn curve.
class CDataStreamCallback {
public:
    virtual ~CDataStreamCallback() = default;
    // A block of samples with its own transform; not used by the analyser of this system.
    virtual void processBlock(const float* /*samples*/, int /*count*/) {}
    // Draws `count` levels (dB) of a transform of size n into the rectangle.
    virtual void drawCurve(CDrawContext* context, const float* levels, int count, int n, const CRect& rect,
                           bool filled, const CColor& lineColor, const CColor& fillColor) = 0;
    // Brings the levels up to date; answers whether they changed.
    virtual bool processPending() = 0;
};

} // namespace Velmo
