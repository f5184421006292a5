#pragma once

#include "canvas/VelmoCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace canvastest {

// One pixel as its bytes in memory: B, G, R, A.
using Bgra = std::array<uint8_t, 4>;

// A caller-owned BGRA pixel array, top-down or bottom-up.
struct Pixels {
    Pixels(unsigned w, unsigned h, Bgra fill = {0, 0, 0, 0}, bool bottomUp = false)
        : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4), bottomUp(bottomUp)
    {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            std::copy(fill.begin(), fill.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Row 0 is the first row in memory, or the last one when bottom-up.
    uint8_t* row(unsigned y)
    {
        const unsigned memoryRow = bottomUp ? height - 1 - y : y;
        return bytes.data() + static_cast<size_t>(memoryRow) * width * 4;
    }
    int stride() const { return bottomUp ? -static_cast<int>(width * 4) : static_cast<int>(width * 4); }
    // The pointer an attach takes: the lowest address, whatever the row order.
    uint8_t* memory() { return bytes.data(); }

    Bgra at(unsigned x, unsigned y)
    {
        const uint8_t* p = row(y) + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void set(unsigned x, unsigned y, Bgra value)
    {
        uint8_t* p = row(y) + x * 4;
        std::copy(value.begin(), value.end(), p);
    }
    agg::rendering_buffer buffer() { return agg::rendering_buffer(memory(), width, height, stride()); }

    unsigned width;
    unsigned height;
    std::vector<uint8_t> bytes;
    bool bottomUp;
};

// A canvas attached to its own pixels.
struct CanvasOn {
    explicit CanvasOn(unsigned w, unsigned h, Bgra fill = {0, 0, 0, 0}) : pixels(w, h, fill)
    {
        canvas.attach(pixels.memory(), w, h, pixels.stride());
    }
    Bgra at(unsigned x, unsigned y) { return pixels.at(x, y); }

    Pixels pixels;
    VelmoCanvas canvas;
};

constexpr Bgra kTransparent{0, 0, 0, 0};
constexpr Bgra kOpaqueBlack{0, 0, 0, 255};
constexpr Bgra kOpaqueWhite{255, 255, 255, 255};

} // namespace canvastest
