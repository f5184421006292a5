#pragma once

#include <agg_scanline_bin.h>
#include <agg_scanline_storage_bin.h>

#include <ft2build.h>
#include FT_FREETYPE_H

// Stores the set bits of a one-bit glyph bitmap as spans, one scanline per non-empty row,
// in descending y: row i at top - i - 1, or read bottom row first when `flip` (y down),
// so that the first stored row lies at rows - top - 1 and the last at -top.
void storeMonoRows(const FT_Bitmap& bitmap, int left, int top, bool flip,
                   agg::scanline_bin& scanline, agg::scanline_storage_bin& storage);
