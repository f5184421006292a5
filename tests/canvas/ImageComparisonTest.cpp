#include "CanvasFixture.h"

#include "tests/support/Golden.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>

using namespace canvastest;

namespace {

bool updatingGoldens()
{
    const char* value = std::getenv("ZX_UPDATE_GOLDENS");
    return value != nullptr && *value != '\0';
}

} // namespace

TEST(ImageComparison, PngKeepsEveryByteOfBothRowOrders)
{
    zxtest::TempDir dir;
    for (bool bottomUp : {false, true}) {
        Pixels pixels(5, 3, kTransparent, bottomUp);
        for (unsigned y = 0; y < 3; ++y) {
            for (unsigned x = 0; x < 5; ++x) {
                pixels.set(x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 90), 7,
                                  static_cast<uint8_t>(x + 16 * y)});
            }
        }
        const auto file = dir.path() / "round-trip.png";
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

TEST(ImageComparison, MismatchWritesActualAndDifferenceImages)
{
    if (updatingGoldens()) {
        GTEST_SKIP() << "goldens are being written";
    }
    const char* output = std::getenv("ZX_TEST_TMP");
    if (output == nullptr) {
        GTEST_SKIP() << "no test output folder";
    }
    Pixels blank(96, 64, kTransparent);
    const auto result = zxtest::matchesGolden("canvas/shapes", blank.memory(), 96, 64, blank.stride());
    EXPECT_FALSE(result);
    const std::filesystem::path folder = std::filesystem::path(output) / "golden" / "canvas";
    EXPECT_TRUE(std::filesystem::exists(folder / "shapes-actual.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "shapes-diff.png"));

    const auto missing = zxtest::matchesGolden("canvas/no-such-scene", blank.memory(), 96, 64, blank.stride());
    EXPECT_FALSE(missing);
}
