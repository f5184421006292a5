#include "canvas/VelmoCanvas.h"

#include "canvas/font/FontEngine.h"
#include "canvas/font/Utf8Decoder.h"

#include <agg_conv_transform.h>
#include <agg_renderer_scanline.h>
#include <agg_trans_affine.h>

#include <cmath>
#include <vector>

namespace {

using FontCacheManager = VelmoCanvas::FontCacheManager;

// Font cache types, which the engine takes as its glyph rendering mode.
constexpr int32_t kMono = 0;
constexpr int32_t kLcd = 2;
constexpr int32_t kOutline = 3;

constexpr uint32_t kCapitalH = 0x48;
// The glyph cache files a record under bits 0 to 15 of the character code.
constexpr uint32_t kLargestCachedCode = 0xFFFF;
// Outline text turns only from this angle up (radians).
constexpr double kSmallestTextAngle = 0.01;
// Serialised coverage data of a blank glyph holds its header only.
constexpr unsigned kCoverageHeaderSize = 16;
// A pen farther out than this lies off any canvas; the coverage readers keep positions
// in int and would overflow there.
constexpr double kFarthestPen = 1 << 30;

int32_t effectiveCacheType(int32_t type) noexcept
{
    return type >= 0 && type <= kOutline ? type : kMono;
}

// Glyphs come from the glyph cache; code points above U+FFFF are prepared afresh each
// time so that they never take the record of another character with the same low bits.
class GlyphFetcher {
public:
    GlyphFetcher(FontCacheManager& cache, FontEngine& engine) noexcept : cache_(cache), engine_(engine) {}

    const agg::glyph_cache* glyph(uint32_t code)
    {
        return code <= kLargestCachedCode ? cache_.glyph(code) : uncached(code);
    }

private:
    const agg::glyph_cache* uncached(uint32_t code)
    {
        if (!engine_.prepareGlyph(code))
            return nullptr;
        data_.assign(engine_.dataSize(), 0);
        engine_.writeGlyphTo(data_.data());
        record_.glyph_index = engine_.glyphIndex();
        record_.data = data_.data();
        record_.data_size = engine_.dataSize();
        record_.data_type = engine_.dataType();
        record_.bounds = engine_.bounds();
        record_.advance_x = engine_.advanceX();
        record_.advance_y = engine_.advanceY();
        return &record_;
    }

    FontCacheManager& cache_;
    FontEngine& engine_;
    agg::glyph_cache record_{};
    std::vector<agg::int8u> data_;
};

// Calls fn for each character of the NUL-terminated UTF-8 text that has a glyph.
template <class Fn>
void forEachGlyph(const char* text, GlyphFetcher& glyphs, Fn&& fn)
{
    if (!text)
        return;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    uint32_t code = 0;
    while (*p != 0) {
        if (!decodeUtf8Step(p, code))
            continue;
        if (const agg::glyph_cache* glyph = glyphs.glyph(code))
            fn(*glyph);
    }
}

bool isBlankCoverage(const agg::glyph_cache& glyph) noexcept
{
    return glyph.data_type != agg::glyph_data_outline && glyph.data_size <= kCoverageHeaderSize;
}

bool isPlaceable(double x, double y) noexcept
{
    return std::fabs(x) < kFarthestPen && std::fabs(y) < kFarthestPen;
}

// A blank H (no rows) has no height to offer.
bool hasRows(const agg::glyph_cache& glyph) noexcept
{
    return glyph.bounds.y2 > glyph.bounds.y1;
}

} // namespace

double VelmoCanvas::textWidth(const char* text)
{
    if (!fontEngine_ || !fontCacheManager_)
        return 0.0;
    const int32_t type = effectiveCacheType(fontCacheType_);
    // LCD advances are kept in the stretched subpixel units of the LCD face size.
    const double lcdUnits = fontEngine_->hintingStretch() * 3.0;
    GlyphFetcher glyphs(*fontCacheManager_, *fontEngine_);
    double width = 0.0;
    forEachGlyph(text, glyphs, [&](const agg::glyph_cache& glyph) {
        width += type == kLcd ? glyph.advance_x / lcdUnits : glyph.advance_x;
    });
    return type == kOutline ? width : screenToWorldScalar(width);
}

void VelmoCanvas::text(double x, double y, const char* text, bool roundOff, double ddx, double ddy)
{
    if (!text || *text == 0 || !fontEngine_ || !fontCacheManager_)
        return;
    const int32_t type = effectiveCacheType(fontCacheType_);
    FontCacheManager& cache = *fontCacheManager_;
    GlyphFetcher glyphs(cache, *fontEngine_);

    double dx = 0.0;
    if (textAlignX_ == 2)
        dx = -textWidth(text) / 2.0;
    else if (textAlignX_ == 1)
        dx = -textWidth(text);

    double capHeight = fontEngine_->ascender();
    if (const agg::glyph_cache* h = glyphs.glyph(kCapitalH); h && hasRows(*h))
        capHeight = static_cast<double>(h->bounds.y2) - h->bounds.y1;
    if (type != kOutline)
        capHeight = screenToWorldScalar(capHeight);
    double dy = 0.0;
    if (textAlignY_ == 2)
        dy = -capHeight / 2.0;
    else if (textAlignY_ == 1)
        dy = -capHeight;
    if (fontEngine_->flipY())
        dy = -dy;

    double startX = x + dx;
    double startY = y + dy;
    if (roundOff) {
        startX = std::trunc(startX);
        startY = std::trunc(startY);
    }
    startX += ddx;
    startY += ddy;

    // Outline glyphs turn about the anchor as given, before rounding.
    agg::trans_affine rotation;
    if (textAngle_ > kSmallestTextAngle) {
        rotation *= agg::trans_affine_translation(-x, -y);
        rotation *= agg::trans_affine_rotation(textAngle_);
        rotation *= agg::trans_affine_translation(x, y);
    }

    double penX = startX;
    double penY = startY;
    if (type != kOutline) {
        transform_.transform(&penX, &penY);
        if (type == kLcd)
            penX *= 3.0;
    }

    const auto drawCoverage = [&](auto& base, auto& solid) {
        auto& adaptor = cache.gray8_adaptor();
        auto& scanline = cache.gray8_scanline();
        if (fillGradientFlag_ == 1) {
            GradientSpan span = gradientSpan();
            agg::render_scanlines_aa(adaptor, scanline, base, allocator_, span);
        } else {
            solid.color(fillColor_);
            agg::render_scanlines(adaptor, scanline, solid);
        }
    };

    const auto drawGray = [&]() {
        if (type == kLcd) {
            renSolidLcd_.color(fillColor_);
            agg::render_scanlines(cache.gray8_adaptor(), cache.gray8_scanline(), renSolidLcd_);
        } else if (blendMode_ == BlendMode::kPlainAlpha) {
            drawCoverage(renBase_, renSolid_);
        } else if (BlendMode::isCompOp(blendMode_)) {
            drawCoverage(renBaseComp_, renSolidComp_);
        }
    };

    const auto drawGlyph = [&](const agg::glyph_cache& glyph) {
        switch (glyph.data_type) {
        case agg::glyph_data_mono:
            if (isBlankCoverage(glyph) || !isPlaceable(penX, penY))
                return;
            cache.init_embedded_adaptors(&glyph, penX, penY);
            agg::render_scanlines_bin_solid(cache.mono_adaptor(), cache.mono_scanline(), renBase_,
                                            fillColor_);
            return;
        case agg::glyph_data_gray8:
            if (isBlankCoverage(glyph) || !isPlaceable(penX, penY))
                return;
            cache.init_embedded_adaptors(&glyph, penX, penY);
            drawGray();
            return;
        case agg::glyph_data_outline: {
            resetPath();
            cache.init_embedded_adaptors(&glyph, penX, penY, 1.0);
            agg::conv_transform<FontCacheManager::path_adaptor_type> turned(cache.path_adaptor(), rotation);
            path_.concat_path(turned);
            drawPath(kFillAndStroke);
            return;
        }
        default:
            return;
        }
    };

    const double stretch = fontEngine_->hintingStretch();
    forEachGlyph(text, glyphs, [&](const agg::glyph_cache& glyph) {
        drawGlyph(glyph);
        // LCD advances count stretched units; divided by the stretch they count subpixels.
        penX += type == kLcd ? glyph.advance_x / stretch : glyph.advance_x;
        penY += glyph.advance_y;
    });
}
