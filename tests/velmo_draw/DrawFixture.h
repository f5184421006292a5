#pragma once

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/DrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace drawtest {

// A context of its own (1000 × 1000, opaque black, as a frame's background leaves the
// back buffer before text is drawn) and what it drew.
struct Surface {
    Surface() { context.getCanvas()->clearAll(0, 0, 0, 255); }
    Velmo::CDrawContext context{nullptr};

    const uint8_t* pixel(int x, int y) const
    {
        return context.getCanvas()->attachedBuffer().row_ptr(y) + x * 4;
    }
    // The brightest channel: how much was drawn over the black.
    uint8_t ink(int x, int y) const
    {
        const uint8_t* p = pixel(x, y);
        return std::max({p[0], p[1], p[2]});
    }
    // Ink inside the rectangle (right and bottom excluded).
    bool inkIn(int l, int t, int r, int b) const
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (ink(x, y) != 0)
                    return true;
        return false;
    }
    std::vector<uint8_t> rows(int height) const
    {
        std::vector<uint8_t> out;
        for (int y = 0; y < height; ++y)
            out.insert(out.end(), pixel(0, y), pixel(0, y) + 1000 * 4);
        return out;
    }
};

} // namespace drawtest
