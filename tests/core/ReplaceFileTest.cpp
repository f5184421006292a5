/*
 * Checks that a file is replaced as a whole or not at all, by looking at its contents, its
 * permissions and the number of entries left in the folder.
 */
#include "core/ReplaceFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long entryCount(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

} // namespace

TEST(ReplaceFile, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    zxtest::TempDir dir;
    const fs::path path = dir.path() / "state.fxp";
    std::ofstream(path, std::ios::binary) << "old contents";
    const bool saved = Core::replaceFile(path.c_str(), [](std::FILE* file) {
        // Some bytes are written before the failure is reported, so the old contents survive only
        // if these went elsewhere.
        Core::writeAll(file, "partial", 7);
        return false;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(readText(path), "old contents");
    // One entry is the file itself; a leftover temporary would make it two.
    EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST(ReplaceFile, OwnerOnlyFilesAreHiddenFromOthers)
{
    zxtest::TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    ASSERT_TRUE(Core::replaceFile(
        path.c_str(), [](std::FILE* file) { return Core::writeAll(file, "a=1\n", 4); },
        Core::NewFileAccess::kOwnerOnly));
    EXPECT_EQ(readText(path), "a=1\n");
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    // The mask leaves out the owner's bits, whose value does not matter here.
    EXPECT_EQ(fs::status(path).permissions() & others, fs::perms::none);
    EXPECT_EQ(entryCount(dir.path()), 1);
}
