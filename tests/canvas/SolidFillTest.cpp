/*
 * Draws each shape twice over the same background, once through VelmoCanvas and once through plain
 * AGG calls, and requires identical bytes. The AGG side keeps a cover for each pixel, so it is the
 * yardstick for the canvas's handling of runs.
 */
#include "CanvasFixture.h"

#include <agg_bezier_arc.h>
#include <agg_conv_curve.h>
#include <agg_path_storage.h>

#include <numbers>

namespace canvastest {
namespace {

struct FillCase {
    double x1, y1, x2, y2;
    // When set, the shape is the ellipse inscribed in the box from (x1, y1) to (x2, y2).
    bool round;
    agg::rgba8 color;
};

// The plain solid fill through the library with a per-pixel cover scanline.
void libraryFill(Pixels& target, const FillCase& c)
{
    agg::rendering_buffer rows = target.buffer();
    VelmoCanvas::PixFormat format(rows);
    VelmoCanvas::RenBase base(format);
    VelmoCanvas::RenSolid solid(base);
    agg::rasterizer_scanline_aa<> rasterizer;
    // This gamma maps each cover to itself, so the blend uses the raw coverage.
    rasterizer.gamma(agg::gamma_none());
    if (c.round) {
        agg::bezier_arc shape((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, (c.x2 - c.x1) / 2, (c.y2 - c.y1) / 2, 0.0,
                              2.0 * std::numbers::pi);
        agg::path_storage path;
        path.concat_path(shape);
        path.close_polygon();
        // The arc comes as Bezier curves; without this converter the rasterizer would take their
        // control points as polygon corners.
        agg::conv_curve<agg::path_storage> curve(path);
        rasterizer.add_path(curve);
    } else {
        rasterizer.move_to_d(c.x1, c.y1);
        rasterizer.line_to_d(c.x2, c.y1);
        rasterizer.line_to_d(c.x2, c.y2);
        rasterizer.line_to_d(c.x1, c.y2);
        rasterizer.close_polygon();
    }
    agg::scanline_u8 scanline;
    solid.color(c.color);
    agg::render_scanlines(rasterizer, scanline, solid);
}

// Runs of one cover are blended a run at a time; the bytes stay those of the per-pixel path.
TEST(SolidFill, GivesThePerPixelCoverBytes)
{
    // Covers whole and fractional edges, opaque and translucent colours, ellipses, and a nearly
    // transparent box that overhangs the target on all sides.
    const FillCase cases[] = {
        {2, 2, 30, 20, false, {250, 200, 60, 255}},
        {2, 2, 30, 20, false, {10, 11, 16, 150}},
        {1.5, 2.25, 29.75, 19.5, false, {161, 163, 193, 60}},
        {0.3, 0.7, 31.2, 23.9, false, {255, 255, 255, 255}},
        {3, 1, 29, 22, true, {10, 11, 16, 150}},
        {3.4, 1.6, 28.1, 22.2, true, {250, 200, 60, 255}},
        {-5, -5, 40, 40, false, {1, 2, 3, 1}},
    };
    for (const FillCase& c : cases) {
        CanvasOn canvas(32, 24, Bgra{40, 80, 120, 200});
        // Must be taken before the canvas draws, so that both renderings blend over the same
        // untouched background.
        Pixels expected = canvas.pixels;
        canvas.canvas.noLine();
        canvas.canvas.fillColor(c.color);
        if (c.round) {
            canvas.canvas.ellipse((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, (c.x2 - c.x1) / 2, (c.y2 - c.y1) / 2);
        } else {
            canvas.canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
        }
        libraryFill(expected, c);
        EXPECT_EQ(canvas.pixels.bytes, expected.bytes) << c.x1 << "," << c.y1 << " round " << c.round;
    }
}

} // namespace
} // namespace canvastest
