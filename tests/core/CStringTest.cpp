/*
 * Pins how the fixed-size string buffer cuts, compares and copies text at the edge of its
 * capacity.
 */
#include "core/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CString, AssignCutsToCapacityLessOne)
{
    Core::CStringBufferd64 text;
    EXPECT_STREQ(text.c_str(), "");
    const std::string hundred(100, 'x');
    text.assign(hundred.c_str());
    EXPECT_EQ(std::string(text.c_str()), std::string(63, 'x'));
    // A null pointer clears the text rather than leaving the 63 characters in place.
    text.assign(nullptr);
    EXPECT_STREQ(text.c_str(), "");
}

TEST(CString, CompareIsBytewiseOverTheCapacity)
{
    Core::CStringBufferd<4> text("abc");
    EXPECT_EQ(text.compare("abc"), 0);
    EXPECT_EQ(text.compare("abcdef"), 0); // only capacity - 1 characters take part
    EXPECT_LT(text.compare("abd"), 0);
    EXPECT_GT(text.compare("ab"), 0);
    EXPECT_GT(Core::CStringBufferd<8>("\xC3").compare("a"), 0); // unsigned bytes
}

TEST(CString, CopyToZeroFillsAndHonoursTheDestinationSize)
{
    Core::CStringBufferd64 text("hello");
    char wide[8];
    std::fill(std::begin(wide), std::end(wide), '#');
    text.copyTo(wide, sizeof wide);
    EXPECT_STREQ(wide, "hello");
    // The bytes after the text are zeroed as well, so none of the '#' filling remains.
    EXPECT_EQ(wide[7], '\0');

    char narrow[4] = {'#', '#', '#', '#'};
    text.copyTo(narrow, sizeof narrow);
    // Four bytes hold three characters and the terminator.
    EXPECT_STREQ(narrow, "hel");
}

} // namespace
