/*
 * Text is drawn through VelmoCanvas into a pixel buffer and compared with stored golden pictures,
 * covering anchors, cache modes, a gradient fill, clipping and sizes. Picture owns both the buffer
 * and the canvas attached to it, so drawing lands directly in the bytes that matches() compares. A
 * test selects the font, then fill and alignment, and calls text() last, since text is drawn with
 * the state set at that moment.
 */
#include "canvas/VelmoCanvas.h"

#include "tests/canvas_font/TestFonts.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A canvas on an opaque dark background, as the editor paints its panels.
struct Picture {
    // The buffer gets its final size before attach() hands its address to the canvas, and it must
    // not be resized afterwards. Rows are tightly packed at four bytes per pixel: a width of 330
    // gives a stride of 1320.
    Picture(unsigned w, unsigned h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4)
    {
        canvas.attach(pixels.data(), w, h, static_cast<int>(w * 4));
        canvas.clearAll(28, 30, 36, 255);
    }

    void font(const std::vector<uint8_t>& face, const char* name, double height, int32_t cacheType)
    {
        canvas.font(name, face.data(), testfonts::sizeOf(face), height, cacheType, 0.0);
    }

    void crosshair(double x, double y)
    {
        // Changes the canvas's line colour and width and leaves them set, so a caller that draws
        // text next has to switch the line off.
        canvas.lineColor(230, 60, 60, 255);
        canvas.lineWidth(1.0);
        // The half-pixel offset centres a one-pixel line on a pixel row: y = 22 is drawn at 22.5
        // and fills 22 to 23. The arms run from x - 6 to x + 7, 13 pixels with pixel x in the
        // middle.
        canvas.line(x - 6, y + 0.5, x + 7, y + 0.5);
        canvas.line(x + 0.5, y - 6, x + 0.5, y + 7);
    }

    ::testing::AssertionResult matches(const std::string& name)
    {
        return zxtest::matchesGolden("canvas_font/" + name, pixels.data(), width, height,
                                     static_cast<int>(width * 4));
    }

    unsigned width;
    unsigned height;
    // Declared before the canvas, so the buffer is destroyed after the canvas that points into it.
    std::vector<uint8_t> pixels;
    VelmoCanvas canvas;
};

// Indexed by cache type, so the order must follow the mode numbers. The names also become part of
// the golden and test names.
const char* const kModeNames[] = {"mono", "gray", "lcd", "outline"};

class TextGoldenAnchorTest : public ::testing::TestWithParam<int> {};

TEST_P(TextGoldenAnchorTest, NineAnchorsAt12Pixels)
{
    const int32_t mode = GetParam();
    Picture picture(330, 120);
    for (int alignY = 0; alignY < 3; ++alignY) {
        for (int alignX = 0; alignX < 3; ++alignX) {
            // Anchors lie at x = 55, 165 and 275 and y = 22, 60 and 98, one grid cell per
            // alignment pair.
            const double x = 55.0 + 110.0 * alignX;
            const double y = 22.0 + 38.0 * alignY;
            picture.crosshair(x, y);
            picture.font(testfonts::regular(), "arial.ttf", 12.0, mode);
            // Without this the text would be drawn with the red line that crosshair() left behind.
            picture.canvas.noLine();
            picture.canvas.fillColor(240, 240, 240, 255);
            picture.canvas.textAlignment(alignX, alignY);
            picture.canvas.text(x, y, "Align Hgy");
        }
    }
    EXPECT_TRUE(picture.matches(std::string("anchors_") + kModeNames[mode]));
}

INSTANTIATE_TEST_SUITE_P(Modes, TextGoldenAnchorTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return kModeNames[info.param]; });

TEST(TextGoldenTest, GradientGrayText)
{
    Picture picture(260, 48);
    picture.font(testfonts::bold(), "arialbd.ttf", 22.0, 1);
    // The gradient runs horizontally from x = 10, where the text starts, to 250, so the colour
    // changes from glyph to glyph.
    picture.canvas.fillGradient(10, 0, 250, 0, agg::rgba8(255, 200, 40, 255), agg::rgba8(40, 120, 255, 255), 1.0);
    picture.canvas.textAlignment(0, 2);
    picture.canvas.text(10, 24, "Gradient Text 123");
    EXPECT_TRUE(picture.matches("gradient_gray"));
}

TEST(TextGoldenTest, LcdTextAtAClipEdge)
{
    Picture picture(160, 40);
    picture.font(testfonts::regular(), "arial.ttf", 12.0, 2);
    // Text starts at x = 8, left of the clip edge at 20, so the cut falls within the line and not
    // at its start.
    picture.canvas.clipBox(20, 8, 101, 30);
    picture.canvas.fillColor(255, 255, 255, 255);
    picture.canvas.textAlignment(0, 2);
    picture.canvas.text(8, 20, "Clipped LCD text runs off");
    EXPECT_TRUE(picture.matches("lcd_clip_edge"));
}

std::string printableAscii()
{
    std::string text;
    // Covers 0x20 to 0x7E, 95 characters. Stopping below 0x7F also keeps the counter within a
    // signed char.
    for (char c = 0x20; c < 0x7F; ++c)
        text += c;
    return text;
}

class TextGoldenAsciiTest : public ::testing::TestWithParam<bool> {};

TEST_P(TextGoldenAsciiTest, PrintableAsciiAtFiveSizes)
{
    const bool bold = GetParam();
    Picture picture(1180, 104);
    const std::string text = printableAscii();
    double baseline = 4.0;
    for (const double size : {8.0, 10.0, 12.0, 14.0, 22.0}) {
        // The step is taken before drawing, so each line has room for its own size: baselines fall
        // at 16, 30, 46, 64 and 90 in a picture 104 high.
        baseline += size + 4.0;
        picture.font(bold ? testfonts::bold() : testfonts::regular(), bold ? "arialbd.ttf" : "arial.ttf",
                     size, 1);
        picture.canvas.fillColor(235, 235, 235, 255);
        picture.canvas.textAlignment(0, 0);
        picture.canvas.text(4, baseline, text.c_str());
    }
    EXPECT_TRUE(picture.matches(bold ? "ascii_bold" : "ascii_regular"));
}

INSTANTIATE_TEST_SUITE_P(Weights, TextGoldenAsciiTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "bold" : "regular";
                         });

} // namespace
