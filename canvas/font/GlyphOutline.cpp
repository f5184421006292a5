/*
 * Converts a FreeType outline into AGG's integer path, contour by contour, and plays such a path
 * back as scaled, flattened vertices. PathWriter applies the flip and the rounding to each point
 * on its way in. GlyphVertexSource only refers to the path, which must outlive it, and takes up a
 * new scale at rewind.
 */
#include "canvas/font/GlyphOutline.h"

namespace {

enum PointTag { kConic = 0, kOnCurve = 1, kCubic = 2 };

int tagOf(const FT_Outline& outline, int point) noexcept
{
    // The low two bits hold the point type; FreeType uses higher ones for drop-out control.
    return outline.tags[point] & 3;
}

// 26.6 values pass through pixels as doubles and back with +0.5 and truncation, which
// leaves a non-negative value alone and raises a negative one by one unit.
agg::int32 stored(FT_Pos v) noexcept
{
    return static_cast<agg::int32>(v >= 0 ? v : v + 1);
}

FT_Vector midpoint(const FT_Vector& a, const FT_Vector& b) noexcept
{
    // Two conic controls in a row imply an on-curve point halfway between them. Halves truncate
    // towards zero: 10 and 21 give 15.
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

class PathWriter {
public:
    PathWriter(GlyphPath& path, bool flip) noexcept : path_(path), flip_(flip) {}

    void moveTo(const FT_Vector& p) { path_.move_to(x(p), y(p)); }
    void lineTo(const FT_Vector& p) { path_.line_to(x(p), y(p)); }
    void conicTo(const FT_Vector& control, const FT_Vector& end)
    {
        path_.curve3(x(control), y(control), x(end), y(end));
    }
    void cubicTo(const FT_Vector& control1, const FT_Vector& control2, const FT_Vector& end)
    {
        path_.curve4(x(control1), y(control1), x(control2), y(control2), x(end), y(end));
    }

private:
    agg::int32 x(const FT_Vector& p) const noexcept { return stored(p.x); }
    // Negated before rounding, so the flipped sign decides: 64 becomes -64 and is stored as -63.
    agg::int32 y(const FT_Vector& p) const noexcept { return stored(flip_ ? -p.y : p.y); }

    GlyphPath& path_;
    bool flip_;
};

// One contour, points first .. last.
bool decomposeContour(const FT_Outline& outline, int first, int last, PathWriter& out)
{
    const FT_Vector* points = outline.points;
    FT_Vector start = points[first];
    int limit = last;

    const int firstTag = tagOf(outline, first);
    if (firstTag == kCubic)
        return false;
    int point = first;
    // A contour may open on a conic control. It then starts at its last point if that is on the
    // curve, which leaves the walk, or else midway between the two. Three conics A, B, C start at
    // mid(A, C) and give curves ending at mid(A, B), mid(B, C) and the start.
    if (firstTag == kConic) {
        if (tagOf(outline, last) == kOnCurve) {
            start = points[last];
            --limit;
        } else {
            start = midpoint(start, points[last]);
        }
        --point; // the walk still visits the first point as a control
    }

    out.moveTo(start);
    while (point < limit) {
        ++point;
        const int tag = tagOf(outline, point);
        if (tag == kOnCurve) {
            out.lineTo(points[point]);
            continue;
        }
        if (tag == kConic) {
            FT_Vector control = points[point];
            for (;;) {
                if (point >= limit) {
                    out.conicTo(control, start);
                    return true;
                }
                ++point;
                const int nextTag = tagOf(outline, point);
                const FT_Vector& next = points[point];
                if (nextTag == kOnCurve) {
                    out.conicTo(control, next);
                    break;
                }
                if (nextTag != kConic)
                    return false;
                out.conicTo(control, midpoint(control, next));
                control = next;
            }
            continue;
        }
        // Cubic controls come in pairs; a lone one makes the contour invalid.
        if (point + 1 > limit || tagOf(outline, point + 1) != kCubic)
            return false;
        const FT_Vector& control1 = points[point];
        const FT_Vector& control2 = points[point + 1];
        point += 2;
        // No point follows the pair, so the curve closes on the start.
        if (point > limit) {
            out.cubicTo(control1, control2, start);
            return true;
        }
        out.cubicTo(control1, control2, points[point]);
    }
    // No closing line is written after a final on-curve point; AGG's rasteriser closes polygons
    // itself.
    return true;
}

} // namespace

bool decomposeOutline(const FT_Outline& outline, bool flip, GlyphPath& path)
{
    PathWriter out(path, flip);
    int first = 0;
    for (int n = 0; n < outline.n_contours; ++n) {
        const int last = outline.contours[n];
        // Each entry is the index of a contour's last point, so the entries must rise and stay
        // within the point array. An outline without contours succeeds and adds nothing.
        if (last < first || last >= outline.n_points)
            return false;
        if (!decomposeContour(outline, first, last, out))
            return false;
        first = last + 1;
    }
    return true;
}

GlyphVertexSource::GlyphVertexSource(GlyphPath& path)
    : transformed_(path, transform_), curves_(transformed_)
{
    curves_.approximation_scale(kApproximationScale);
}

void GlyphVertexSource::rewind(unsigned pathId)
{
    // The converter chain built in the constructor refers to transform_, so assigning it here
    // changes the vertices that follow.
    transform_ = agg::trans_affine_scaling(horizontalScale_, 1.0);
    curves_.rewind(pathId);
}

unsigned GlyphVertexSource::vertex(double* x, double* y)
{
    return curves_.vertex(x, y);
}
