/*
 * Checks string values kept in two ini files, one for the current user and one for the machine,
 * behind calls shaped like registry access. A read looks in the user's file first, then in the
 * machine's file, whose value it copies to the user, and last takes the default, which it stores
 * too. The Registry tests watch this through files in an isolated home; the SettingsFile tests
 * work on the ini text itself. Both guard existing contents: an unreadable file is not replaced,
 * and untouched lines come back as they were.
 */
#include "core/Registry.h"
#include "core/SettingsFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Software\\MORVALENT\\zentraXL\\";

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class Registry : public ::testing::Test {
protected:
    zxtest::IsolatedHome home;
    // home is declared first because members are initialised in that order, and these paths depend
    // on the variables it sets.
    fs::path userHive = Core::currentUserSettingsPath();
    fs::path machineHive = Core::localMachineSettingsPath();
};

TEST_F(Registry, HivesLiveUnderTheConfiguredFolders)
{
    EXPECT_EQ(userHive, home.root() / "XDG_CONFIG_HOME" / "Morvalent" / "settings.ini");
    EXPECT_EQ(machineHive, home.root() / "ZX_SYSTEM_CONFIG_DIR" / "Morvalent" / "settings.ini");
}

TEST_F(Registry, WriteThenReadRoundTrips)
{
    ASSERT_TRUE(Core::writeRegistryString(kKey, "PresetFolder", "/home/u/My Presets/"));
    std::string value;
    EXPECT_TRUE(Core::readRegistryString(kKey, "PresetFolder", value, "default"));
    EXPECT_EQ(value, "/home/u/My Presets/");
    // Key paths and names compare without case; the trailing backslash does not matter.
    EXPECT_TRUE(Core::readRegistryString("software\\morvalent\\ZENTRAXL", "presetfolder", value, nullptr));
    EXPECT_EQ(value, "/home/u/My Presets/");
}

TEST_F(Registry, OverwriteKeepsOtherValues)
{
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "1"));
    ASSERT_TRUE(Core::writeRegistryString(kKey, "B", "2"));
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "3"));
    std::string a, b;
    Core::readRegistryString(kKey, "A", a, nullptr);
    Core::readRegistryString(kKey, "B", b, nullptr);
    EXPECT_EQ(a, "3");
    EXPECT_EQ(b, "2");
}

TEST_F(Registry, EmptyValueIsNotWritten)
{
    EXPECT_FALSE(Core::writeRegistryString(kKey, "A", ""));
    EXPECT_FALSE(fs::exists(userHive));
}

TEST_F(Registry, MissingValueGivesAndStoresTheDefault)
{
    char out[64];
    // The answer is false although out is filled: it tells that the value was missing. The read
    // also stores "0", so the next one finds it and answers true without a default.
    EXPECT_FALSE(Core::readRegistryString(kKey, "LastCheck", out, sizeof out, "0"));
    EXPECT_STREQ(out, "0");
    std::string stored;
    EXPECT_TRUE(Core::readRegistryString(kKey, "LastCheck", stored, nullptr));
    EXPECT_EQ(stored, "0");
}

TEST_F(Registry, MissingValueWithoutDefaultWritesNothing)
{
    // The old contents must not survive, or a caller could take them for the stored value.
    std::string value = "old";
    EXPECT_FALSE(Core::readRegistryString(kKey, "Nothing", value, nullptr));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(fs::exists(userHive));
}

TEST_F(Registry, LocalMachineValueIsCopiedToTheCurrentUser)
{
    writeFile(machineHive, "[Software\\MORVALENT\\zentraXL]\nPresetFolder=/srv/presets/\n");
    std::string value;
    EXPECT_TRUE(Core::readRegistryString(kKey, "PresetFolder", value, "default"));
    EXPECT_EQ(value, "/srv/presets/");
    // With the machine's hive gone, the value has to come from the copy that the first read made.
    fs::remove(machineHive);
    EXPECT_TRUE(Core::readRegistryString(kKey, "PresetFolder", value, "default"));
    EXPECT_EQ(value, "/srv/presets/");
}

TEST_F(Registry, CurrentUserWinsOverLocalMachine)
{
    writeFile(machineHive, "[Software\\MORVALENT\\zentraXL]\nA=machine\n");
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "user"));
    std::string value;
    EXPECT_TRUE(Core::readRegistryString(kKey, "A", value, nullptr));
    EXPECT_EQ(value, "user");
}

TEST_F(Registry, LongValuesAreReadWholeAndCutOnlyForSmallBuffers)
{
    const std::string longValue(5000, 'v');
    ASSERT_TRUE(Core::writeRegistryString(kKey, "Long", longValue.c_str()));
    std::string whole;
    EXPECT_TRUE(Core::readRegistryString(kKey, "Long", whole, nullptr));
    EXPECT_EQ(whole, longValue);
    char small[8];
    EXPECT_TRUE(Core::readRegistryString(kKey, "Long", small, sizeof small, nullptr));
    // Eight bytes hold seven characters and the terminator; a cut value still counts as found.
    EXPECT_STREQ(small, "vvvvvvv");
}

TEST_F(Registry, UnreadableHiveIsNeverWrittenOver)
{
    ASSERT_TRUE(Core::writeRegistryString(kKey, "Kept", "yes"));
    // A hive that exists but cannot be read must not count as empty, or the next write would
    // replace it and lose Kept.
    fs::permissions(userHive, fs::perms::none);
    // Root can open the file despite its permissions, which leaves nothing to test; the rights are
    // put back before skipping.
    if (std::ifstream(userHive).is_open()) {
        fs::permissions(userHive, fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "this user reads every file";
    }
    std::string value;
    EXPECT_FALSE(Core::readRegistryString(kKey, "Other", value, "default"));
    EXPECT_EQ(value, "default");
    // The read above must not store its default either, as Kept has to be there once the rights
    // are back.
    EXPECT_FALSE(Core::writeRegistryString(kKey, "Other", "x"));
    fs::permissions(userHive, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Core::readRegistryString(kKey, "Kept", value, nullptr));
    EXPECT_EQ(value, "yes");
}

TEST_F(Registry, HiveThatIsAFolderIsNeverWrittenOver)
{
    fs::create_directories(userHive); // unreadable as a file, even for root
    std::string value;
    EXPECT_FALSE(Core::readRegistryString(kKey, "A", value, "default"));
    EXPECT_EQ(value, "default");
    EXPECT_FALSE(Core::writeRegistryString(kKey, "A", "x"));
    EXPECT_TRUE(fs::is_directory(userHive));
}

TEST_F(Registry, WritesLeaveNoTemporaryFiles)
{
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "1"));
    ASSERT_TRUE(Core::writeRegistryString(kKey, "A", "2"));
    // The lock file may stay beside the hive; another name would be a leftover of a write.
    for (const auto& entry : fs::directory_iterator(userHive.parent_path())) {
        const auto name = entry.path().filename().string();
        EXPECT_TRUE(name == "settings.ini" || name == "settings.ini.lock") << name;
    }
}

TEST(SettingsFile, AnyTextRoundTripsThroughTheFile)
{
    Core::SettingsFile file;
    // Holds characters the format itself uses, such as line ends, the equals sign, brackets,
    // comment signs and the percent sign, and a closing blank that a parser might trim.
    const std::string value = "line1\nline2\r=%[x];#\x7F end ";
    file.set("Sec]tion\\A", "na=me[;#", value);
    Core::SettingsFile reread;
    reread.parse(file.serialize());
    EXPECT_EQ(reread.find("Sec]tion\\A", "na=me[;#"), value);
}

TEST(SettingsFile, KeepsLinesItDoesNotUnderstand)
{
    const std::string text = "; comment\n[A]\n# note\nx=1\nnot an entry\n\n[B]\ny=2\n";
    Core::SettingsFile file;
    file.parse(text);
    // Just the line of x may change; the comments, the blank line and the broken entry stay where
    // they are.
    file.set("A", "x", "5");
    EXPECT_EQ(file.serialize(), "; comment\n[A]\n# note\nx=5\nnot an entry\n\n[B]\ny=2\n");
}

TEST(SettingsFile, TextReadIsWrittenBackByteForByte)
{
    // Nothing is set between parse and serialize, so even a missing last line end, mixed line ends
    // and odd headers must return unchanged.
    const char* const texts[] = {
        "",
        "[100%]\n%zz=%41\n",
        "[A]\r\nx=1\r\n\r\n; note\r\n",
        "[A]\nx=1",
        "[A]\nx=1\r",
        "mixed=1\r\n[B]\ny=%4\n\n\n",
        "no=header\nname with blanks = value \n[ ]\n[]\n=empty name\n",
    };
    for (const char* text : texts) {
        Core::SettingsFile file;
        file.parse(text);
        EXPECT_EQ(file.serialize(), text);
    }
}

TEST(SettingsFile, NewLinesTakeTheFilesLineEnd)
{
    Core::SettingsFile file;
    // The text stops without a line end. Adding y has to end that line first, and it takes CR LF
    // because the header line uses it.
    file.parse("[A]\r\nx=1");
    EXPECT_FALSE(file.set("a", "X", "1")); // already so: no change
    EXPECT_TRUE(file.set("A", "y", "2"));
    EXPECT_TRUE(file.set("B", "z", "3"));
    EXPECT_EQ(file.serialize(), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
}

TEST(SettingsFile, ToleratesCrLfAndStrayPercents)
{
    Core::SettingsFile file;
    file.parse("[A]\r\nx=100%\r\ny=%4\r\nz=%41\r\n");
    EXPECT_EQ(file.find("A", "x"), "100%");
    EXPECT_EQ(file.find("A", "y"), "%4");
    // %41 is the byte 0x41, the letter A; a percent sign without two hex digits after it stays as
    // text.
    EXPECT_EQ(file.find("A", "z"), "A");
    EXPECT_EQ(file.find("A", "missing"), std::nullopt);
    EXPECT_EQ(file.find("B", "x"), std::nullopt);
}

TEST(SettingsFile, MissingFileLoadsEmpty)
{
    zxtest::TempDir dir;
    Core::SettingsFile file;
    EXPECT_EQ(file.load((dir.path() / "none.ini").string()), Core::SettingsFile::LoadResult::kMissing);
    // A missing parent folder counts as a missing file too, not as a failure.
    EXPECT_EQ(file.load((dir.path() / "none" / "x.ini").string()), Core::SettingsFile::LoadResult::kMissing);
}

TEST(SettingsFile, OversizedFileIsRefused)
{
    zxtest::TempDir dir;
    const auto path = dir.path() / "big.ini";
    // One byte over the limit. The result is kFailed, so the file cannot be mistaken for a missing
    // one.
    std::ofstream(path) << std::string(Core::SettingsFile::kMaxFileSize + 1, 'x');
    Core::SettingsFile file;
    EXPECT_EQ(file.load(path.string()), Core::SettingsFile::LoadResult::kFailed);
}

} // namespace
