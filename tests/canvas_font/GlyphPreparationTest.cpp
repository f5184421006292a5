/*
 * FontEngine is driven with a real font in its four modes, and its sizes, bytes, bounds, advances
 * and error states are checked against each other and against the FreeType slot. PreparedFace
 * performs the setup; prepareGlyph must then run before dataSize, bounds or writeGlyphTo describe
 * a glyph. Written bytes are parsed back into rows and spans, which expectConsistent and the size
 * helpers compare with the header and the reported length. The tests at the end go below the
 * engine and feed synthetic bitmaps and paths to the row storage, where each expected byte can be
 * worked out by hand.
 */
#include "canvas/font/FontEngine.h"
#include "canvas/font/MonoGlyphRows.h"

#include "tests/canvas_font/GlyphBytes.h"
#include "tests/canvas_font/TestFonts.h"

#include <agg_renderer_scanline.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

using glyphbytes::Bytes;
using glyphbytes::concat;
using glyphbytes::int32s;
using glyphbytes::Parsed;
using glyphbytes::readInt32;

// Mode numbers as loadFont takes them.
constexpr int32_t kMono = 0, kGray = 1, kLcd = 2, kOutline = 3;

// The engine as the canvas sets it up: one face from memory, hinted, sized, y down.
class PreparedFace {
public:
    // The font bytes sit in a function-local static and so outlive the engine. LCD mode also sets
    // a width, three subpixels per pixel times the hinting stretch: a height of 12 asks for 36 *
    // kHintingStretch.
    PreparedFace(int32_t mode, int32_t hinting = 2, bool flip = true, double height = 12.0)
    {
        const auto& font = testfonts::regular();
        loaded = engine.loadFont("arial.ttf", 0, mode, font.data(), testfonts::sizeOf(font));
        engine.hinting(hinting);
        engine.flipY(flip);
        engine.height(height);
        if (mode == kLcd)
            engine.width(height * 3.0 * FontEngine::kHintingStretch);
    }

    // Call after a successful prepareGlyph, since dataSize() sets the length of the buffer that
    // writeGlyphTo fills.
    Bytes written()
    {
        Bytes data(engine.dataSize());
        engine.writeGlyphTo(data.data());
        return data;
    }

    FontEngine engine{32};
    bool loaded = false;
};

// Layout facts every serialised coverage glyph obeys.
void expectConsistent(const Parsed& parsed, const agg::rect_i& bounds, bool descending)
{
    // A failed ASSERT leaves this helper, not the calling test, which carries on with its own
    // checks.
    ASSERT_TRUE(parsed.wellFormed);
    ASSERT_FALSE(parsed.rows.empty());
    // Starting from the opposite extremes lets the first row and span set all four values.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (std::size_t i = 0; i < parsed.rows.size(); ++i) {
        const auto& row = parsed.rows[i];
        // The comparison is strict, so two records for the same y fail as well as records out of
        // order.
        if (i > 0) {
            if (descending)
                EXPECT_LT(row.y, parsed.rows[i - 1].y);
            else
                EXPECT_GT(row.y, parsed.rows[i - 1].y);
        }
        minY = std::min(minY, row.y);
        maxY = std::max(maxY, row.y);
        ASSERT_FALSE(row.spans.empty());
        for (const auto& span : row.spans) {
            EXPECT_GT(span.length, 0);
            minX = std::min(minX, span.x);
            // The last covered column is inclusive: a span at 5 of length 2 covers 5 and 6.
            maxX = std::max(maxX, span.x + span.length - 1);
        }
    }
    // Header edges are inclusive, while bounds() lies one past the last column and row: a header
    // maxX of 14 goes with an x2 of 15.
    EXPECT_EQ(parsed.header.minX, minX);
    EXPECT_EQ(parsed.header.minY, minY);
    EXPECT_EQ(parsed.header.maxX, maxX);
    EXPECT_EQ(parsed.header.maxY, maxY);
    EXPECT_EQ(bounds.x1, minX);
    EXPECT_EQ(bounds.y1, minY);
    EXPECT_EQ(bounds.x2, maxX + 1);
    EXPECT_EQ(bounds.y2, maxY + 1);
}

std::size_t monoSize(const Parsed& parsed)
{
    // Sixteen bytes are the four header integers. A row adds its y and span count, and a span its
    // x and length. Two rows with two spans and one span make 16 + 24 + 16 = 56 bytes.
    std::size_t size = 16;
    for (const auto& row : parsed.rows)
        size += 8 + 8 * row.spans.size();
    return size;
}

std::size_t graySize(const Parsed& parsed)
{
    // Same header as the mono form, but a row opens with three integers: its own byte size, y and
    // span count.
    std::size_t size = 16;
    for (const auto& row : parsed.rows) {
        size += 12;
        // A span has one cover byte per pixel after its x and length. A negative length is AGG's
        // mark for a solid run, which carries a single cover.
        for (const auto& span : row.spans)
            size += 8 + (span.length < 0 ? 1 : span.length);
    }
    return size;
}

TEST(GlyphPreparationTest, SpaceInCoverageModesIsAHeaderOnly)
{
    // A blank glyph is a success, not a failure: it has no rows but still moves the pen. The
    // header keeps its inverted start values, minimum above maximum, and the bounds add one to
    // each maximum, so -2147483647 becomes -2147483646.
    for (const int32_t mode : {kMono, kGray, kLcd}) {
        SCOPED_TRACE(mode);
        PreparedFace face(mode);
        ASSERT_TRUE(face.engine.prepareGlyph(' '));
        EXPECT_EQ(face.engine.dataSize(), 16u);
        EXPECT_EQ(face.engine.dataType(), mode == kMono ? agg::glyph_data_mono : agg::glyph_data_gray8);
        EXPECT_EQ(face.written(), int32s({2147483647, 2147483647, -2147483647, -2147483647}));
        const agg::rect_i& b = face.engine.bounds();
        EXPECT_EQ(b.x1, 2147483647);
        EXPECT_EQ(b.y1, 2147483647);
        EXPECT_EQ(b.x2, -2147483646);
        EXPECT_EQ(b.y2, -2147483646);
        EXPECT_GT(face.engine.advanceX(), 0.0);
    }
}

TEST(GlyphPreparationTest, SpaceInOutlineModeHasNoData)
{
    // Outline data has no header, so a blank glyph takes zero bytes, and its bounds are a zero box
    // and not the inverted one of the coverage modes.
    PreparedFace face(kOutline);
    ASSERT_TRUE(face.engine.prepareGlyph(' '));
    EXPECT_EQ(face.engine.dataSize(), 0u);
    EXPECT_EQ(face.engine.dataType(), agg::glyph_data_outline);
    const agg::rect_i& b = face.engine.bounds();
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.y1, 0);
    EXPECT_EQ(b.x2, 0);
    EXPECT_EQ(b.y2, 0);
    // The filler bytes reveal any write: with a data size of zero, writeGlyphTo must leave the
    // buffer as it was.
    Bytes sentinel(8, 0xEE);
    face.engine.writeGlyphTo(sentinel.data());
    EXPECT_EQ(sentinel, Bytes(8, 0xEE));
}

TEST(GlyphPreparationTest, MonoHRecordsDescendInY)
{
    // Records descend in y with either setting. Unflipped rows are stored from the top of the
    // bitmap, flipped rows from its bottom.
    for (const bool flip : {true, false}) {
        SCOPED_TRACE(flip);
        PreparedFace face(kMono, 2, flip);
        ASSERT_TRUE(face.engine.prepareGlyph('H'));
        const Bytes data = face.written();
        ASSERT_EQ(data.size(), face.engine.dataSize());
        const Parsed parsed = glyphbytes::parseMono(data);
        expectConsistent(parsed, face.engine.bounds(), true);
        EXPECT_EQ(monoSize(parsed), data.size());

        // The slot belongs to the face and is overwritten by the next glyph load, so it is read
        // right after prepareGlyph.
        const FT_GlyphSlot slot = face.engine.currentFace()->glyph;
        const int rows = static_cast<int>(slot->bitmap.rows);
        const int top = slot->bitmap_top;
        // Every row of H has ink: the first and last rows name the bitmap's edges.
        ASSERT_EQ(parsed.rows.size(), static_cast<std::size_t>(rows));
        // With 9 rows and a top of 9, flipped records run from -1 to -9 and unflipped ones from 8
        // to 0.
        EXPECT_EQ(parsed.rows.front().y, flip ? rows - top - 1 : top - 1);
        EXPECT_EQ(parsed.rows.back().y, flip ? -top : top - rows);
        EXPECT_EQ(parsed.header.minX, slot->bitmap_left);
        // FreeType gives this advance in 1/64 pixel.
        EXPECT_DOUBLE_EQ(face.engine.advanceX(), slot->advance.x / 64.0);
    }
}

TEST(GlyphPreparationTest, GrayHRecordsAscendInY)
{
    // Gray rows come out of AGG's rasterizer, which sweeps from the smallest y upwards, hence the
    // opposite order to mono.
    PreparedFace face(kGray);
    ASSERT_TRUE(face.engine.prepareGlyph('H'));
    const Bytes data = face.written();
    const Parsed parsed = glyphbytes::parseGray(data);
    expectConsistent(parsed, face.engine.bounds(), false);
    EXPECT_EQ(graySize(parsed), data.size());
    // y points down: the glyph stands above the baseline, at negative y.
    EXPECT_LT(parsed.header.minY, -7);
    EXPECT_LE(parsed.header.maxY, 0);
    EXPECT_EQ(face.engine.advanceX(), face.engine.currentFace()->glyph->advance.x / 64.0);
}

TEST(GlyphPreparationTest, LcdHCountsSubpixelsAndUsesTheLinearAdvance)
{
    PreparedFace gray(kGray);
    PreparedFace lcd(kLcd);
    ASSERT_TRUE(gray.engine.prepareGlyph('H'));
    ASSERT_TRUE(lcd.engine.prepareGlyph('H'));
    const Bytes data = lcd.written();
    const Parsed parsed = glyphbytes::parseGray(data);
    expectConsistent(parsed, lcd.engine.bounds(), false);
    EXPECT_EQ(graySize(parsed), data.size());

    const int grayWidth = gray.engine.bounds().x2 - gray.engine.bounds().x1;
    const int lcdWidth = lcd.engine.bounds().x2 - lcd.engine.bounds().x1;
    // Three subpixels per pixel, plus two that the filter adds on either side: a gray width of 8
    // predicts 28. The tolerance leaves room for hinting and edge rounding at the different
    // widths.
    EXPECT_NEAR(lcdWidth, 3 * grayWidth + 4, 6);
    // The linear advance is 16.16 fixed point, so it is divided by 65536 and not by 64. It is in
    // stretched subpixels, and dividing by 3 * kHintingStretch brings it back to pixels, within
    // one pixel of the gray advance.
    EXPECT_EQ(lcd.engine.advanceX(), lcd.engine.currentFace()->glyph->linearHoriAdvance / 65536.0);
    EXPECT_NEAR(lcd.engine.advanceX() / (3.0 * FontEngine::kHintingStretch), gray.engine.advanceX(), 1.0);
    // The filter never produces more than 251.
    for (const auto& row : parsed.rows)
        for (const auto& span : row.spans)
            for (const uint8_t c : span.covers)
                EXPECT_LE(c, 251);
}

TEST(GlyphPreparationTest, OutlineHMatchesTheFontPointsWordForWord)
{
    // The expected words are rebuilt here from the slot's own points, independently of
    // decomposeOutline, so a change to rounding, flipping or packing shows up as a byte
    // difference.
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        PreparedFace face(kOutline, 0, flip);
        ASSERT_TRUE(face.engine.prepareGlyph('H'));
        const FT_Outline& outline = face.engine.currentFace()->glyph->outline;
        // H is one contour of on-curve points: a move and a line per further point.
        ASSERT_EQ(outline.n_contours, 1);
        Bytes expected;
        for (int i = 0; i < outline.n_points; ++i) {
            // The upper tag bits can hold other FreeType flags, so the mask keeps the two that
            // give the point type.
            ASSERT_EQ(outline.tags[i] & 3, 1);
            // Negating before rounding matters: y 640 flips to -640 and is raised to -639, where
            // the other order would give -640.
            const FT_Pos y = flip ? -outline.points[i].y : outline.points[i].y;
            const auto round = [](FT_Pos v) { return static_cast<int32_t>(v < 0 ? v + 1 : v); };
            const int32_t command = i == 0 ? 0 : 1;
            glyphbytes::appendInt32(expected, round(outline.points[i].x) * 2 | (command & 1));
            glyphbytes::appendInt32(expected, round(y) * 2 | (command >> 1));
        }
        // Two 32-bit words per point and no header.
        EXPECT_EQ(face.engine.dataSize(), 8u * outline.n_points);
        EXPECT_EQ(face.written(), expected);

        const agg::rect_i& b = face.engine.bounds();
        EXPECT_LT(b.x1, b.x2);
        // Flipped, the top of the letter is the smaller edge, y1 = -9; unflipped it is y2 = 9.
        EXPECT_EQ(flip ? -b.y1 : b.y2, 9); // cap height of 12 px Liberation Sans, rounded out
    }
}

TEST(GlyphPreparationTest, MissingCharacterUsesGlyphZero)
{
    PreparedFace face(kGray);
    ASSERT_TRUE(face.engine.prepareGlyph(0x4E00));
    EXPECT_EQ(face.engine.glyphIndex(), 0u);
    EXPECT_GT(face.engine.dataSize(), 16u);
}

TEST(GlyphPreparationTest, ModeOutsideTheFourFailsWithoutError)
{
    // lastError() stays 0 for an unknown mode, so the return value is what tells a caller that
    // nothing was prepared.
    for (const int32_t mode : {4, 7, -1}) {
        PreparedFace face(mode);
        EXPECT_FALSE(face.engine.prepareGlyph('H'));
        EXPECT_EQ(face.engine.lastError(), 0);
        EXPECT_EQ(face.engine.dataSize(), 0u);
    }
}

TEST(GlyphPreparationTest, NoFaceFailsWithGlyphIndexZero)
{
    // Unlike an unknown mode, a missing face does leave a nonzero error.
    FontEngine engine(32);
    EXPECT_FALSE(engine.prepareGlyph('H'));
    EXPECT_EQ(engine.glyphIndex(), 0u);
    EXPECT_NE(engine.lastError(), 0);
}

TEST(GlyphPreparationTest, KerningNeedsTwoGlyphsAndAKerningFace)
{
    PreparedFace face(kGray);
    // addKerning works on the caller's position, so the start values are nonzero to show that a
    // refused call leaves both untouched. Index 0 on either side is refused.
    double x = 3.0, y = 4.0;
    EXPECT_FALSE(face.engine.addKerning(0, 5, x, y));
    EXPECT_FALSE(face.engine.addKerning(5, 0, x, y));
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);
    FontEngine empty(32);
    EXPECT_FALSE(empty.addKerning(5, 6, x, y));
    const FT_Face f = face.engine.currentFace();
    const FT_UInt a = FT_Get_Char_Index(f, 'A'), v = FT_Get_Char_Index(f, 'V');
    // Comparing with FT_HAS_KERNING keeps the test valid whether or not the installed font has a
    // kerning table.
    EXPECT_EQ(face.engine.addKerning(a, v, x, y), FT_HAS_KERNING(f) != 0);
}

// A one-bit bitmap of two rows, 10 columns: row 0 has columns 0, 1 and 9, row 1 is blank,
// row 2 has column 4.
struct MonoBitmap {
    // Two bytes per row, leftmost pixel in the highest bit: 0xC0 sets columns 0 and 1, 0x40 in the
    // second byte sets column 8 + 1 = 9, and 0x08 sets column 4.
    uint8_t bits[6] = {0xC0, 0x40, 0x00, 0x00, 0x08, 0x00};
    FT_Bitmap bitmap{};
    MonoBitmap()
    {
        bitmap.rows = 3;
        bitmap.width = 10;
        bitmap.pitch = 2;
        // The buffer points at this object's own array, so the bitmap is usable just as long as
        // the object stays alive and in place.
        bitmap.buffer = bits;
        bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    }
};

Bytes serializedMono(agg::scanline_storage_bin& storage)
{
    Bytes data(storage.byte_size());
    storage.serialize(data.data());
    // The engine writes the same bytes with the empty-safe header.
    return data;
}

TEST(MonoGlyphRowsTest, SyntheticBitmapSerialisesByteForByte)
{
    const MonoBitmap glyph;
    agg::scanline_bin scanline;
    agg::scanline_storage_bin storage;

    // Left 5 shifts columns 0, 1 and 9 to 5, 6 and 14; top 8 puts row 0 at y = 7 and row 2 at y =
    // 5. The blank row between them gets no record.
    storeMonoRows(glyph.bitmap, 5, 8, false, scanline, storage);
    EXPECT_EQ(serializedMono(storage), concat({int32s({5, 5, 14, 7}),
                                               int32s({7, 2, 5, 2, 14, 1}),
                                               int32s({5, 1, 9, 1})}));

    // Flipped, row r lands at y = r - 8, and the lowest row is stored first: -6, then -8. The same
    // storage is passed again, and the result holds none of the earlier rows, so storeMonoRows has
    // to start from an empty storage.
    storeMonoRows(glyph.bitmap, 5, 8, true, scanline, storage);
    EXPECT_EQ(serializedMono(storage), concat({int32s({5, -8, 14, -6}),
                                               int32s({-6, 1, 9, 1}),
                                               int32s({-8, 2, 5, 2, 14, 1})}));
}

TEST(MonoGlyphRowsTest, EmptyBitmapStoresNothing)
{
    FT_Bitmap empty{};
    agg::scanline_bin scanline;
    agg::scanline_storage_bin storage;
    // Zero rows leave the 16-byte header alone.
    storeMonoRows(empty, 0, 0, true, scanline, storage);
    EXPECT_EQ(storage.byte_size(), 16u);
}

TEST(CoverageSerialisationTest, SyntheticSquareRasterisesToFullCovers)
{
    // A 2 x 2 pixel square from (1, -2) to (3, 0) through the same stages as a gray8 glyph.
    GlyphPath path;
    // Coordinates are in 1/64 pixel with y down, so 64 is x = 1 and -128 is y = -2. The last edge
    // is left out, because the vertex source closes the polygon.
    path.move_to(64, -128);
    path.line_to(192, -128);
    path.line_to(192, 0);
    path.line_to(64, 0);
    GlyphVertexSource source(path);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    LcdScanlineStorage storage;
    rasterizer.add_path(source);
    // render_scanlines calls prepare() itself once the rasterizer has cells; with no cells it
    // returns before that, and this call is what empties the storage.
    storage.prepare();
    agg::render_scanlines(rasterizer, scanline, storage);

    Bytes data(storage.byteSize());
    storage.serialize(data.data());
    // The square fills columns 1 and 2 of rows -2 and -1, since its far edges at 3 and 0 are
    // exclusive. Each record takes 12 + 8 + 2 = 22 bytes, and the covers are unfiltered because
    // the LCD flag was not turned on.
    EXPECT_EQ(data, concat({int32s({1, -2, 2, -1}),
                            int32s({22, -2, 1, 1, 2}), Bytes{255, 255},
                            int32s({22, -1, 1, 1, 2}), Bytes{255, 255}}));
}

} // namespace
