#pragma once

#include "velmo/drawing/Geometry.h"

#include <cstdint>

namespace Velmo {

// A platform pixel buffer: 32-bit pixels in blue, green, red, alpha order, premultiplied.
// Rows lie `stride` bytes apart from getPixels() on; which row is on top is the owner's
// choice (the draw context attaches bottom-up buffers with a negative stride).
class IOSBitmap {
public:
    IOSBitmap() noexcept = default;
    IOSBitmap(const IOSBitmap&) = delete;
    IOSBitmap& operator=(const IOSBitmap&) = delete;
    virtual ~IOSBitmap() = default;

    virtual void* getPixels() noexcept = 0;
    // Frees the old pixels and makes a cleared buffer; 0 becomes 1. False (and no pixels)
    // when the size is negative or its bytes do not fit a 32-bit count.
    virtual bool create(int32_t width, int32_t height) = 0;
    virtual void freePixels() noexcept {}
    // Copies the source rectangle (the whole buffer when null) into the target at the
    // destination's position (the source's when null). Both buffers are addressed in
    // memory order; parts outside either buffer are left out. No pixels: nothing.
    virtual void draw(IOSBitmap* target, const CRect* destination, const CRect* source) = 0;
    virtual int32_t bitsPerPixel() const noexcept { return 32; }

    int32_t sizeInBytes() const noexcept { return size_; }
    int32_t width() const noexcept { return width_; }
    int32_t height() const noexcept { return height_; }
    int32_t stride() const noexcept { return stride_; }

protected:
    void setLayout(int32_t size, int32_t width, int32_t height, int32_t stride) noexcept
    {
        size_ = size;
        width_ = width;
        height_ = height;
        stride_ = stride;
    }

private:
    int32_t size_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
};

} // namespace Velmo
