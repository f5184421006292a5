/*
 * Checks special folders, directory creation and the module path against the real file system. The
 * special folder tests run in an isolated home whose environment variables point at folders of the
 * same name under one root, so an expected path is the root plus the variable's name. The
 * directory tests work in a temporary folder and look at the disk afterwards. Calls that fill a
 * caller's buffer must leave an empty string when they fail.
 */
#include "core/Directories.h"
#include "core/ModulePath.h"
#include "core/UserFolders.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SpecialFolders : public ::testing::Test {
protected:
    zxtest::IsolatedHome home;
    std::string folder(const char* variable) const { return (home.root() / variable).string(); }
};

TEST_F(SpecialFolders, EachKindComesFromItsOverride)
{
    EXPECT_EQ(Core::specialFolder(Core::kDesktopFolder), folder("ZX_DESKTOP_DIR"));
    EXPECT_EQ(Core::specialFolder(Core::kProgramFilesFolder), folder("ZX_PROGRAM_FILES_DIR"));
    EXPECT_EQ(Core::specialFolder(Core::kDocumentsFolder), folder("ZX_DOCUMENTS_DIR"));
    EXPECT_EQ(Core::specialFolder(Core::kApplicationDataFolder), folder("ZX_COMMON_DATA_DIR"));
    EXPECT_EQ(Core::specialFolder(7), "");
}

TEST_F(SpecialFolders, PathGetsOneSlashAndTheSuffix)
{
    char out[512];
    ASSERT_TRUE(Core::getSpecialFolderPath(out, sizeof out, Core::kDesktopFolder, "zentraXL Support.txt"));
    EXPECT_EQ(std::string(out), folder("ZX_DESKTOP_DIR") + "/zentraXL Support.txt");
    // Without a suffix the path still ends in a slash, so a caller can append a name.
    ASSERT_TRUE(Core::getSpecialFolderPath(out, sizeof out, Core::kDesktopFolder, nullptr));
    EXPECT_EQ(std::string(out), folder("ZX_DESKTOP_DIR") + "/");
}

TEST_F(SpecialFolders, RootFolderGetsNoSecondSlash)
{
    ::setenv("ZX_DESKTOP_DIR", "/", 1);
    char out[64];
    // The folder already ends in a slash here, so adding another would give //a.txt.
    ASSERT_TRUE(Core::getSpecialFolderPath(out, sizeof out, Core::kDesktopFolder, "a.txt"));
    EXPECT_STREQ(out, "/a.txt");
}

TEST_F(SpecialFolders, BackslashesAndTrailingSlashesAreNormalised)
{
    ::setenv("ZX_DOCUMENTS_DIR", "/data\\docs//", 1);
    // The backslash turns into a slash, and both closing slashes go.
    EXPECT_EQ(Core::specialFolder(Core::kDocumentsFolder), "/data/docs");
}

TEST_F(SpecialFolders, TooSmallBufferAnswersEmpty)
{
    // The filling shows that the call itself writes the empty string; the path needs more than
    // these 8 bytes.
    char out[8] = "#######";
    EXPECT_FALSE(Core::getSpecialFolderPath(out, sizeof out, Core::kDesktopFolder, "file.txt"));
    EXPECT_STREQ(out, "");
}

TEST_F(SpecialFolders, UnknownKindAnswersEmpty)
{
    char out[8] = "#######";
    EXPECT_FALSE(Core::getSpecialFolderPath(out, sizeof out, 9, "x"));
    EXPECT_STREQ(out, "");
}

TEST_F(SpecialFolders, WithoutOverridesTheXdgUserDirectoriesCount)
{
    ::unsetenv("ZX_DESKTOP_DIR");
    ::unsetenv("ZX_DOCUMENTS_DIR");
    ::unsetenv("ZX_COMMON_DATA_DIR");
    // Names just the desktop folder, so the documents folder has to fall back to Documents under
    // HOME. The $HOME inside the entry has to be expanded.
    std::ofstream(home.root() / "XDG_CONFIG_HOME" / "user-dirs.dirs")
        << "# written by a tool\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    EXPECT_EQ(Core::specialFolder(Core::kDesktopFolder), folder("HOME") + "/Schreibtisch");
    EXPECT_EQ(Core::specialFolder(Core::kDocumentsFolder), folder("HOME") + "/Documents");
    EXPECT_EQ(Core::specialFolder(Core::kApplicationDataFolder), folder("XDG_DATA_HOME"));
}

struct DirectoryCase {
    const char* path;
    std::vector<const char*> created;
    const char* notCreated;
};

class CreateDirectories : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(CreateDirectories, CreatesEveryFolderBeforeASlash)
{
    zxtest::TempDir dir;
    const auto& c = GetParam();
    // Text after the last slash counts as a file name: A/B/file.txt creates A and A/B, while
    // A/B/C/ creates A/B/C as well.
    EXPECT_TRUE(Core::createDirectories((dir.str() + "/" + c.path).c_str()));
    for (const char* folder : c.created)
        EXPECT_TRUE(fs::is_directory(dir.path() / folder)) << folder;
    if (c.notCreated) {
        EXPECT_FALSE(fs::exists(dir.path() / c.notCreated));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CreateDirectories,
    ::testing::Values(
        DirectoryCase{"A/B/C/", {"A", "A/B", "A/B/C"}, nullptr},
        DirectoryCase{"A/B/file.txt", {"A", "A/B"}, "A/B/file.txt"},
        DirectoryCase{"A\\B\\C\\", {"A", "A/B", "A/B/C"}, nullptr},
        DirectoryCase{"A//B/", {"A", "A/B"}, nullptr}));

TEST(CreateDirectoriesErrors, ExistingFoldersAndFailuresAnswerHonestly)
{
    zxtest::TempDir dir;
    const std::string base = dir.str();
    EXPECT_TRUE(Core::createDirectories((base + "/A/").c_str()));
    EXPECT_TRUE(Core::createDirectories((base + "/A/").c_str()));
    std::ofstream(dir.path() / "file") << "x";
    // A plain file stands where a folder is needed, so nothing can be created below it.
    EXPECT_FALSE(Core::createDirectories((base + "/file/sub/").c_str()));
    EXPECT_FALSE(Core::createDirectories(nullptr));
    // There is no slash, hence no folder to create, and that counts as success.
    EXPECT_TRUE(Core::createDirectories("name-only"));
}

TEST(ModulePath, NamesThisProgram)
{
    const std::string path = Core::modulePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(fs::canonical("/proc/self/exe").string(), path);
    EXPECT_NE(Core::moduleHandle(), nullptr);
    // Three characters and a terminator cannot hold the path, and the buffer is emptied instead of
    // getting a cut path.
    char small[4];
    EXPECT_FALSE(Core::getModulePath(small, sizeof small));
    EXPECT_STREQ(small, "");
    char out[4096];
    EXPECT_TRUE(Core::getModulePath(out, sizeof out));
    EXPECT_EQ(std::string(out), path);
}

} // namespace
