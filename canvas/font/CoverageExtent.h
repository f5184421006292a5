#pragma once

#include <bit>
#include <cstdint>

// Inclusive extent of a coverage storage (an agg::scanline_storage_aa or _bin). An empty
// storage answers 2147483647 for the minima and -2147483647 for the maxima: the serialised
// glyph layout holds these values, and one past a maximum stays representable. (AGG starts
// its maxima at INT_MIN.)
struct CoverageExtent {
    static constexpr int32_t kEmptyMin = 2147483647;
    static constexpr int32_t kEmptyMax = -2147483647;

    int32_t x1 = kEmptyMin;
    int32_t y1 = kEmptyMin;
    int32_t x2 = kEmptyMax;
    int32_t y2 = kEmptyMax;
};

static_assert(std::endian::native == std::endian::little,
              "glyph data is written in the machine's byte order and read back as little-endian");

template <class Storage>
CoverageExtent extentOf(Storage& storage)
{
    if (!storage.rewind_scanlines())
        return {};
    return {storage.min_x(), storage.min_y(), storage.max_x(), storage.max_y()};
}

inline void writeInt32(uint8_t* destination, int32_t value) noexcept
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        destination[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// AGG's own serialisation, with the header written from extentOf().
template <class Storage>
void serializeCoverage(Storage& storage, uint8_t* destination)
{
    const CoverageExtent extent = extentOf(storage);
    storage.serialize(destination);
    writeInt32(destination, extent.x1);
    writeInt32(destination + 4, extent.y1);
    writeInt32(destination + 8, extent.x2);
    writeInt32(destination + 12, extent.y2);
}
