/*
 * Loads one glyph into the current face's slot, turns it into mono spans, an outline path or gray
 * coverage according to the rendering mode, and records its size, type, bounds and advance.
 * writeGlyphTo then serialises whichever storage dataType_ names. The storages are reused, so a
 * glyph must be written out before the next one is prepared.
 */
#include "canvas/font/FontEngine.h"

#include "canvas/font/MonoGlyphRows.h"

#include <agg_renderer_scanline.h>

#include <cmath>

#include FT_ERRORS_H

namespace {

// Hinting modes: 1 the font's own hinter, 2 FreeType's auto-hinter forced, else none.
FT_Int32 loadFlagsFor(int32_t hinting) noexcept
{
    switch (hinting) {
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_FORCE_AUTOHINT;
    default:
        return FT_LOAD_NO_HINTING;
    }
}

// Turns inclusive maxima into exclusive ones: 3 to 7 becomes 3 to 8. An empty extent's maximum
// becomes -2147483646 without overflow, still below its minimum.
agg::rect_i boundsOf(const CoverageExtent& extent) noexcept
{
    return {extent.x1, extent.y1, extent.x2 + 1, extent.y2 + 1};
}

} // namespace

bool FontEngine::prepareGlyph(uint32_t code)
{
    // A failed preparation must not leave the previous glyph's size and type describing
    // storages it has already started to overwrite.
    dataSize_ = 0;
    dataType_ = agg::glyph_data_invalid;
    const FT_Face face = currentFace();
    if (!face) {
        glyphIndex_ = 0;
        lastError_ = FT_Err_Invalid_Face_Handle;
        return false;
    }
    // A character the face lacks gives index 0, whose glyph is loaded like any other.
    glyphIndex_ = FT_Get_Char_Index(face, code);
    lastError_ = FT_Load_Glyph(face, glyphIndex_, loadFlagsFor(hinting_));
    if (lastError_ != 0)
        return false;
    switch (renderingMode_) {
    case 0:
        return prepareMono();
    case 1:
        return prepareCoverage(false);
    case 2:
        return prepareCoverage(true);
    case 3:
        return prepareOutline();
    // An unlisted mode fails with lastError_ still 0.
    default:
        return false;
    }
}

bool FontEngine::prepareMono()
{
    const FT_GlyphSlot slot = currentFace()->glyph;
    lastError_ = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    if (lastError_ != 0)
        return false;

    storeMonoRows(slot->bitmap, slot->bitmap_left, slot->bitmap_top, flipY_, scanlineBin_,
                  storageBin_);
    // A blank glyph stores no scanline but still succeeds, with an inverted box and a 16-byte
    // header as its data.
    bounds_ = boundsOf(extentOf(storageBin_));
    dataSize_ = storageBin_.byte_size();
    dataType_ = agg::glyph_data_mono;
    advanceX_ = slot->advance.x / 64.0;
    advanceY_ = slot->advance.y / 64.0;
    return true;
}

bool FontEngine::prepareOutline()
{
    const FT_GlyphSlot slot = currentFace()->glyph;
    path_.remove_all();
    // Unlike prepareCoverage, a partial outline is refused here.
    if (!decomposeOutline(slot->outline, flipY_, path_))
        return false;

    // The box covers control points too, so it can be larger than the drawn shape. It is widened
    // to whole pixels: -0.3 to 5.2 becomes -1 to 6.
    const agg::rect_d extent = path_.bounding_rect();
    bounds_ = {static_cast<int>(std::floor(extent.x1)), static_cast<int>(std::floor(extent.y1)),
               static_cast<int>(std::ceil(extent.x2)), static_cast<int>(std::ceil(extent.y2))};
    dataSize_ = path_.byte_size();
    dataType_ = agg::glyph_data_outline;
    advanceX_ = slot->advance.x / 64.0;
    advanceY_ = slot->advance.y / 64.0;
    return true;
}

bool FontEngine::prepareCoverage(bool lcd)
{
    const FT_GlyphSlot slot = currentFace()->glyph;
    // Without this the cells of the previous glyph would be drawn into this one.
    rasterizer_.reset();
    path_.remove_all();
    // A partly decomposed outline is still worth drawing.
    decomposeOutline(slot->outline, flipY_, path_);
    // Takes the hinting stretch back out: x = 150 becomes subpixel 30, which is pixel 10.
    vertexSource_.horizontalScale(lcd ? 1.0 / kHintingStretch : 1.0);
    coverage_.lcd(lcd);
    rasterizer_.add_path(vertexSource_);

    // render_scanlines prepares its target only when there is something to sweep, so a blank glyph
    // would otherwise keep the previous glyph's rows.
    coverage_.prepare();
    agg::render_scanlines(rasterizer_, scanlineAa_, coverage_);

    bounds_ = boundsOf(coverage_.extent());
    dataSize_ = coverage_.byteSize();
    dataType_ = agg::glyph_data_gray8;
    // LCD takes the unhinted advance, in 16.16 pixels; gray takes the slot's own, in 26.6, where
    // 768 is 12 pixels.
    advanceX_ = lcd ? slot->linearHoriAdvance / 65536.0 : slot->advance.x / 64.0;
    advanceY_ = slot->advance.y / 64.0;
    return true;
}

void FontEngine::writeGlyphTo(uint8_t* destination)
{
    // Size 0 marks a failed preparation, whose storages may be half filled.
    if (!destination || dataSize_ == 0)
        return;
    switch (dataType_) {
    case agg::glyph_data_mono:
        serializeCoverage(storageBin_, destination);
        break;
    case agg::glyph_data_gray8:
        coverage_.serialize(destination);
        break;
    case agg::glyph_data_outline:
        path_.serialize(destination);
        break;
    default:
        break;
    }
}

bool FontEngine::addKerning(uint32_t firstIndex, uint32_t secondIndex, double& x, double& y) const
{
    const FT_Face face = currentFace();
    // Index 0 is the missing glyph, which takes no kerning.
    if (!face || firstIndex == 0 || secondIndex == 0 || !FT_HAS_KERNING(face))
        return false;
    FT_Vector delta{};
    FT_Get_Kerning(face, firstIndex, secondIndex, FT_KERNING_DEFAULT, &delta);
    // Added to the caller's position, not assigned: a delta of -64 moves x back by one pixel.
    x += delta.x / 64.0;
    y += delta.y / 64.0;
    return true;
}
