/*
 * Reads a one-bit FreeType bitmap row by row and gathers its set bits into AGG spans, replacing
 * what the storage held.
 */
#include "canvas/font/MonoGlyphRows.h"

#include <cstddef>
#include <cstdint>

namespace {

bool bitSet(const uint8_t* row, unsigned column) noexcept
{
    // The leftmost pixel is the top bit: column 10 is bit 5 of byte 1.
    return (row[column >> 3] >> (7 - (column & 7))) & 1;
}

} // namespace

void storeMonoRows(const FT_Bitmap& bitmap, int left, int top, bool flip,
                   agg::scanline_bin& scanline, agg::scanline_storage_bin& storage)
{
    const int rows = static_cast<int>(bitmap.rows);
    const unsigned width = bitmap.width;
    int y0 = flip ? -top : top;
    const uint8_t* row = bitmap.buffer;
    std::ptrdiff_t pitch = bitmap.pitch;
    // Starts at the last row and walks back. With 3 rows and top 3, y0 becomes 0, so the stored
    // rows run from -1 to -3.
    if (flip && rows > 0) {
        row += pitch * (rows - 1);
        y0 += rows;
        pitch = -pitch;
    }

    scanline.reset(left, left + static_cast<int>(width));
    storage.prepare();
    for (int i = 0; i < rows; ++i, row += pitch) {
        scanline.reset_spans();
        for (unsigned j = 0; j < width; ++j) {
            if (bitSet(row, j))
                scanline.add_cell(left + static_cast<int>(j), agg::cover_full);
        }
        if (scanline.num_spans() > 0) {
            scanline.finalize(y0 - i - 1);
            storage.render(scanline);
        }
    }
}
