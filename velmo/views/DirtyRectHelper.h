#pragma once

#include "velmo/drawing/Geometry.h"

#include <memory>

namespace Velmo {

// A fixed-capacity list of rectangles (64 by default): adds beyond the capacity are
// dropped. The frame keeps its dirty rectangles in one and works through a copy.
class CDirtyRectHelper {
public:
    static constexpr int kDefaultCapacity = 64;

    explicit CDirtyRectHelper(int capacity = kDefaultCapacity);
    CDirtyRectHelper(const CDirtyRectHelper&) = delete;
    CDirtyRectHelper& operator=(const CDirtyRectHelper&) = delete;
    virtual ~CDirtyRectHelper();

    void addRect(const CRect& rect) noexcept;
    void clear() noexcept { count_ = 0; }
    int getCount() const noexcept { return count_; }
    int getCapacity() const noexcept { return capacity_; }
    // All zeros at or above the count.
    CRect rectAt(int index) const noexcept;
    void assign(const CDirtyRectHelper& other);
    // True when a listed rectangle equals or contains rect.
    bool covers(const CRect& rect) const noexcept;

private:
    std::unique_ptr<CRect[]> rects_;
    int capacity_;
    int count_ = 0;
};

} // namespace Velmo
