#include "tests/support/Golden.h"

#include "tests/support/Png.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace zxtest {
namespace {

namespace fs = std::filesystem;

fs::path environmentPath(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    return fs::path(value != nullptr && *value != '\0' ? value : fallback);
}

// The repository root: ZX_SOURCE_DIR, else the tree this file was compiled from.
fs::path sourceRoot()
{
    const char* value = std::getenv("ZX_SOURCE_DIR");
    if (value != nullptr && *value != '\0') {
        return fs::path(value);
    }
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

bool updatingGoldens()
{
    const char* value = std::getenv("ZX_UPDATE_GOLDENS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

PixelImage packed(const uint8_t* bgra, unsigned width, unsigned height, int stride)
{
    PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4u);
    for (unsigned y = 0; y < height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * width * 4u,
                    bgra + static_cast<std::ptrdiff_t>(y) * stride, width * 4u);
    }
    return image;
}

// Opaque image of the channel differences, stretched so that small ones show.
PixelImage differenceOf(const PixelImage& actual, const PixelImage& expected)
{
    PixelImage diff = actual;
    for (size_t i = 0; i < diff.pixels.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(actual.pixels[i + c] - expected.pixels[i + c]);
            const int dAlpha = std::abs(actual.pixels[i + 3] - expected.pixels[i + 3]);
            diff.pixels[i + c] = static_cast<uint8_t>(std::min(255, std::max(d, dAlpha) * 16));
        }
        diff.pixels[i + 3] = 255;
    }
    return diff;
}

} // namespace

::testing::AssertionResult matchesGolden(const std::string& name, const uint8_t* bgra, unsigned width,
                                         unsigned height, int stride, int tolerance)
{
    const fs::path golden = sourceRoot() / "tests" / "golden" / (name + ".png");
    const PixelImage actual = packed(bgra, width, height, stride);
    if (updatingGoldens()) {
        if (!writePng(golden, actual)) {
            return ::testing::AssertionFailure() << "cannot write golden " << golden;
        }
        return ::testing::AssertionSuccess();
    }

    const fs::path output = environmentPath("ZX_TEST_TMP", fs::temp_directory_path().c_str()) / "golden";
    const fs::path actualFile = output / (name + "-actual.png");
    const std::optional<PixelImage> expected = readPng(golden);
    if (!expected) {
        writePng(actualFile, actual);
        return ::testing::AssertionFailure() << "no golden " << golden << " (actual image: " << actualFile
                                             << "; regenerate with scripts/update-goldens.sh)";
    }
    if (expected->width != width || expected->height != height) {
        writePng(actualFile, actual);
        return ::testing::AssertionFailure() << "golden " << golden << " is " << expected->width << "x"
                                             << expected->height << ", image is " << width << "x" << height;
    }

    size_t differing = 0;
    int largest = 0;
    size_t firstPixel = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        const int d = std::abs(actual.pixels[i] - expected->pixels[i]);
        if (d > tolerance) {
            if (differing == 0) {
                firstPixel = i / 4;
            }
            ++differing;
        }
        largest = std::max(largest, d);
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    const fs::path diffFile = output / (name + "-diff.png");
    writePng(actualFile, actual);
    writePng(diffFile, differenceOf(actual, *expected));
    std::ostringstream where;
    where << "(" << firstPixel % width << ", " << firstPixel / width << ")";
    return ::testing::AssertionFailure() << name << ": " << differing << " channel values differ by more than "
                                         << tolerance << " (largest " << largest << ", first at pixel "
                                         << where.str() << "); actual " << actualFile << ", difference "
                                         << diffFile;
}

} // namespace zxtest
