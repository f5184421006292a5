#pragma once

#include "velmo/drawing/Color.h"
#include "velmo/drawing/Geometry.h"

#include <cstdint>

namespace Orvek {
class ParameterProperty;
}

namespace Velmo {

class CDrawContext;
class CView;
class Velmo_AttachedWindow;
class Velmo_MiniDial;

// Small pieces the page windows share.

// Left and top rounded + 0.5, right and bottom rounded − 0.5, as the windows align theirs.
CRect alignedToPixelCentres(const CRect& rect) noexcept;

// Fills the closed polygon with a vertical gradient from `topColor` at y = top to
// `bottomColor` at y = bottom. Coordinates get the context's offset.
void fillGradientPolygon(CDrawContext* context, const CPoint* points, int32_t count, double top, double bottom,
                         const CColor& topColor, const CColor& bottomColor);

// Makes `shadow` a display-only copy of `source`: names, unit kind, range, default, curve
// and current value; never automated, no host index.
void copyParameterShape(Orvek::ParameterProperty& shadow, Orvek::ParameterProperty& source);

// The dial of `copy` that stands where `dial` stands in `original` (copies keep the order).
Velmo_MiniDial* counterpartDial(const Velmo_AttachedWindow& original, const Velmo_AttachedWindow& copy,
                                const Velmo_MiniDial* dial) noexcept;

// Rebinds a dial; a dial held by the mouse ends its edit first so the host sees the edit
// of the parameter it began close.
void rebindDial(Velmo_MiniDial* dial, Orvek::ParameterProperty* parameter, bool active);

} // namespace Velmo
