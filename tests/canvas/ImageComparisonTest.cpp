/*
 * Tests the image comparison that other canvas tests rely on: PNG writing and reading, the naming
 * of golden files, and the verdict of compareWithGolden. The fixture writes a golden from sample()
 * into a temporary folder; a test then compares a changed copy and checks the result, its message
 * and which output files exist afterwards. A pass must leave no output files, while a failure
 * keeps the actual image and, if a golden could be read, a difference image.
 */
#include "CanvasFixture.h"

#include "tests/support/Golden.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>

using namespace canvastest;

namespace {

namespace fs = std::filesystem;

zxtest::PixelImage sample(unsigned width = 4, unsigned height = 3)
{
    zxtest::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4u);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // Values stay within 20 .. 219, so the small offsets the tests add or subtract cannot wrap
        // round. 37 shares no factor with 200, so all 48 bytes of the default 4 x 3 image differ
        // and swapped channels or pixels are noticed.
        image.pixels[i] = static_cast<uint8_t>(20 + (i * 37) % 200);
    }
    return image;
}

uint8_t* pixel(zxtest::PixelImage& image, unsigned x, unsigned y)
{
    // Assumes tightly packed rows and checks no bounds; the result points at the pixel's four
    // channel bytes.
    return image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4u;
}

// A golden written from sample() in a fresh folder, with the output files beside it.
class GoldenComparison : public ::testing::Test {
protected:
    GoldenComparison()
        : files{dir.path() / "golden" / "scene.png", dir.path() / "out" / "scene-actual.png",
                dir.path() / "out" / "scene-diff.png"}
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(zxtest::writePng(files.golden, sample()));
    }

    ::testing::AssertionResult compare(const zxtest::PixelImage& actual)
    {
        // Tolerance 2 per channel, with updating switched off.
        return zxtest::compareWithGolden(files, actual, 2, false);
    }

    // Must be declared before files, whose initialiser calls dir.path().
    zxtest::TempDir dir;
    zxtest::GoldenFiles files;
};

} // namespace

TEST(ImageComparison, PngKeepsEveryByteOfBothRowOrders)
{
    zxtest::TempDir dir;
    for (bool bottomUp : {false, true}) {
        Pixels pixels(5, 3, kTransparent, bottomUp);
        for (unsigned y = 0; y < 3; ++y) {
            for (unsigned x = 0; x < 5; ++x) {
                // Alpha runs only from 0 to 36 and is mostly below the colour bytes, so a
                // conversion to or from premultiplied colour on the way would change them. Pixel
                // (0, 0) even has colour 7 under alpha 0.
                pixels.set(x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 90), 7,
                                  static_cast<uint8_t>(x + 16 * y)});
            }
        }
        const auto file = dir.path() / "round-trip.png";
        // Row 0 goes in together with the stride, so the writer has to follow the buffer's row
        // order instead of assuming ascending memory.
        ASSERT_TRUE(zxtest::writePng(file, pixels.row(0), 5, 3, pixels.stride()));
        const auto read = zxtest::readPng(file);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->width, 5u);
        ASSERT_EQ(read->height, 3u);
        for (unsigned y = 0; y < 3; ++y) {
            for (unsigned x = 0; x < 5; ++x) {
                const uint8_t* p = read->at(x, y);
                EXPECT_EQ((Bgra{p[0], p[1], p[2], p[3]}), pixels.at(x, y)) << bottomUp;
            }
        }
    }
    EXPECT_FALSE(zxtest::readPng(dir.path() / "missing.png").has_value());
}

TEST(ImageComparison, GoldenFilesAreNamedAfterTheScene)
{
    const zxtest::GoldenFiles files = zxtest::goldenFilesFor("canvas/scene");
    EXPECT_EQ(files.golden.filename(), "scene.png");
    EXPECT_EQ(files.golden.parent_path().filename(), "canvas");
    EXPECT_EQ(files.golden.parent_path().parent_path().filename(), "golden");
    EXPECT_EQ(files.actual.filename(), "scene-actual.png");
    EXPECT_EQ(files.difference.filename(), "scene-diff.png");
    EXPECT_EQ(files.actual.parent_path(), files.difference.parent_path());
    EXPECT_EQ(files.actual.parent_path().parent_path().filename(), "golden");
}

TEST_F(GoldenComparison, MatchesWithinTheToleranceAndRemovesStaleOutput)
{
    const struct {
        const char* what;
        int delta;
    } cases[] = {{"identical", 0}, {"one up", 1}, {"at the tolerance", 2}, {"below", -2}};
    for (const auto& c : cases) {
        // Both outputs are planted anew for each case, so their absence below shows that the
        // passing comparison deleted them.
        ASSERT_TRUE(zxtest::writePng(files.actual, sample()));
        ASSERT_TRUE(zxtest::writePng(files.difference, sample()));
        zxtest::PixelImage actual = sample();
        for (uint8_t& value : actual.pixels) {
            value = static_cast<uint8_t>(value + c.delta);
        }
        EXPECT_TRUE(compare(actual)) << c.what;
        EXPECT_FALSE(fs::exists(files.actual)) << c.what;
        EXPECT_FALSE(fs::exists(files.difference)) << c.what;
    }
}

TEST_F(GoldenComparison, MismatchWritesTheActualAndADifferenceImage)
{
    zxtest::PixelImage actual = sample();
    // Byte 25 of the sample: 20 + 925 % 200 = 145 becomes 148.
    pixel(actual, 2, 1)[1] += 3;   // green, just beyond the tolerance
    pixel(actual, 0, 2)[3] -= 10;  // alpha
    const auto result = compare(actual);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("2 channel values"), std::string::npos) << result.message();
    // (2, 1) comes first in row order, although (0, 2) is further off.
    EXPECT_NE(std::string(result.message()).find("(2, 1)"), std::string::npos) << result.message();

    const auto written = zxtest::readPng(files.actual);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->pixels, actual.pixels);

    const auto diff = zxtest::readPng(files.difference);
    ASSERT_TRUE(diff.has_value());
    ASSERT_EQ(diff->width, 4u);
    ASSERT_EQ(diff->height, 3u);
    for (unsigned y = 0; y < 3; ++y) {
        for (unsigned x = 0; x < 4; ++x) {
            // The difference image is opaque grey at 16 times the largest channel difference: 3
            // gives 48 and 10 gives 160. An alpha difference thus shows as brightness too.
            const uint8_t expected = x == 2 && y == 1 ? 3 * 16 : x == 0 && y == 2 ? 10 * 16 : 0;
            const uint8_t* p = diff->at(x, y);
            EXPECT_EQ((Bgra{p[0], p[1], p[2], p[3]}), (Bgra{expected, expected, expected, 255}))
                << x << ", " << y;
        }
    }
}

TEST_F(GoldenComparison, OtherSizeShowsTheMissingPixelsWhite)
{
    // 3 x 4 against the 4 x 3 golden: the difference image takes the larger of each side, 4 x 4.
    // Its corner (3, 3) therefore lies outside both images.
    const zxtest::PixelImage actual = sample(3, 4);
    EXPECT_FALSE(compare(actual));
    EXPECT_TRUE(fs::exists(files.actual));
    const auto diff = zxtest::readPng(files.difference);
    ASSERT_TRUE(diff.has_value());
    ASSERT_EQ(diff->width, 4u);
    ASSERT_EQ(diff->height, 4u);
    EXPECT_EQ(diff->at(3, 0)[0], 255);  // only in the golden
    EXPECT_EQ(diff->at(0, 3)[0], 255);  // only in the actual image
    EXPECT_EQ(diff->at(3, 3)[0], 255);  // in neither
    EXPECT_EQ(diff->at(0, 0)[3], 255);
}

TEST_F(GoldenComparison, MissingGoldenFailsAndKeepsTheActualImage)
{
    // Only the golden path changes; the actual and difference images keep their places in the out
    // folder.
    files.golden = dir.path() / "golden" / "no-such-scene.png";
    const auto result = compare(sample());
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("update-goldens"), std::string::npos) << result.message();
    EXPECT_TRUE(fs::exists(files.actual));
    EXPECT_FALSE(fs::exists(files.difference));
}

TEST_F(GoldenComparison, UpdateWritesTheGoldenAndPasses)
{
    // The size differs from the golden the fixture wrote, so the final compare can pass only if
    // that file was replaced.
    zxtest::PixelImage actual = sample(6, 2);
    EXPECT_TRUE(zxtest::compareWithGolden(files, actual, 2, true));
    const auto golden = zxtest::readPng(files.golden);
    ASSERT_TRUE(golden.has_value());
    EXPECT_EQ(golden->pixels, actual.pixels);
    EXPECT_TRUE(compare(actual));
}
