/*
 * Checks the reader of resource lists, text files with one name and one path per line, by writing
 * small lists to a temporary directory.
 */
#include "tools/resource-packer/ResourceList.h"

#include "tests/orvek_state/StateTestHelpers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<ResourceListEntry> listOf(const zxtest::TempDir& dir, const std::string& text)
{
    const auto path = dir.path() / "in.list";
    statetest::writeFile(path, statetest::bytesOf(text));
    return readResourceList(path);
}

TEST(ResourceList, ReadsNamesAndPathsSkippingCommentsAndBlanks)
{
    zxtest::TempDir dir;
    const auto entries = listOf(dir, "# fonts\n\n  presets/Init Preset.fxp = gen/init.fxp \r\n"
                                     "arial.ttf=/abs/a.ttf\n");
    // Spaces around a name or path and the carriage return are dropped, but the space inside a
    // name stays. A relative path is taken from the list's own directory; an absolute one is kept.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "presets/Init Preset.fxp");
    EXPECT_EQ(entries[0].file, dir.path() / "gen/init.fxp");
    EXPECT_EQ(entries[1].name, "arial.ttf");
    EXPECT_EQ(entries[1].file, "/abs/a.ttf");
}

TEST(ResourceList, RefusesLinesItCannotRead)
{
    zxtest::TempDir dir;
    for (const char* text : {"no separator\n", " = path\n", "name =\n"})
        EXPECT_THROW(listOf(dir, text), std::runtime_error) << text;
    EXPECT_THROW(readResourceList(dir.path() / "absent.list"), std::runtime_error);
}

} // namespace
