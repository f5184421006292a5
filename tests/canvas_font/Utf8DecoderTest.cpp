/*
 * Runs byte sequences through decodeUtf8Step and compares the codes that come out with a table.
 * decodeAll takes one step after another until it meets the terminating zero, and keeps the codes
 * that the steps report. Malformed input has exact results here too, so a change in how broken
 * text is handled shows up.
 */
#include "canvas/font/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* what;
    std::vector<uint8_t> bytes; // without the terminating zero
    std::vector<uint32_t> codes;
};

std::vector<uint32_t> decodeAll(std::vector<uint8_t> bytes)
{
    bytes.push_back(0);
    std::vector<uint32_t> codes;
    const uint8_t* p = bytes.data();
    // Points at the terminating zero. A step may stop on it but not go beyond, or the loop would
    // read past the vector.
    const uint8_t* const end = bytes.data() + bytes.size() - 1;
    uint32_t code = 0;
    while (*p != 0) {
        const uint8_t* before = p;
        // A step can use up bytes without giving a code, as for a lone 0xF0, so its result decides
        // whether code is kept.
        if (decodeUtf8Step(p, code))
            codes.push_back(code);
        EXPECT_GT(p, before);
        EXPECT_LE(p, end);
    }
    return codes;
}

class Utf8DecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecoderTest, DecodesTheCharacters)
{
    EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().codes);
}

// In the three-byte row, 0xE2 0x82 0xAC carry the bits 0x2, 0x02 and 0x2C, which join as 0x2000 +
// 0x80 + 0x2C = 0x20AC. In the 0xFF row the six 0xBF bytes alone give 36 one bits, so the bits of
// 0x83 fall off the top of the 32-bit code.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8DecoderTest,
    ::testing::Values(
        DecodeCase{"ascii", {0x41, 0x42, 0x7F}, {0x41, 0x42, 0x7F}},
        DecodeCase{"two bytes", {0xC3, 0xA9}, {0xE9}},
        DecodeCase{"three bytes", {0xE2, 0x82, 0xAC}, {0x20AC}},
        DecodeCase{"four bytes keep their own code", {0xF0, 0x9F, 0x98, 0x80}, {0x1F600}},
        DecodeCase{"stray continuation between letters", {0x41, 0x80, 0x42}, {0x41, 0x80, 0x42}},
        DecodeCase{"stray continuation at the end", {0x41, 0x80}, {0x41, 0x80}},
        DecodeCase{"run of stray continuations stands for its first", {0xBF, 0x80, 0x80, 0x41}, {0xBF, 0x41}},
        DecodeCase{"stray byte before a lead byte is dropped", {0x80, 0xC3, 0xA9}, {0xE9}},
        DecodeCase{"lead byte cut by a letter yields the letter only", {0xC3, 0x41}, {0x41}},
        DecodeCase{"lead byte cut by the end yields nothing", {0x41, 0xE2, 0x82}, {0x41}},
        DecodeCase{"lone lead byte at the end", {0xF0}, {}},
        DecodeCase{"lead byte cut by another lead byte", {0xE2, 0xC3, 0xA9}, {0xE9}},
        DecodeCase{"overlong zero rereads its last byte", {0xC0, 0x80}, {0x80}},
        DecodeCase{"overlong zero before a letter", {0xC0, 0x80, 0x41}, {0x80, 0x41}},
        DecodeCase{"overlong form is not rejected", {0xC1, 0x81}, {0x41}},
        DecodeCase{"surrogate is not rejected", {0xED, 0xA0, 0x80}, {0xD800}},
        DecodeCase{"0xFF with seven continuation bytes keeps the low 32 bits",
                   {0xFF, 0x83, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF},
                   {0xFFFFFFFFu}},
        DecodeCase{"0xFE cut short", {0xFE, 0x80, 0x41}, {0x41}},
        DecodeCase{"empty", {}, {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
