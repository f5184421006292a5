/*
 * Decodes PNG files made in memory and checks the premultiplied pixels, then covers missing
 * sources, memory bitmap sizes and drawing one bitmap into a context. The file builders describe
 * the same 2 × 2 picture in different colour types, so a single expected byte list serves them
 * all. Whenever loading fails, a bitmap has to end up empty, with no size and no pixels, whatever
 * it held before. Pixels take four bytes, with red at offset 2 and alpha at offset 3.
 */
#include "PngBytes.h"

#include "canvas/VelmoCanvas.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/PNGStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using Velmo::CBitmap;
using Velmo::PNGMemoryStream;
using Bytes = std::vector<uint8_t>;
using pngbytes::Layout;

// One 2 × 2 picture: white, mid grey, black, and one fully transparent pixel.
// Premultiplied with a shift: white 254, grey 128 → 127.
const Bytes kExpected = {254, 254, 254, 255, 127, 127, 127, 255, 0, 0, 0, 255, 0, 0, 0, 0};

// Returns the pixels packed row by row, or nothing if the bitmap did not load. The optional flag
// is true only when loadPNG() and isLoaded() agree.
Bytes decoded(const Bytes& file, bool* loaded = nullptr)
{
    CBitmap bitmap;
    PNGMemoryStream stream(file.data(), file.size());
    const bool ok = bitmap.loadPNG(&stream);
    if (loaded)
        *loaded = ok && bitmap.isLoaded();
    if (!bitmap.isLoaded())
        return {};
    const auto& rows = bitmap.rows();
    Bytes out;
    // Rows are fetched one at a time through row_ptr(), so the result does not depend on the
    // stride or on the order of rows in memory.
    for (unsigned y = 0; y < rows.height(); ++y)
        out.insert(out.end(), rows.row_ptr(y), rows.row_ptr(y) + rows.width() * 4);
    return out;
}

// The fourth pixel is transparent because its grey equals the file's transparent colour. At 16
// bits samples are two bytes, high byte first, so 0x80, 0x00 is 0x8000 and comes down to 128.
Bytes greyFile(int bitDepth)
{
    Layout layout;
    layout.colorType = PNG_COLOR_TYPE_GRAY;
    layout.bitDepth = bitDepth;
    layout.transparentColor = true;
    if (bitDepth == 16) {
        layout.transparent.gray = 0x1234;
        return pngbytes::encode(layout, {{0xFF, 0xFF, 0x80, 0x00}, {0x00, 0x00, 0x12, 0x34}});
    }
    layout.transparent.gray = 7;
    return pngbytes::encode(layout, {{255, 128}, {0, 7}});
}

Bytes rgbFile()
{
    Layout layout;
    layout.transparentColor = true;
    // The same colour as the fourth pixel in all three channels; no other pixel may match it.
    layout.transparent.red = 10;
    layout.transparent.green = 200;
    layout.transparent.blue = 30;
    return pngbytes::encode(layout, {{255, 255, 255, 128, 128, 128}, {0, 0, 0, 10, 200, 30}});
}

Bytes paletteFile()
{
    Layout layout;
    layout.colorType = PNG_COLOR_TYPE_PALETTE;
    layout.palette = {{90, 40, 200}, {255, 255, 255}, {128, 128, 128}, {0, 0, 0}};
    // Gives an alpha to entry 0 alone; later entries without one are opaque. Index 0 is the fourth
    // pixel, and its colour must vanish in the result.
    layout.paletteAlpha = {0};
    return pngbytes::encode(layout, {{1, 2}, {3, 0}});
}

Bytes rgbaFile()
{
    Layout layout;
    layout.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // The last pixel has a colour but alpha 0, so premultiplying has to turn it into four zeros.
    return pngbytes::encode(layout, {{255, 255, 255, 255, 128, 128, 128, 255}, {0, 0, 0, 255, 9, 99, 199, 0}});
}

Bytes greyAlpha16File()
{
    Layout layout;
    layout.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    layout.bitDepth = 16;
    // Each pixel is four bytes, 16-bit grey and then 16-bit alpha.
    return pngbytes::encode(layout, {{0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0xFF},
                                     {0x00, 0x00, 0xFF, 0xFF, 0x55, 0x55, 0x00, 0x00}});
}

// Opaque pixels go through the multiplication too: 255 × 255 >> 8 is 254 and 128 × 255 >> 8 is
// 127. A decoder path that skipped this step for files without an alpha channel would differ here.
TEST(PngDecoding, EveryColourTypeOfOnePictureGivesTheSameBytes)
{
    const std::array<std::pair<const char*, Bytes>, 6> files{{{"grey 8 + tRNS", greyFile(8)},
                                                              {"grey 16 + tRNS", greyFile(16)},
                                                              {"RGB + tRNS", rgbFile()},
                                                              {"palette + tRNS", paletteFile()},
                                                              {"RGBA", rgbaFile()},
                                                              {"grey-alpha 16", greyAlpha16File()}}};
    for (const auto& [name, file] : files) {
        // An empty file means that the encoder failed, which should not pass for a decoding error.
        ASSERT_FALSE(file.empty()) << name;
        bool loaded = false;
        EXPECT_EQ(decoded(file, &loaded), kExpected) << name;
        EXPECT_TRUE(loaded) << name;
    }
}

TEST(PngDecoding, BrokenFilesLeaveTheBitmapEmptyAndNotLoaded)
{
    const Bytes good = rgbaFile();
    Bytes corrupt = good;
    // Inside the compressed pixels: the chunk's checksum no longer matches.
    corrupt[corrupt.size() - 20] ^= 0x5A;
    Layout wide;
    // One pixel over the limit. At 1 bit per pixel the row needs 16385 / 8 + 1 = 2049 bytes, and a
    // height of 1 leaves the width as the sole reason to refuse it.
    wide.width = 16385;
    wide.height = 1;
    wide.colorType = PNG_COLOR_TYPE_GRAY;
    wide.bitDepth = 1;
    const Bytes oversized = pngbytes::encode(wide, {Bytes(16385 / 8 + 1, 0)});
    ASSERT_FALSE(oversized.empty());
    const std::array<std::pair<const char*, Bytes>, 5> cases{{{"empty", Bytes{}},
                                                              {"signature only", Bytes(good.begin(), good.begin() + 8)},
                                                              {"truncated", Bytes(good.begin(), good.end() - 30)},
                                                              {"corrupt", corrupt},
                                                              {"wider than 16384", oversized}}};
    for (const auto& [name, file] : cases) {
        CBitmap bitmap;
        // Starts with real pixels, so the checks below prove that a failed load drops them.
        bitmap.createOffscreen(3, 3);
        PNGMemoryStream stream(file.data(), file.size());
        EXPECT_FALSE(bitmap.loadPNG(&stream)) << name;
        EXPECT_FALSE(bitmap.isLoaded()) << name;
        EXPECT_EQ(bitmap.getWidth(), 0.0) << name;
        EXPECT_EQ(bitmap.getHeight(), 0.0) << name;
        EXPECT_EQ(bitmap.rows().buf(), nullptr) << name;
        EXPECT_EQ(bitmap.getPixelBuffer()->getPixels(), nullptr) << name;
    }
}

TEST(PngDecoding, NoStreamIsRefused)
{
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.loadPNG(nullptr));
    EXPECT_FALSE(bitmap.isLoaded());
}

TEST(PngSources, MemoryReadPastTheEndCopiesNothing)
{
    const uint8_t data[4] = {1, 2, 3, 4};
    PNGMemoryStream stream(data, sizeof data);
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_TRUE(stream.read(out, 3));
    // One byte is left, and a read is all or nothing. Had that byte been copied, out[0] would now
    // be 4, and the position would have moved on from 3.
    EXPECT_FALSE(stream.read(out, 2));
    EXPECT_EQ(stream.position(), 3u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(out[3], 9);
}

TEST(PngSources, MissingSourcesLeaveTheBitmapEmpty)
{
    // The constructors report failure through isLoaded(), whereas the load functions further down
    // also return false.
    CBitmap fromStore("no such image.png", false);
    EXPECT_FALSE(fromStore.isLoaded());
    EXPECT_EQ(fromStore.getWidth(), 0.0);
    CBitmap fromFile("/nonexistent/image.png", true);
    EXPECT_FALSE(fromFile.isLoaded());
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.loadFromFile("/nonexistent/image.png"));
    EXPECT_FALSE(bitmap.loadFromWindowsResource(Velmo::ResourceDescription{0, 101, nullptr}));
}

TEST(MemoryBitmap, SizesAreMadeUsableOrRefused)
{
    Velmo::CMemoryBitmap pixels;
    // Zero sizes are raised to 1, giving one pixel and a stride of 4 bytes.
    ASSERT_TRUE(pixels.create(0, 0));
    EXPECT_EQ(pixels.width(), 1);
    EXPECT_EQ(pixels.height(), 1);
    EXPECT_EQ(pixels.stride(), 4);
    EXPECT_EQ(pixels.bitsPerPixel(), 32);
    EXPECT_FALSE(pixels.create(-1, 4));
    // 32768 × 32768 × 4 is 2^32 bytes, more than a 32-bit size can hold. The refusals also drop
    // the single pixel made before.
    EXPECT_FALSE(pixels.create(32768, 32768));
    EXPECT_EQ(pixels.getPixels(), nullptr);
    EXPECT_EQ(pixels.sizeInBytes(), 0);
}

TEST(BitmapDrawing, DrawsAtTheDestinationWithinTheClip)
{
    CBitmap image;
    image.createOffscreen(4, 4);
    image.getDrawContext()->setFillColor(Velmo::kColorRed);
    image.getDrawContext()->drawRectangle(Velmo::CRect(0, 0, 4, 4), Velmo::kDrawFilled);
    Velmo::CDrawContext target(nullptr);
    // The image covers 10 to 14 both ways and the clip ends at 12, so just columns and rows 10 and
    // 11 get painted.
    target.setClipRect(Velmo::CRect(0, 0, 12, 12));
    // Drawing may not leave a changed clip behind for whatever is drawn next.
    const Velmo::CRect clipBefore = target.getSurfaceClip();
    image.draw(&target, Velmo::CRect(10, 10, 14, 14));
    const agg::rendering_buffer rows = target.getCanvas()->attachedBuffer();
    EXPECT_EQ(rows.row_ptr(10)[10 * 4 + 3], 255);
    EXPECT_EQ(rows.row_ptr(11)[11 * 4 + 2], 255);
    EXPECT_EQ(rows.row_ptr(12)[12 * 4 + 3], 0); // past the clip
    EXPECT_EQ(target.getSurfaceClip(), clipBefore);

    Velmo::CDrawContext outside(nullptr);
    // An empty clip lets no pixel through, not even where the image would lie on the surface.
    outside.setClipRect(Velmo::CRect(500, 500, 500, 500));
    image.draw(&outside, Velmo::CRect(0, 0, 4, 4));
    EXPECT_EQ(outside.getCanvas()->attachedBuffer().row_ptr(1)[1 * 4 + 3], 0);
}

TEST(BitmapDrawing, OwnContextHasTheImageSize)
{
    CBitmap image;
    image.createOffscreen(30, 20);
    EXPECT_EQ(image.getDrawContext()->getClipRect(), Velmo::CRect(0, 0, 30, 20));
}

} // namespace
