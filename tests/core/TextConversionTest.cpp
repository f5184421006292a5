/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, through the pointer forms
 * and the string forms. The pointer forms either fill a caller's buffer or, given null and size 0,
 * allocate a result that has to go back through freeString. One table of well-formed and malformed
 * input runs through both modes, and separate tests cover cutting, embedded zeros and null text.
 */
#include "core/TextConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8ToWide : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToWide, DecodesIntoACallerBuffer)
{
    const auto& c = GetParam();
    char16_t out[32];
    ASSERT_EQ(Core::utf8ToWide(c.utf8.c_str(), out, 32), out);
    EXPECT_EQ(std::u16string(out), c.utf16);
}

TEST_P(Utf8ToWide, AllocatesWhenNoBufferIsGiven)
{
    const auto& c = GetParam();
    char16_t* out = Core::utf8ToWide(c.utf8.c_str(), nullptr, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::u16string(out), c.utf16);
    Core::freeString(out);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8ToWide,
    ::testing::Values(
        Utf8Case{"Ascii", "abc", u"abc"},
        Utf8Case{"TwoBytes", "\xC3\xA9", u"\u00E9"},
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
        Utf8Case{"FourBytes", "\xF0\x9F\x8E\xB5", u"\xD83C\xDFB5"},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"CutByTerminator", "a\xE2\x82", u"a\uFFFD"},
        Utf8Case{"CutByAsciiByte", "\xE2\x82Z", u"\uFFFDZ"},
        Utf8Case{"Overlong", "\xC0\xAF!", u"\uFFFD\uFFFD!"},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD"},
        Utf8Case{"InvalidLead", "\xFF", u"\uFFFD"}),
    [](const auto& info) { return info.param.name; });

TEST(Utf8ToWide, CutsAtAWholeCodePointAndTerminates)
{
    // The filler makes a missing terminator visible.
    char16_t out[4] = {u'#', u'#', u'#', u'#'};
    Core::utf8ToWide("ab\xF0\x9F\x8E\xB5", out, 4); // the pair would need units 2 and 3
    EXPECT_EQ(std::u16string(out), u"ab");
    Core::utf8ToWide("abcdef", out, 4);
    EXPECT_EQ(std::u16string(out), u"abc");
    // Size 0 with a real buffer gives null; it does not switch to allocating.
    EXPECT_EQ(Core::utf8ToWide("abc", out, 0), nullptr);
}

TEST(Utf8ToWide, ExplicitCountKeepsEmbeddedZeros)
{
    char16_t out[16];
    // The count of 5 takes in both trailing zeros; the sixth unit compared is the terminator.
    Core::utf8ToWide("a\0b\0\0", out, 16, 5);
    EXPECT_EQ(std::u16string(out, 6), std::u16string(u"a\0b\0\0\0", 6));
    Core::utf8ToWide("abcdef", out, 16, 2);
    EXPECT_EQ(std::u16string(out), u"ab");
}

TEST(Utf8ToWide, NullTextIsEmpty)
{
    char16_t out[2] = {u'#', u'#'};
    Core::utf8ToWide(nullptr, out, 2);
    EXPECT_EQ(out[0], 0);
}

TEST(WideToUtf8, EncodesPairsAndReplacesLoneSurrogates)
{
    char out[32];
    Core::wideToUtf8(u"a\u00E9\u20AC\xD83C\xDFB5", out, sizeof out);
    EXPECT_STREQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5");
    // A high surrogate without its partner, then a low one on its own: each becomes EF BF BD, and
    // the x between them survives.
    Core::wideToUtf8(u"\xD83Cx\xDC00", out, sizeof out);
    EXPECT_STREQ(out, "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(WideToUtf8, CutsAtAWholeCodePoint)
{
    char out[4];
    Core::wideToUtf8(u"a\u20AC", out, sizeof out); // 1 + 3 bytes leave no room for the terminator
    EXPECT_STREQ(out, "a");
    char* allocated = Core::wideToUtf8(u"\u20AC\u20AC", nullptr, 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "\xE2\x82\xAC\xE2\x82\xAC");
    Core::freeString(allocated);
}

TEST(TextConversion, StringFormsRoundTrip)
{
    const std::string text = "Grüße \xF0\x9F\x8E\xB5 end";
    EXPECT_EQ(Core::utf16ToUtf8(Core::utf8ToUtf16(text)), text);
    // The explicit length 3 is needed, since a plain literal would end at the zero.
    EXPECT_EQ(Core::utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

} // namespace
