/*
 * Checks the in-place payload transform twice over: undoing it restores the bytes at many lengths,
 * and the writing side alone matches fixed results.
 */
#include "orvek/PayloadTransform.h"

#include "tests/orvek_state/StateTestHelpers.h"

#include <gtest/gtest.h>

#include <numeric>

using statetest::Bytes;

namespace {

// Values wrap to 0 after 255, so the 1001-byte case repeats them.
Bytes counting(std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(1));
    return bytes;
}

class PayloadTransformRoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PayloadTransformRoundTrip, ReadingSideRestoresThePayload)
{
    const Bytes original = counting(GetParam());
    Bytes bytes = original;
    Orvek::applyPayloadTransform(bytes.data(), bytes.size());
    Orvek::undoPayloadTransform(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PayloadTransformRoundTrip,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 255, 1001));

struct Golden {
    Bytes plain;
    Bytes stored;
};

class PayloadTransformGolden : public ::testing::TestWithParam<Golden> {};

// Six bytes 1 2 3 4 5 6 become 4 3 2 1 5 6 after the window at 0, then 4 3 6 5 1 2 after the one
// at 2. With five bytes the second window does not fit, so the last byte stays.
TEST_P(PayloadTransformGolden, WritingSideReversesOverlappingWindows)
{
    Bytes bytes = GetParam().plain;
    Orvek::applyPayloadTransform(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, GetParam().stored);
}

// Windows of four at 0, 2, 4, ... run front to back.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PayloadTransformGolden,
    ::testing::Values(Golden{{1, 2, 3}, {1, 2, 3}}, Golden{{1, 2, 3, 4}, {4, 3, 2, 1}},
                      Golden{{1, 2, 3, 4, 5}, {4, 3, 2, 1, 5}},
                      Golden{{1, 2, 3, 4, 5, 6}, {4, 3, 6, 5, 1, 2}}));

} // namespace
