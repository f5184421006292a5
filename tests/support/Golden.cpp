/*
 * Compares a drawn image with a reference PNG and turns the result into a gtest assertion.
 * matchesGolden picks the paths, packs the caller's rows into a PixelImage and passes both to
 * compareWithGolden, which either writes the reference or reads it and compares. Size is checked
 * before pixels, because the pixel loop indexes both images with one set of coordinates. A failure
 * leaves the drawn image on disk, with a difference image if there was a reference, and names them
 * in the message; a pass deletes those leftovers.
 */
#include "tests/support/Golden.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace zxtest {
namespace {

namespace fs = std::filesystem;

// Small differences are scaled up by this so that a person sees them.
constexpr int kDifferenceGain = 16;

// A variable that is set but empty counts as unset, so it does not yield an empty path.
fs::path environmentPath(const char* variable, const fs::path& fallback)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? fs::path(value) : fallback;
}

// The repository root: ZX_SOURCE_DIR, else the tree this file was compiled from.
fs::path sourceRoot()
{
    // Three steps up from tests/support/Golden.cpp: support, tests, then the root. If the compiler
    // was given a relative path, the fallback is relative to the working directory too.
    return environmentPath("ZX_SOURCE_DIR", fs::path(__FILE__).parent_path().parent_path().parent_path());
}

bool updatingGoldens()
{
    // Only the exact value "1" turns updating on; "0", "true" or an empty value leave the goldens
    // alone.
    const char* value = std::getenv("ZX_UPDATE_GOLDENS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Copies row by row to drop the padding: with width 3 and stride 16, 12 bytes are taken from each
// 16. A negative stride works when bgra points at the top row of a bottom-up buffer.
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

bool contains(const PixelImage& image, unsigned x, unsigned y) noexcept
{
    return x < image.width && y < image.height;
}

int largestChannelDifference(const uint8_t* a, const uint8_t* b) noexcept
{
    int largest = 0;
    // Alpha is included, so a difference in opacity alone shows up too.
    for (int c = 0; c < 4; ++c) {
        largest = std::max(largest, std::abs(a[c] - b[c]));
    }
    return largest;
}

struct Mismatch {
    size_t channels = 0;  // channel values beyond the tolerance
    int largest = 0;
    // Meaningful only when channels is not 0.
    unsigned firstX = 0;
    unsigned firstY = 0;
};

// Both images have the same size here.
Mismatch compare(const PixelImage& actual, const PixelImage& expected, int tolerance)
{
    Mismatch result;
    for (unsigned y = 0; y < actual.height; ++y) {
        for (unsigned x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.at(x, y);
            const uint8_t* e = expected.at(x, y);
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(a[c] - e[c]);
                result.largest = std::max(result.largest, d);
                // A difference equal to the tolerance still passes. The old count is tested as it
                // is raised, so only the first hit, in the topmost differing row, sets the
                // position. One pixel can add up to four to the count.
                if (d > tolerance && result.channels++ == 0) {
                    result.firstX = x;
                    result.firstY = y;
                }
            }
        }
    }
    return result;
}

void removeStaleOutput(const GoldenFiles& files)
{
    std::error_code ignored;
    // The error_code overload does not throw when the file is missing, the usual case.
    fs::remove(files.actual, ignored);
    fs::remove(files.difference, ignored);
}

// Writes the actual image and, when there is a golden, the difference image; says where.
std::string writeMismatchOutput(const GoldenFiles& files, const PixelImage& actual, const PixelImage* expected)
{
    // Clears both files first: without a golden no difference image is written, and one from an
    // earlier run would seem to belong to this failure.
    removeStaleOutput(files);
    std::ostringstream text;
    text << "; actual " << files.actual;
    if (!writePng(files.actual, actual)) {
        text << " (cannot be written)";
    }
    if (expected != nullptr) {
        text << ", difference " << files.difference;
        if (!writePng(files.difference, differenceImage(actual, *expected))) {
            text << " (cannot be written)";
        }
    }
    return text.str();
}

} // namespace

GoldenFiles goldenFilesFor(const std::string& name)
{
    const fs::path output = environmentPath("ZX_TEST_TMP", fs::temp_directory_path()) / "golden";
    return {sourceRoot() / "tests" / "golden" / (name + ".png"), output / (name + "-actual.png"),
            output / (name + "-diff.png")};
}

PixelImage differenceImage(const PixelImage& actual, const PixelImage& expected)
{
    PixelImage diff;
    diff.width = std::max(actual.width, expected.width);
    diff.height = std::max(actual.height, expected.height);
    // White and opaque from the start, so pixels that only one image has can be skipped below.
    diff.pixels.assign(static_cast<size_t>(diff.width) * diff.height * 4u, 255);
    for (unsigned y = 0; y < diff.height; ++y) {
        for (unsigned x = 0; x < diff.width; ++x) {
            if (!contains(actual, x, y) || !contains(expected, x, y)) {
                continue;
            }
            const int d = largestChannelDifference(actual.at(x, y), expected.at(x, y));
            uint8_t* out = diff.pixels.data() + (static_cast<size_t>(y) * diff.width + x) * 4u;
            // A difference of 3 becomes grey 48, and 16 or more becomes 255. Three bytes are
            // filled, which leaves alpha at 255.
            std::fill(out, out + 3, static_cast<uint8_t>(std::min(255, d * kDifferenceGain)));
        }
    }
    return diff;
}

::testing::AssertionResult compareWithGolden(const GoldenFiles& files, const PixelImage& actual, int tolerance,
                                             bool update)
{
    // The old golden is neither read nor compared, so an update passes whatever was drawn, unless
    // the write fails.
    if (update) {
        if (!writePng(files.golden, actual)) {
            return ::testing::AssertionFailure() << "cannot write golden " << files.golden;
        }
        return ::testing::AssertionSuccess();
    }
    const std::optional<PixelImage> expected = readPng(files.golden);
    if (!expected) {
        return ::testing::AssertionFailure() << "no golden " << files.golden
                                             << writeMismatchOutput(files, actual, nullptr)
                                             << "; regenerate with scripts/update-goldens.sh";
    }
    // Must come before compare, which walks the actual image's size and would read outside a
    // smaller golden.
    if (expected->width != actual.width || expected->height != actual.height) {
        return ::testing::AssertionFailure() << "golden " << files.golden << " is " << expected->width << "x"
                                             << expected->height << ", image is " << actual.width << "x"
                                             << actual.height << writeMismatchOutput(files, actual, &*expected);
    }
    const Mismatch mismatch = compare(actual, *expected, tolerance);
    if (mismatch.channels == 0) {
        removeStaleOutput(files);
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << files.golden.filename() << ": " << mismatch.channels
                                         << " channel values differ by more than " << tolerance << " (largest "
                                         << mismatch.largest << ", first at pixel (" << mismatch.firstX << ", "
                                         << mismatch.firstY << "))" << writeMismatchOutput(files, actual, &*expected);
}

::testing::AssertionResult matchesGolden(const std::string& name, const uint8_t* bgra, unsigned width,
                                         unsigned height, int stride, int tolerance)
{
    return compareWithGolden(goldenFilesFor(name), packed(bgra, width, height, stride), tolerance,
                             updatingGoldens());
}

} // namespace zxtest
