// GCC 12 reports a use-after-free inside the stack blur's own buffer reallocation, a false
// positive in the library's header that this file cannot change.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

#include "canvas/VelmoCanvas.h"

#include <agg_blur.h>

#include <algorithm>
#include <cmath>

namespace {

// The stack blur's largest radius.
constexpr double kMaxBlurRadius = 254.0;

unsigned wholeRadius(double radius) noexcept
{
    if (!(radius > 0.0)) {
        return 0;
    }
    return static_cast<unsigned>(std::min(radius + 0.5, kMaxBlurRadius));
}

} // namespace

void VelmoCanvas::blur(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx, double ry)
{
    const int64_t left = std::max<int64_t>(x1, 0);
    const int64_t top = std::max<int64_t>(y1, 0);
    const int64_t right = std::min<int64_t>(x2, static_cast<int64_t>(width()) - 1);
    const int64_t bottom = std::min<int64_t>(y2, static_cast<int64_t>(height()) - 1);
    if (right <= left || bottom <= top) {
        return;
    }
    const unsigned radiusX = wholeRadius(rx);
    const unsigned radiusY = wholeRadius(ry);
    if (radiusX == 0 && radiusY == 0) {
        return;
    }
    // The blur sees only the rectangle, so nothing outside it is read or written.
    agg::rendering_buffer rows;
    PixFormatPre region(rows);
    if (region.attach(pixFormatPre_, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom))) {
        agg::stack_blur_rgba32(region, radiusX, radiusY);
    }
}
