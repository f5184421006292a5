#pragma once

#include "velmo/platform/IOSBitmap.h"

#include <cstdint>
#include <memory>

namespace Velmo {

// The pixel buffer behind every bitmap, the frame's back buffer and a draw context of its
// own: one zeroed block, width × 4 bytes a row. Rows are stored as the drawer put them;
// the frame and the draw context keep them bottom row first, a decoded image top row first.
class CMemoryBitmap : public IOSBitmap {
public:
    // Largest side a buffer is made with; larger sizes are refused.
    static constexpr int32_t kMaxSide = 1 << 15;

    CMemoryBitmap() noexcept = default;
    ~CMemoryBitmap() override = default;

    void* getPixels() noexcept override { return pixels_.get(); }
    bool create(int32_t width, int32_t height) override;
    void freePixels() noexcept override;
    void draw(IOSBitmap* target, const CRect* destination, const CRect* source) override;

    uint8_t* bytes() noexcept { return pixels_.get(); }
    const uint8_t* bytes() const noexcept { return pixels_.get(); }

private:
    std::unique_ptr<uint8_t[]> pixels_;
};

} // namespace Velmo
