#pragma once

#include "tests/support/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace zxtest {

// Where one golden comparison reads and writes.
struct GoldenFiles {
    std::filesystem::path golden;      // the expected image, kept in the repository
    std::filesystem::path actual;      // written on a mismatch: what was drawn
    std::filesystem::path difference;  // written on a mismatch: where and how much it differs
};

// tests/golden/<name>.png under the source tree (ZX_SOURCE_DIR), and
// <test output>/golden/<name>-actual.png and -diff.png (ZX_TEST_TMP, else the temp folder).
GoldenFiles goldenFilesFor(const std::string& name);

// An opaque image as large as both: per pixel the largest channel difference, stretched so
// that small ones show; pixels that only one image has are white.
PixelImage differenceImage(const PixelImage& actual, const PixelImage& expected);

// Compares `actual` with files.golden, each channel within `tolerance`. On a mismatch (also
// a missing golden or another size) the actual image and, where a golden exists, the
// difference image are written; on a match stale ones from an earlier run are removed.
// With `update` the golden is written instead and the comparison passes.
::testing::AssertionResult compareWithGolden(const GoldenFiles& files, const PixelImage& actual, int tolerance,
                                             bool update);

// compareWithGolden on goldenFilesFor(name) with B, G, R, A rows of any stride; ZX_UPDATE_GOLDENS=1
// writes the golden instead.
::testing::AssertionResult matchesGolden(const std::string& name, const uint8_t* bgra, unsigned width,
                                         unsigned height, int stride, int tolerance = 2);

} // namespace zxtest
