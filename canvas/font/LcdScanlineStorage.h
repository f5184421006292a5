#pragma once

#include "canvas/font/CoverageExtent.h"

#include <agg_scanline_storage_aa.h>
#include <agg_scanline_u.h>

#include <array>
#include <cstdint>
#include <vector>

// 8-bit coverage store for rasterised glyphs. With the LCD flag on, each incoming row
// (x counting subpixels) is first spread over two neighbours on either side by a five-tap
// filter, so that colour fringes stay soft.
class LcdScanlineStorage {
public:
    using Weights = std::array<uint8_t, 256>;

    LcdScanlineStorage();

    void lcd(bool on) noexcept { lcd_ = on; }

    // The sweep's interface (agg::render_scanlines): prepare empties, render stores a row.
    void prepare() { storage_.prepare(); }
    void render(const agg::scanline_u8& scanline);

    CoverageExtent extent() { return extentOf(storage_); }
    uint32_t byteSize() const { return storage_.byte_size(); }
    void serialize(uint8_t* destination) { serializeCoverage(storage_, destination); }

    const Weights& primary() const noexcept { return primary_; }
    const Weights& secondary() const noexcept { return secondary_; }
    const Weights& tertiary() const noexcept { return tertiary_; }

private:
    void renderFiltered(const agg::scanline_u8& scanline);

    bool lcd_ = false;
    agg::scanline_storage_aa8 storage_;
    Weights primary_{};
    Weights secondary_{};
    Weights tertiary_{};
    std::vector<uint8_t> source_;
    std::vector<uint8_t> filtered_;
    agg::scanline_u8 work_;
};
