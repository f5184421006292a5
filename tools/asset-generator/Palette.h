/*
 * Holds the colours shared by the drawing code, as straight red, green, blue and alpha values. The
 * text and accent colours are partly transparent and let the surface beneath show through, while
 * the face, rim, well, groove and pointer colours are opaque.
 */
#pragma once

#include <agg_color_rgba.h>

// The product's colours. Light falls from the upper left on every image.
namespace palette {

inline const agg::rgba8 kPanelText{161, 163, 193, 200};
inline const agg::rgba8 kPanelDim{161, 163, 193, 120};
inline const agg::rgba8 kAmber{250, 200, 60, 225};
inline const agg::rgba8 kAmberGlow{250, 200, 60, 60};
inline const agg::rgba8 kCurve{162, 152, 43, 225};

inline const agg::rgba8 kFaceTop{74, 78, 94, 255};
inline const agg::rgba8 kFaceBottom{30, 32, 41, 255};
inline const agg::rgba8 kRimLight{140, 146, 170, 255};
inline const agg::rgba8 kRimDark{14, 15, 20, 255};
inline const agg::rgba8 kWell{12, 13, 18, 255};
inline const agg::rgba8 kGroove{20, 21, 28, 255};
inline const agg::rgba8 kPointer{236, 238, 248, 255};

// Works on a copy, so the shared constant is unchanged. Alpha must be 0 to 255; a larger value
// wraps.
inline agg::rgba8 withAlpha(agg::rgba8 c, unsigned a)
{
    c.a = static_cast<agg::int8u>(a);
    return c;
}

} // namespace palette
