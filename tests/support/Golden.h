#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zxtest {

// Compares B, G, R, A pixels with tests/golden/<name>.png under the source tree, each
// channel within `tolerance`. On a mismatch the actual image and a difference image are
// written to <test output>/golden/<name>-actual.png and -diff.png. With ZX_UPDATE_GOLDENS=1
// the golden is written instead and the comparison passes.
::testing::AssertionResult matchesGolden(const std::string& name, const uint8_t* bgra, unsigned width,
                                         unsigned height, int stride, int tolerance = 2);

} // namespace zxtest
