/*
 * Holds a zeroed block of four bytes a pixel and copies rectangles of it into another 32-bit
 * bitmap. create and freePixels change the block and the layout given to setLayout together, and
 * draw relies on that layout to find rows. draw turns both rectangles into whole pixels and copies
 * only the part that lies inside both bitmaps.
 */
#include "velmo/drawing/MemoryBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Velmo {

namespace {

// A rectangle of whole pixels, (x, y) its corner and (w, h) its size.
struct PixelBox {
    int64_t x = 0;
    int64_t y = 0;
    int64_t w = 0;
    int64_t h = 0;
};

int64_t wholePixels(double v) noexcept
{
    // NaN, infinite and negative values become 0; the cap at 1e9 keeps the cast within int64_t.
    if (!std::isfinite(v) || v <= 0.0)
        return 0;
    return static_cast<int64_t>(std::min(v, 1e9));
}

PixelBox boxOf(const CRect& r) noexcept
{
    return PixelBox{wholePixels(r.left), wholePixels(r.top), wholePixels(r.right - r.left),
                    wholePixels(r.bottom - r.top)};
}

} // namespace

bool CMemoryBitmap::create(int32_t width, int32_t height)
{
    // Freed first, so a refused size or a failed allocation leaves the bitmap empty, not with its
    // old pixels.
    freePixels();
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        return false;
    // A side of 0 still gets a buffer: create(0, 0) makes one pixel, 4 bytes.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int64_t stride = int64_t{width} * 4;
    // Two sides at the limit are still refused: 32768 × 4 × 32768 is 4294967296, more than the
    // 32-bit size can hold.
    const int64_t size = stride * height;
    if (size > std::numeric_limits<int32_t>::max())
        return false;
    pixels_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
    if (!pixels_)
        return false;
    setLayout(static_cast<int32_t>(size), width, height, static_cast<int32_t>(stride));
    return true;
}

void CMemoryBitmap::freePixels() noexcept
{
    pixels_.reset();
    setLayout(0, 0, 0, 0);
}

void CMemoryBitmap::draw(IOSBitmap* target, const CRect* destination, const CRect* source)
{
    if (!pixels_ || !target || !target->getPixels() || target->bitsPerPixel() != 32)
        return;
    PixelBox from = source ? boxOf(*source) : PixelBox{0, 0, width(), height()};
    PixelBox to = destination ? boxOf(*destination) : from;
    // Only whole copies; the pixels are never stretched in memory.
    const int64_t w = std::min({from.w, to.w, width() - from.x, target->width() - to.x});
    // A corner beyond an edge makes the remainder negative, so the test below returns before any
    // pointer is formed.
    const int64_t h = std::min({from.h, to.h, height() - from.y, target->height() - to.y});
    if (w <= 0 || h <= 0)
        return;
    auto* out = static_cast<uint8_t*>(target->getPixels());
    for (int64_t row = 0; row < h; ++row) {
        const uint8_t* src = pixels_.get() + (from.y + row) * stride() + from.x * 4;
        uint8_t* dst = out + (to.y + row) * target->stride() + to.x * 4;
        std::memcpy(dst, src, static_cast<size_t>(w) * 4);
    }
}

} // namespace Velmo
