/*
 * Puts a single odd value at each position of a block of 0.25 samples and checks that the finite
 * test notices infinities and NaNs but accepts extreme finite values.
 */
#include "dsp/VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct FiniteCase {
    float odd;
    bool finite;
};

// One odd value at every position of blocks around the vector widths.
TEST(VectorOps, AllFiniteFindsAnyInfinityOrNaNAtAnyPosition)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The largest and the smallest denormal values mark the ends of the finite range; NaN comes
    // with both signs.
    const FiniteCase cases[] = {
        {0.0f, true},
        {-0.0f, true},
        {std::numeric_limits<float>::max(), true},
        {-std::numeric_limits<float>::max(), true},
        {std::numeric_limits<float>::denorm_min(), true},
        {kInf, false},
        {-kInf, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {-std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::signaling_NaN(), false},
    };
    for (const FiniteCase& c : cases) {
        // 33 leaves one float over after groups of 4, 8 or 16, and 7 fills no group of 8.
        for (int count : {1, 7, 16, 33, 256}) {
            for (int at = 0; at < count; ++at) {
                std::vector<float> block(static_cast<std::size_t>(count), 0.25f);
                block[static_cast<std::size_t>(at)] = c.odd;
                EXPECT_EQ(DSP::allFiniteVector(block.data(), count), c.finite) << c.odd << " at " << at << "/" << count;
            }
        }
    }
    // An empty block counts as finite, and the null pointer must not be read.
    EXPECT_TRUE(DSP::allFiniteVector(nullptr, 0));
}

} // namespace
