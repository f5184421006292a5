#pragma once

#include "canvas/font/GlyphOutline.h"
#include "canvas/font/LcdScanlineStorage.h"

#include <agg_font_cache_manager.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_bin.h>
#include <agg_scanline_storage_aa.h>
#include <agg_scanline_storage_bin.h>
#include <agg_scanline_u.h>
#include <agg_trans_affine.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The canvas's glyph engine over FreeType: a cache of open faces keyed by name, the
// settings that decide what a glyph looks like, the font signature naming them, and the
// preparation of one glyph at a time for AGG's glyph cache (font_cache_manager).
//
// Glyph rendering modes: 0 native mono, 1 gray8, 2 LCD gray8, 3 outline.
class FontEngine {
public:
    using path_adaptor_type = agg::serialized_integer_path_adaptor<agg::int32, 6>;
    using gray8_adaptor_type = agg::serialized_scanlines_adaptor_aa<agg::int8u>;
    using mono_adaptor_type = agg::serialized_scanlines_adaptor_bin;

    explicit FontEngine(uint32_t maxFaces);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // Selects the face cached under `name`, or opens it from `fontData` (kept by the
    // caller for as long as the face is cached) or, without data, from `name` as a file
    // path. The cache key is the name alone. False when the face cannot be opened; the
    // engine then has no face, and its signature and change stamp move on so that no glyph
    // cached for the previous face is served.
    bool loadFont(const char* name, uint32_t faceIndex, int32_t renderingMode,
                  const uint8_t* fontData, int32_t fontDataSize);

    // Glyph size in pixels; fractions of a pixel are dropped when the face is sized. A zero
    // width follows the height. False without a face (the value is kept for the next call).
    bool height(double pixels);
    bool width(double pixels);
    void hinting(int32_t mode);
    void flipY(bool flip);

    // The face's ascender in pixels at the current height; 0 without a face.
    double ascender() const noexcept;

    // Prepares the glyph of `code` in the current mode; the results below then describe it
    // until the next preparation.
    bool prepareGlyph(uint32_t code);
    // Serialises the prepared glyph into at least dataSize() bytes.
    void writeGlyphTo(uint8_t* destination);
    bool addKerning(uint32_t firstIndex, uint32_t secondIndex, double& x, double& y) const;

    const char* fontSignature() const noexcept { return signature_.c_str(); }
    int32_t changeStamp() const noexcept { return changeStamp_; }
    int32_t lastError() const noexcept { return lastError_; }
    bool flipY() const noexcept { return flipY_; }
    double hintingStretch() const noexcept { return kHintingStretch; }
    int32_t renderingMode() const noexcept { return renderingMode_; }
    uint32_t faceCount() const noexcept { return static_cast<uint32_t>(faces_.size()); }
    // Cached face names, oldest first; null past the end.
    const char* faceName(uint32_t index) const noexcept;
    FT_Face currentFace() const noexcept;

    uint32_t glyphIndex() const noexcept { return glyphIndex_; }
    uint32_t dataSize() const noexcept { return dataSize_; }
    agg::glyph_data_type dataType() const noexcept { return dataType_; }
    const agg::rect_i& bounds() const noexcept { return bounds_; }
    double advanceX() const noexcept { return advanceX_; }
    double advanceY() const noexcept { return advanceY_; }

    // The operations under the names AGG's font_cache_manager calls.
    bool prepare_glyph(unsigned code) { return prepareGlyph(code); }
    void write_glyph_to(agg::int8u* data) { writeGlyphTo(data); }
    bool add_kerning(unsigned first, unsigned second, double* x, double* y) const
    {
        return addKerning(first, second, *x, *y);
    }
    const char* font_signature() const noexcept { return fontSignature(); }
    int change_stamp() const noexcept { return changeStamp(); }
    unsigned glyph_index() const noexcept { return glyphIndex(); }
    unsigned data_size() const noexcept { return dataSize(); }
    agg::glyph_data_type data_type() const noexcept { return dataType(); }
    double advance_x() const noexcept { return advanceX(); }
    double advance_y() const noexcept { return advanceY(); }

    // LCD glyphs are loaded this many times wider than three samples per pixel.
    static constexpr double kHintingStretch = 5.0;

private:
    struct LibraryCloser {
        void operator()(FT_Library library) const noexcept { FT_Done_FreeType(library); }
    };
    struct FaceCloser {
        void operator()(FT_Face face) const noexcept { FT_Done_Face(face); }
    };
    struct CachedFace {
        std::unique_ptr<FT_FaceRec_, FaceCloser> face;
        std::string name;
    };

    int cachedFaceIndex(const char* name) const noexcept;
    bool openFace(const char* name, uint32_t faceIndex, const uint8_t* fontData, int32_t fontDataSize);
    bool setSize(uint32_t& field, double pixels);
    void applyPixelSize() noexcept;
    void rebuildSignature();
    void forgetFace() noexcept;

    bool prepareMono();
    bool prepareOutline();
    bool prepareCoverage(bool lcd);

    int32_t changeStamp_ = 0;
    int32_t lastError_ = 0;
    uint32_t faceIndex_ = 0;
    uint32_t charMap_ = 0;
    std::string signature_;
    uint32_t height_ = 0;
    uint32_t width_ = 0;
    int32_t hinting_ = 2;
    bool flipY_ = false;
    int32_t resolution_ = 0;
    int32_t renderingMode_ = 2;
    agg::trans_affine transform_;
    double weight_ = 0.0;
    double extraAdvance_ = 0.0;
    double widthDivisor_ = 1.0;

    // Declared before the faces so that every face is closed before the library.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
    std::vector<CachedFace> faces_;
    uint32_t maxFaces_;
    int current_ = -1;

    uint32_t glyphIndex_ = 0;
    uint32_t dataSize_ = 0;
    agg::glyph_data_type dataType_ = agg::glyph_data_invalid;
    agg::rect_i bounds_{1, 1, 0, 0};
    double advanceX_ = 0.0;
    double advanceY_ = 0.0;

    GlyphPath path_;
    GlyphVertexSource vertexSource_{path_};
    agg::scanline_u8 scanlineAa_;
    agg::scanline_bin scanlineBin_;
    LcdScanlineStorage coverage_;
    agg::scanline_storage_bin storageBin_;
    agg::rasterizer_scanline_aa<> rasterizer_;
};
