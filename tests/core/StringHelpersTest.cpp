/*
 * Pins down the small in-place string helpers, each on a literal input, including their limits: a
 * length cap, non-ASCII bytes and null.
 */
#include "core/StringHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelpers, AppendFormatAppendsAndCuts)
{
    std::string text = "n=";
    Core::appendFormat(text, "%d/%s", 7, "x");
    EXPECT_EQ(text, "n=7/x");
    std::string big;
    // Asks for 40000 blanks; the result is cut to 31999.
    Core::appendFormat(big, "%40000s", "");
    EXPECT_EQ(big.size(), 31999u);
}

TEST(StringHelpers, ToLowerCaseChangesAsciiOnly)
{
    // The last two bytes are É in UTF-8, whose lower case would end in A9.
    std::string text = "MiXeD \xC3\x89";
    Core::toLowerCase(text);
    EXPECT_EQ(text, "mixed \xC3\x89");
}

TEST(StringHelpers, RemoveCharRemovesEveryOccurrence)
{
    std::string text = "a-b--c-";
    Core::removeChar(text, '-');
    EXPECT_EQ(text, "abc");
}

TEST(StringHelpers, AppendToListCopiesAndSkipsNull)
{
    std::vector<std::string> list;
    Core::appendToList(list, "one");
    Core::appendToList(list, nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], "one");
}

TEST(StringHelpers, ForwardSlashes)
{
    std::string path = "C:\\a\\b/c";
    Core::toForwardSlashes(path);
    EXPECT_EQ(path, "C:/a/b/c");
}

} // namespace
