/*
 * Scanlines of known covers are rendered into an LcdScanlineStorage, and what it keeps is read
 * back from its serialised bytes. With the LCD flag on, a cover is spread over its own subpixel
 * and two on each side by three weight tables; with the flag off, covers are stored as they came.
 * The fixture's store() keeps the needed order of flag, prepare() and render() for a single row,
 * and storedRuns parses that row back into runs. Byte-level tests then pin the header and record
 * layout.
 */
#include "canvas/font/LcdScanlineStorage.h"

#include "tests/canvas_font/GlyphBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using glyphbytes::Bytes;
using glyphbytes::int32s;
using glyphbytes::concat;

// One run of neighbouring covers, the first of them at x. It serves both as filter input and as
// expected output.
struct Cells {
    int x;
    Bytes covers;
};

// Fills `sl` with one scanline at y made of the given runs of covers.
agg::scanline_u8& scanlineOf(agg::scanline_u8& sl, int y, const std::vector<Cells>& runs)
{
    // reset() sizes the scanline for the x range and must come before any cells; the runs in these
    // tests lie within -64 to 4096. Runs are added from left to right, as AGG requires, and
    // finalize() sets y at the end.
    sl.reset(-64, 4096);
    for (const Cells& run : runs)
        sl.add_cells(run.x, static_cast<unsigned>(run.covers.size()), run.covers.data());
    sl.finalize(y);
    return sl;
}

Bytes serialized(LcdScanlineStorage& storage)
{
    Bytes data(storage.byteSize());
    storage.serialize(data.data());
    return data;
}

// The stored row of a storage holding exactly one, as (first x, covers) runs.
std::vector<Cells> storedRuns(LcdScanlineStorage& storage)
{
    const glyphbytes::Parsed parsed = glyphbytes::parseGray(serialized(storage));
    EXPECT_TRUE(parsed.wellFormed);
    std::vector<Cells> runs;
    // Any other number of rows gives an empty result, which the callers' size checks reject.
    if (parsed.rows.size() != 1)
        return runs;
    for (const auto& span : parsed.rows[0].spans)
        runs.push_back({span.x, span.covers});
    return runs;
}

class LcdScanlineStorageTest : public ::testing::Test {
protected:
    // prepare() drops what an earlier call stored, so after store() the storage holds at most this
    // one row.
    void store(bool lcd, int y, const std::vector<Cells>& runs)
    {
        storage.lcd(lcd);
        storage.prepare();
        storage.render(scanlineOf(scanline, y, runs));
    }

    LcdScanlineStorage storage;
    agg::scanline_u8 scanline;
};

TEST_F(LcdScanlineStorageTest, WeightTablesHoldTheLiteralConstants)
{
    // Each table maps a cover to its weighted share as an integer, so faint covers lose their
    // outer shares first: 9 gives 3, 1 and 0, 5 gives 1, 0 and 0, and 2 gives nothing.
    struct Row {
        int cover;
        int primary, secondary, tertiary;
    };
    for (const Row& r : std::vector<Row>{{0, 0, 0, 0},
                                         {1, 0, 0, 0},
                                         {2, 0, 0, 0},
                                         {5, 1, 0, 0},
                                         {9, 3, 1, 0},
                                         {10, 3, 1, 0},
                                         {128, 51, 25, 12},
                                         {255, 101, 50, 25}}) {
        SCOPED_TRACE(r.cover);
        EXPECT_EQ(storage.primary()[r.cover], r.primary);
        EXPECT_EQ(storage.secondary()[r.cover], r.secondary);
        EXPECT_EQ(storage.tertiary()[r.cover], r.tertiary);
    }
}

TEST_F(LcdScanlineStorageTest, FilteredBytesNeverExceed251)
{
    // The largest sum arises when a subpixel and its four neighbours are all 255: 101 + 2 * 50 + 2
    // * 25 = 251. The sum thus fits a byte without clamping.
    const int most = storage.primary()[255] + 2 * storage.secondary()[255] + 2 * storage.tertiary()[255];
    EXPECT_EQ(most, 251);
}

struct FilterCase {
    const char* what;
    std::vector<Cells> input;
    std::vector<Cells> stored;
};

// Combines the storage fixture with a parameter, so store() and the tables are available to each
// case.
class LcdFilterTest : public LcdScanlineStorageTest,
                      public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LcdFilterTest, StoresTheFilteredRow)
{
    store(true, 7, GetParam().input);
    const auto runs = storedRuns(storage);
    ASSERT_EQ(runs.size(), GetParam().stored.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].x, GetParam().stored[i].x);
        EXPECT_EQ(runs[i].covers, GetParam().stored[i].covers);
    }
}

// At the edge of a full run the shares build up as 25, 25 + 50 = 75, 176, 226 and 251. With covers
// at 10 and 13, subpixel 11 gets 50 from the first and 25 from the second, 75 together. A cover of
// 9 has an outer share of 0, and zeros are not stored, so its span starts at 9 and not at 8. Zeros
// in the middle of a row likewise end one span and start another.
INSTANTIATE_TEST_SUITE_P(
    Rows, LcdFilterTest,
    ::testing::Values(
        FilterCase{"isolated subpixel", {{10, {255}}}, {{8, {25, 50, 101, 50, 25}}}},
        FilterCase{"run of six",
                   {{10, {255, 255, 255, 255, 255, 255}}},
                   {{8, {25, 75, 176, 226, 251, 251, 226, 176, 75, 25}}}},
        FilterCase{"cover of 9 keeps three cells", {{10, {9}}}, {{9, {1, 3, 1}}}},
        FilterCase{"zero bytes split spans",
                   {{0, {255}}, {20, {255}}},
                   {{-2, {25, 50, 101, 50, 25}}, {18, {25, 50, 101, 50, 25}}}},
        FilterCase{"neighbouring contributions add up",
                   {{10, {255}}, {13, {255}}},
                   {{8, {25, 50, 101, 75, 75, 101, 50, 25}}}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(LcdScanlineStorageTest, FaintCoversVanishAndStoreNoRow)
{
    // All shares of covers 1 and 2 are zero, so the filtered row is empty: no record is written
    // and the extent keeps its empty marks.
    store(true, 3, {{10, {1, 2, 1}}});
    EXPECT_EQ(storage.byteSize(), 16u);
    const CoverageExtent extent = storage.extent();
    EXPECT_EQ(extent.x1, CoverageExtent::kEmptyMin);
    EXPECT_EQ(extent.y2, CoverageExtent::kEmptyMax);
}

TEST_F(LcdScanlineStorageTest, FilteredExtentIsTwoSubpixelsWiderEachSide)
{
    // Input covers 30 to 32, and two subpixels on each side make 28 to 34. Here the extent is
    // inclusive, and y is not widened.
    store(true, 4, {{30, {200, 200, 200}}});
    const CoverageExtent extent = storage.extent();
    EXPECT_EQ(extent.x1, 28);
    EXPECT_EQ(extent.x2, 34);
    EXPECT_EQ(extent.y1, 4);
    EXPECT_EQ(extent.y2, 4);
}

TEST_F(LcdScanlineStorageTest, FlagOffStoresRowsUnchangedByteForByte)
{
    storage.lcd(false);
    storage.prepare();
    storage.render(scanlineOf(scanline, 2, {{5, {10, 20}}, {9, {255}}}));
    storage.render(scanlineOf(scanline, 3, {{-1, {7}}}));
    // The header spans both rows, so its minimum x of -1 comes from the second row and its maximum
    // of 9 from the first. Records are packed without padding: the first takes 31 bytes, so the
    // second starts at offset 47.
    const Bytes expected = concat({
        int32s({-1, 2, 9, 3}),
        int32s({12 + 8 + 2 + 8 + 1, 2, 2, 5, 2}), Bytes{10, 20}, int32s({9, 1}), Bytes{255},
        int32s({12 + 8 + 1, 3, 1, -1, 1}), Bytes{7},
    });
    EXPECT_EQ(serialized(storage), expected);
}

TEST_F(LcdScanlineStorageTest, FlagOnSerialisesTheFilteredRecord)
{
    store(true, 0, {{3, {255}}});
    // A cover at 3 spreads over 1 to 5, and the record size of 25 includes its own 12-byte head.
    const Bytes expected = concat({
        int32s({1, 0, 5, 0}),
        int32s({12 + 8 + 5, 0, 1, 1, 5}), Bytes{25, 50, 101, 50, 25},
    });
    EXPECT_EQ(serialized(storage), expected);
}

TEST_F(LcdScanlineStorageTest, PrepareEmptiesAndRowsGrowForWideScanlines)
{
    // The first row is far wider than the others and makes the row buffers grow. Had it survived
    // the second store(), there would be two rows and an x2 of 3001, not 2.
    store(true, 0, {{0, Bytes(3000, 255)}});
    store(true, 1, {{0, {255}}});
    EXPECT_EQ(storedRuns(storage).size(), 1u);
    EXPECT_EQ(storage.extent().x2, 2);
}

} // namespace
