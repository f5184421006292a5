#pragma once

#include "velmo/drawing/DrawContext.h"

namespace Velmo {

// The surface a context borrows from its frame; an empty one without a frame.
CDrawSurface frameDrawSurface(CFrame* frame);

} // namespace Velmo
