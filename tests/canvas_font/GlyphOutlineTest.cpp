/*
 * Hand-built FreeType outlines go through decomposeOutline into a GlyphPath, and the outcome is
 * compared with literal vertices or literal words. The path is observed through its serialised
 * form: byte_size() gives the buffer length, serialize() fills it, and verticesOf splits the words
 * into commands and coordinates. The last tests put a GlyphVertexSource over the path and pull
 * vertices until the stop command, the way an AGG rasterizer would. Outline coordinates are in
 * 1/64 pixel, so 640 is 10 pixels, and the vertex source hands out pixels.
 */
#include "canvas/font/GlyphOutline.h"

#include "tests/canvas_font/GlyphBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using glyphbytes::Bytes;
using glyphbytes::readInt32;

// The values are the low two bits of a FreeType point tag: 0 is a conic control, 1 a point on the
// curve, 2 a cubic control. Three has both bits set, and the cases below pin how it is treated at
// each position.
enum Tag : char { C = 0, On = 1, Cubic = 2, Three = 3 };

struct Point {
    FT_Pos x;
    FT_Pos y;
    Tag tag;
};

// An FT_Outline over vectors the test owns.
class Outline {
public:
    // Flattens the contours into the parallel arrays FreeType expects. The object has to be used
    // in place, because outline_ holds raw pointers into its own vectors.
    Outline(std::vector<std::vector<Point>> contours)
    {
        for (const auto& contour : contours) {
            for (const Point& p : contour) {
                points_.push_back({p.x, p.y});
                tags_.push_back(p.tag);
            }
            // FreeType stores the index of a contour's last point, not a count: two contours of
            // two points each give 1 and 3.
            ends_.push_back(static_cast<short>(points_.size() - 1));
        }
        // Counts and pointers are taken after the loops, since push_back may move a vector's
        // storage while it is still growing.
        outline_.n_contours = static_cast<short>(ends_.size());
        outline_.n_points = static_cast<short>(points_.size());
        outline_.points = points_.data();
        outline_.tags = tags_.data();
        outline_.contours = ends_.data();
        outline_.flags = 0;
    }

    const FT_Outline& get() const { return outline_; }

private:
    std::vector<FT_Vector> points_;
    std::vector<char> tags_;
    std::vector<short> ends_;
    FT_Outline outline_{};
};

// The defaulted comparison lets EXPECT_EQ compare whole vectors of vertices.
struct Vertex {
    int command;
    int32_t x;
    int32_t y;
    bool operator==(const Vertex&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print vertices when a
// comparison fails.
void PrintTo(const Vertex& v, std::ostream* os)
{
    *os << "{" << v.command << ", " << v.x << ", " << v.y << "}";
}

// Decodes the serialised words: coordinate in bits 1..31, command bit 0 of x and of y.
std::vector<Vertex> verticesOf(const GlyphPath& path)
{
    Bytes data(path.byte_size());
    path.serialize(data.data());
    std::vector<Vertex> out;
    // A vertex takes eight bytes, x word first; the bound keeps both reads inside the buffer.
    for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
        const int32_t x = readInt32(&data[at]);
        const int32_t y = readInt32(&data[at + 4]);
        // The x word holds the low command bit and the y word the high one. Words 129 and 128
        // decode to command 1 at (64, 64). The right shift keeps the sign, so a word of -36 gives
        // -18.
        out.push_back({(x & 1) | ((y & 1) << 1), x >> 1, y >> 1});
    }
    return out;
}

// These numbers equal the two packed bits: a line sets the x bit, a conic the y bit, a cubic both.
constexpr int kMove = 0, kLine = 1, kConic = 2, kCurve = 3;

// `expected` is what the path must hold afterwards, also when `result` is false, so a failing case
// pins the vertices appended before the failure.
struct DecomposeCase {
    const char* what;
    std::vector<std::vector<Point>> contours;
    bool flip;
    bool result;
    std::vector<Vertex> expected;
};

class DecomposeOutlineTest : public ::testing::TestWithParam<DecomposeCase> {};

TEST_P(DecomposeOutlineTest, AppendsTheExpectedVertices)
{
    const DecomposeCase& c = GetParam();
    const Outline outline(c.contours);
    GlyphPath path;
    EXPECT_EQ(decomposeOutline(outline.get(), c.flip, path), c.result);
    EXPECT_EQ(verticesOf(path), c.expected);
}

// Two neighbouring conic controls imply a curve point halfway: (100, 64) and (200, 64) meet at
// (150, 64), and controls (0, 0) and (128, 0) at a contour's ends make it start at (64, 0). A
// contour ending in a line gets no closing vertex, while a trailing curve is written out back to
// the start. Negative coordinates gain one unit, so -19 becomes -18 and -1 becomes 0. Flipping
// comes first: y 640 turns into -640 and then -639, and y -640 turns into a plain 640.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecomposeOutlineTest,
    ::testing::Values(
        DecomposeCase{"lines",
                      {{{0, 0, On}, {640, 0, On}, {640, 640, On}}},
                      false,
                      true,
                      {{kMove, 0, 0}, {kLine, 640, 0}, {kLine, 640, 640}}},
        DecomposeCase{"conic first and last start at their midpoint",
                      {{{0, 0, C}, {64, 64, On}, {128, 0, C}}},
                      false,
                      true,
                      {{kMove, 64, 0}, {kConic, 0, 0}, {kConic, 64, 64}, {kConic, 128, 0}, {kConic, 64, 0}}},
        DecomposeCase{"conic first with on-curve last starts at the last point",
                      {{{0, 0, C}, {64, 64, On}, {128, 0, On}}},
                      false,
                      true,
                      {{kMove, 128, 0}, {kConic, 0, 0}, {kConic, 64, 64}}},
        DecomposeCase{"two conic controls meet at their midpoint",
                      {{{0, 0, On}, {100, 64, C}, {200, 64, C}, {300, 0, On}}},
                      false,
                      true,
                      {{kMove, 0, 0},
                       {kConic, 100, 64},
                       {kConic, 150, 64},
                       {kConic, 200, 64},
                       {kConic, 300, 0}}},
        DecomposeCase{"trailing conic closes to the start",
                      {{{0, 0, On}, {64, 64, C}}},
                      false,
                      true,
                      {{kMove, 0, 0}, {kConic, 64, 64}, {kConic, 0, 0}}},
        DecomposeCase{"cubic segment",
                      {{{0, 0, On}, {10, 20, Cubic}, {30, 20, Cubic}, {40, 0, On}}},
                      false,
                      true,
                      {{kMove, 0, 0}, {kCurve, 10, 20}, {kCurve, 30, 20}, {kCurve, 40, 0}}},
        DecomposeCase{"trailing cubic closes to the start",
                      {{{0, 0, On}, {10, 20, Three}, {30, 20, Cubic}}},
                      false,
                      true,
                      {{kMove, 0, 0}, {kCurve, 10, 20}, {kCurve, 30, 20}, {kCurve, 0, 0}}},
        DecomposeCase{"first point tagged 3 counts as on the curve",
                      {{{5, 5, Three}, {64, 0, On}}},
                      false,
                      true,
                      {{kMove, 5, 5}, {kLine, 64, 0}}},
        DecomposeCase{"first point tagged 2 fails", {{{0, 0, Cubic}, {64, 0, On}}}, false, false, {}},
        DecomposeCase{"conic followed by a cubic control fails, keeping what came before",
                      {{{0, 0, On}, {64, 0, On}, {64, 64, C}, {0, 64, Cubic}}},
                      false,
                      false,
                      {{kMove, 0, 0}, {kLine, 64, 0}}},
        DecomposeCase{"cubic control as the last point fails",
                      {{{0, 0, On}, {64, 0, Cubic}}},
                      false,
                      false,
                      {{kMove, 0, 0}}},
        DecomposeCase{"cubic control followed by a tag 3 point fails",
                      {{{0, 0, On}, {64, 0, Cubic}, {64, 64, Three}, {0, 64, On}}},
                      false,
                      false,
                      {{kMove, 0, 0}}},
        DecomposeCase{"negative values are raised by one unit",
                      {{{-19, 19, On}, {19, -19, On}, {-64, -1, On}}},
                      false,
                      true,
                      {{kMove, -18, 19}, {kLine, 19, -18}, {kLine, -63, 0}}},
        DecomposeCase{"flip negates y before rounding",
                      {{{0, 640, On}, {64, -640, On}}},
                      true,
                      true,
                      {{kMove, 0, -639}, {kLine, 64, 640}}},
        DecomposeCase{"second contour starts with a move",
                      {{{0, 0, On}, {64, 0, On}}, {{128, 0, On}, {192, 64, On}}},
                      false,
                      true,
                      {{kMove, 0, 0}, {kLine, 64, 0}, {kMove, 128, 0}, {kLine, 192, 64}}},
        DecomposeCase{"no contours", {}, false, true, {}}),
    [](const ::testing::TestParamInfo<DecomposeCase>& info) {
        // GoogleTest names accept letters, digits and underscores, so the index is used and not
        // the sentence in `what`.
        return "Case" + std::to_string(info.index);
    });

TEST(GlyphOutlineBytesTest, WordsCarryTheCommandBits)
{
    // On-curve start, one conic control, on-curve end: three vertices and so six words. The
    // negative x and y values show that raising by one happens before the command bit is packed.
    const Outline outline({{{64, 128, On}, {-19, 0, C}, {640, -64, On}}});
    GlyphPath path;
    ASSERT_TRUE(decomposeOutline(outline.get(), false, path));
    // Negative coordinates are doubled by multiplication, which leaves bit 0 clear for the command
    // just as a shift does: -63 gives -126, and setting the bit makes it -125.
    const Bytes expected = glyphbytes::int32s({
        64 << 1, 128 << 1,                  // move: both bits clear
        (-18 * 2) | 0, (0 << 1) | 1,        // conic control: bit 1 only (y word)
        (640 << 1) | 0, (-63 * 2) | 1,      // conic end (-64 raised by one)
    });
    Bytes data(path.byte_size());
    path.serialize(data.data());
    EXPECT_EQ(data, expected);
}

TEST(GlyphOutlineBytesTest, LineWordsSetTheXBit)
{
    // A line is command 1, so its x word is 129 and its y word stays 128.
    const Outline outline({{{0, 0, On}, {64, 64, On}}});
    GlyphPath path;
    ASSERT_TRUE(decomposeOutline(outline.get(), false, path));
    Bytes data(path.byte_size());
    path.serialize(data.data());
    EXPECT_EQ(data, glyphbytes::int32s({0, 0, (64 << 1) | 1, 64 << 1}));
}

struct Read {
    unsigned command;
    double x;
    double y;
};

// Rewinds first, so the same source can be read more than once. The stop command ends the loop and
// is not recorded, whereas an end-of-polygon command is.
std::vector<Read> readAll(GlyphVertexSource& source)
{
    std::vector<Read> out;
    source.rewind(0);
    double x = 0, y = 0;
    for (unsigned cmd; !agg::is_stop(cmd = source.vertex(&x, &y));)
        out.push_back({cmd, x, y});
    return out;
}

// 1440 units are 22.5 pixels, and the factor 0.2 brings them to 4.5. The height of 640 units stays
// at 10 pixels because the factor acts on x alone.
TEST(GlyphVertexSourceTest, ScalesHorizontallyAndClosesPolygons)
{
    // A stem 22.5 pixels wide, as the LCD face size delivers a 1.5 pixel stem.
    GlyphPath path;
    const Outline outline({{{0, 0, On}, {1440, 0, On}, {1440, 640, On}, {0, 640, On}}});
    ASSERT_TRUE(decomposeOutline(outline.get(), false, path));
    GlyphVertexSource source(path);
    source.horizontalScale(0.2);

    const std::vector<Read> read = readAll(source);
    // One move, three lines and the closing command that the source adds; the stored path has no
    // such vertex.
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0].command, agg::path_cmd_move_to);
    EXPECT_DOUBLE_EQ(read[1].x, 4.5);
    EXPECT_DOUBLE_EQ(read[2].y, 10.0);
    EXPECT_TRUE(agg::is_end_poly(read[4].command));
    EXPECT_TRUE(agg::is_closed(read[4].command));

    // Going back to a factor of 1 restores 22.5, which shows that scaling is applied while reading
    // and leaves the stored coordinates alone.
    source.horizontalScale(1.0);
    EXPECT_DOUBLE_EQ(readAll(source)[1].x, 22.5);
}

// The path stores three vertices for this arch, from (0, 0) by way of (10, 20) to (20, 0) in
// pixels. Reading more than six commands therefore shows that the curve was split into segments.
TEST(GlyphVertexSourceTest, FlattensCurves)
{
    GlyphPath path;
    const Outline outline({{{0, 0, On}, {640, 1280, C}, {1280, 0, On}}});
    ASSERT_TRUE(decomposeOutline(outline.get(), false, path));
    GlyphVertexSource source(path);
    const std::vector<Read> read = readAll(source);
    EXPECT_GT(read.size(), 6u);
    // Consumers must see straight segments, so no curve command may come through. The closing
    // command is not a vertex and is skipped.
    for (const Read& r : read) {
        if (agg::is_vertex(r.command)) {
            EXPECT_TRUE(r.command == agg::path_cmd_move_to || r.command == agg::path_cmd_line_to);
        }
    }
}

} // namespace
