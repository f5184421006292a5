#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

class CDrawContext;

// The page windows' small dial: a needle over 270° (225° at 0, straight up at 0.5, −45°
// at 1) in a thin ring, or for an on/off parameter a box filled while on. Panel colours,
// brighter when highlighted. Nothing without a parameter.
void drawMiniDial(CRect rect, CDrawContext* context, Orvek::ParameterProperty* parameter, bool highlighted);

// A page tab: the lower half of the rectangle filled, the upper half an arch.
void drawTab(CDrawContext* context, const CRect& rect, const CColor& color);

} // namespace Velmo
