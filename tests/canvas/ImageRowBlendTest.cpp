/*
 * Holds ImageRowBlend's direct loops to the exact bytes of AGG's own blending. Each comparison
 * starts from two equal copies of a target, blends the same source area into one through the code
 * under test and into the other through libraryBlend, then compares the whole buffers, so a write
 * outside the area fails as well. The remaining tests cover modes the loops decline and buffers
 * that share memory, where the order of rows affects the result.
 */
#include "canvas/ImageRowBlend.h"

#include "CanvasFixture.h"
#include "canvas/BlendMode.h"

#include <random>

namespace canvastest {
namespace {

// Pixels of every kind the loops treat apart: transparent, opaque, partial, and colour
// above alpha as unpremultiplied data brings.
Pixels mixedPixels(unsigned w, unsigned h, unsigned seed, bool bottomUp)
{
    Pixels p(w, h, kTransparent, bottomUp);
    // The same seed repeats the same pixels in one build, but uniform_int_distribution may map
    // them differently in another standard library, so no test may expect fixed values.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            // Drawn for every pixel, even where the case does not use it.
            const auto a = static_cast<uint8_t>(byte(random));
            switch ((x + y * 3) % 5) {
            case 0: p.set(x, y, kTransparent); break;
            case 1: p.set(x, y, Bgra{static_cast<uint8_t>(byte(random)), 10, 200, 255}); break;
            // Colours at or below alpha, as valid premultiplied data has them.
            case 2: p.set(x, y, Bgra{static_cast<uint8_t>(a / 2), static_cast<uint8_t>(a / 3), a, a}); break;
            default:
                p.set(x, y, Bgra{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                                 static_cast<uint8_t>(byte(random)), a});
            }
        }
    }
    return p;
}

// The pixel formats' own blend, as the canvas does it without the direct loops.
void libraryBlend(int32_t mode, agg::rendering_buffer image, const agg::rect_i& area, agg::rendering_buffer target,
                  int dx, int dy, agg::cover_type cover)
{
    agg::pixfmt_bgra32_pre source(image);
    // kPlainAlpha has a pixel format of its own; the other modes are passed as the operator index
    // of the compositing format.
    if (mode == BlendMode::kPlainAlpha) {
        VelmoCanvas::PixFormatPre format(target);
        agg::renderer_base<VelmoCanvas::PixFormatPre> base(format);
        // The area has inclusive corners in source coordinates, and dx and dy are added to reach
        // the target. The buffers are views passed by value, so the caller's pixels change.
        base.blend_from(source, &area, dx, dy, cover);
    } else {
        VelmoCanvas::PixFormatCompPre format(target, static_cast<unsigned>(mode));
        agg::renderer_base<VelmoCanvas::PixFormatCompPre> base(format);
        base.blend_from(source, &area, dx, dy, cover);
    }
}

struct RowCase {
    int32_t mode;
    unsigned cover;
    agg::rect_i area;
    int dx;
    int dy;
    bool bottomUp;
};

TEST(ImageRowBlend, GivesTheLibraryBytes)
{
    // Every shifted area fits the 16 x 14 target, so nothing here relies on clipping: {3, 2, 8, 7}
    // moved by (-3, 4) covers columns 0 .. 5 and rows 6 .. 11. Covers 0, 1, 254 and 255 sit at the
    // limits where shortcuts and rounding matter.
    const RowCase cases[] = {
        {BlendMode::kPlainAlpha, 255, {0, 0, 11, 9}, 0, 0, false},
        {BlendMode::kPlainAlpha, 254, {0, 0, 11, 9}, 2, 1, false},
        {BlendMode::kPlainAlpha, 128, {3, 2, 8, 7}, -3, 4, true},
        {BlendMode::kPlainAlpha, 1, {0, 0, 11, 9}, 0, 2, false},
        {BlendMode::kPlainAlpha, 0, {0, 0, 11, 9}, 1, 0, false},
        {BlendMode::kPlus, 255, {0, 0, 11, 9}, 0, 0, false},
        {BlendMode::kPlus, 127, {0, 0, 11, 9}, 3, 2, true},
        {BlendMode::kPlus, 200, {5, 1, 11, 4}, -5, 7, false},
        {BlendMode::kPlus, 1, {0, 0, 11, 9}, 0, 0, false},
        {BlendMode::kPlus, 0, {0, 0, 11, 9}, 0, 0, false},
    };
    unsigned seed = 1;
    for (const RowCase& c : cases) {
        Pixels image = mixedPixels(12, 10, seed++, false);
        Pixels direct = mixedPixels(16, 14, seed++, c.bottomUp);
        // Must be copied before the first blend, so that both start from the same bytes.
        Pixels library = direct;
        agg::rendering_buffer target = direct.buffer();
        ImageRowBlend::blend(c.mode, image.buffer(), c.area, target, c.dx, c.dy,
                             static_cast<agg::cover_type>(c.cover));
        libraryBlend(c.mode, image.buffer(), c.area, library.buffer(), c.dx, c.dy,
                     static_cast<agg::cover_type>(c.cover));
        EXPECT_EQ(direct.bytes, library.bytes) << "mode " << c.mode << " cover " << c.cover;
    }
}

TEST(ImageRowBlend, OtherModesAreLeftToTheLibrary)
{
    EXPECT_TRUE(ImageRowBlend::supports(BlendMode::kPlainAlpha));
    EXPECT_TRUE(ImageRowBlend::supports(BlendMode::kPlus));
    EXPECT_FALSE(ImageRowBlend::supports(BlendMode::kMultiply));
    Pixels image = mixedPixels(4, 4, 7, false);
    Pixels target = mixedPixels(4, 4, 8, false);
    const std::vector<uint8_t> before = target.bytes;
    agg::rendering_buffer rows = target.buffer();
    // An unsupported mode must return without touching the target.
    ImageRowBlend::blend(BlendMode::kMultiply, image.buffer(), {0, 0, 3, 3}, rows, 0, 0, 255);
    EXPECT_EQ(target.bytes, before);
}

TEST(ImageRowBlend, OverlapIsSeenWhateverTheRowOrder)
{
    Pixels whole(8, 8);
    agg::rendering_buffer top(whole.memory(), 8, 4, 32);
    // With a negative stride AGG still takes the lowest address, so this view covers the same rows
    // 4 .. 7 as lower, starting from row 7.
    agg::rendering_buffer bottomUp(whole.memory() + 4 * 32, 8, 4, -32);
    agg::rendering_buffer lower(whole.memory() + 4 * 32, 8, 4, 32);
    // Bytes 0 .. 127 against 128 .. 255: touching is not overlapping.
    EXPECT_FALSE(ImageRowBlend::overlaps(top, lower));
    EXPECT_TRUE(ImageRowBlend::overlaps(bottomUp, lower));
    EXPECT_TRUE(ImageRowBlend::overlaps(whole.buffer(), top));
    Pixels other(8, 8);
    EXPECT_FALSE(ImageRowBlend::overlaps(other.buffer(), whole.buffer()));
}

// The canvas blends a buffer into itself through the library, rows in the safe order.
TEST(ImageRowBlend, CanvasBlendIntoItselfMatchesTheLibrary)
{
    for (int32_t mode : {BlendMode::kPlainAlpha, BlendMode::kPlus}) {
        CanvasOn viaCanvas(12, 10);
        viaCanvas.pixels = mixedPixels(12, 10, 21, false);
        // The assignment above may have replaced the pixel storage, so the canvas is attached
        // again.
        viaCanvas.canvas.attach(viaCanvas.pixels.memory(), 12, 10, viaCanvas.pixels.stride());
        Pixels expected = viaCanvas.pixels;
        viaCanvas.canvas.blendMode(mode);
        // Columns 0 .. 7 and rows 0 .. 6 move by (2, 1), so source and destination share most of
        // their pixels.
        viaCanvas.canvas.blendImage(viaCanvas.pixels.buffer(), 0, 0, 7, 6, 2.0, 1.0, 200);
        // Where rows overlap the library reads pixels it has already written.
        libraryBlend(mode, expected.buffer(), {0, 0, 7, 6}, expected.buffer(), 2, 1, 200);
        EXPECT_EQ(viaCanvas.pixels.bytes, expected.bytes) << mode;
    }
}

} // namespace
} // namespace canvastest
