#pragma once

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>
#include <agg_path_storage_integer.h>
#include <agg_trans_affine.h>

#include <ft2build.h>
#include FT_OUTLINE_H

// A glyph outline in 1/64 pixel: two 32-bit words per vertex, each holding the coordinate
// shifted left by one and one bit of the vertex command.
using GlyphPath = agg::path_storage_integer<agg::int32, 6>;

// Appends the outline's contours to `path`, y negated when `flip`. False for a contour
// that starts on a cubic control or continues a control point with a point that may not
// follow it; what was appended up to there stays in the path.
bool decomposeOutline(const FT_Outline& outline, bool flip, GlyphPath& path);

// The glyph path as the rasteriser reads it: scaled horizontally, curves flattened.
class GlyphVertexSource {
public:
    explicit GlyphVertexSource(GlyphPath& path);
    GlyphVertexSource(const GlyphVertexSource&) = delete;
    GlyphVertexSource& operator=(const GlyphVertexSource&) = delete;

    void horizontalScale(double scale) noexcept { horizontalScale_ = scale; }

    void rewind(unsigned pathId);
    unsigned vertex(double* x, double* y);

private:
    // Curve flattening tolerance suited to glyph sizes.
    static constexpr double kApproximationScale = 4.0;

    double horizontalScale_ = 1.0;
    agg::trans_affine transform_;
    agg::conv_transform<GlyphPath> transformed_;
    agg::conv_curve<agg::conv_transform<GlyphPath>> curves_;
};
