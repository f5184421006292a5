/*
 * Gathers a frame's canvas, back buffer and view size into one draw surface, and sets the platform
 * origin only when the frame reports a position.
 */
#include "velmo/views/FrameSurface.h"

#include "velmo/views/Frame.h"

namespace Velmo {

CDrawSurface frameDrawSurface(CFrame* frame)
{
    CDrawSurface surface;
    if (!frame)
        return surface;
    surface.canvas = frame->getCanvas();
    surface.pixels = frame->getBackBuffer();
    frame->getViewSize(surface.size);
    double x = 0.0;
    double y = 0.0;
    if (frame->getPosition(x, y))
        surface.platformOrigin = CPoint(x, y);
    return surface;
}

} // namespace Velmo
