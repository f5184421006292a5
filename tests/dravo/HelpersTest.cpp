/*
 * Tests the helpers around an update check: version and path text, folders and files, stored
 * settings, message boxes, the key=value answer, and the rules for where a download may come from
 * and what it may be called. Tests that touch settings or special folders run in an isolated home,
 * and the file reservation test has its own temporary folder. The parsing rules are tables of
 * cases, each with a printer so that a failure shows its input.
 */
#include "dravo/DownloadDestination.h"
#include "dravo/KeyValueText.h"
#include "dravo/NotifierHelpers.h"
#include "dravo/RegistrySettings.h"
#include "dravo/ServiceAddress.h"

#include "core/MessageBox.h"
#include "core/Registry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(NotifierHelpers, VersionTextOfPackedDigits)
{
    // Two hex digits per part, read as decimal: 0x10208 is 1, 02, 08, and the 10 in 0x020510 means
    // ten, not sixteen.
    EXPECT_EQ(Dravo::formatVersion(0x10208), "1.2.8");
    EXPECT_EQ(Dravo::formatVersion(0x020510), "2.5.10");
    EXPECT_EQ(Dravo::formatVersion(0), "0.0.0");
}

TEST(NotifierHelpers, LeadingDigitsAsNumber)
{
    // Reading stops at the first character that is no digit; with no leading digit, or no text,
    // the result is 0.
    EXPECT_EQ(Dravo::parseUnsigned64("1700000000x5"), 1700000000u);
    EXPECT_EQ(Dravo::parseUnsigned64("x12"), 0u);
    EXPECT_EQ(Dravo::parseUnsigned64(""), 0u);
    EXPECT_EQ(Dravo::parseUnsigned64(nullptr), 0u);
}

TEST(NotifierHelpers, PathPartsAndSlashes)
{
    EXPECT_EQ(Dravo::fileBaseName("C:\\dir/setup.exe"), "setup");
    EXPECT_EQ(Dravo::fileExtension("C:\\dir/setup.exe"), "exe");
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(Dravo::fileExtension("dir.d/README"), "");
    // Mode 2 turns backslashes into slashes, mode 1 the reverse.
    EXPECT_EQ(Dravo::convertSlashes(2, "a\\b\\c"), "a/b/c");
    EXPECT_EQ(Dravo::convertSlashes(1, "a/b"), "a\\b");
}

class FolderHelpers : public ::testing::Test {
protected:
    zxtest::IsolatedHome home;
    char buffer[Dravo::kFolderPathSize];
};

TEST_F(FolderHelpers, SpecialFolderGetsOneSlashThenTheSubPath)
{
    EXPECT_EQ(std::string(Dravo::specialFolderPath(buffer, 3, "Morvalent/x/")),
              (home.root() / "ZX_COMMON_DATA_DIR").string() + "/Morvalent/x/");
    // A null sub path still leaves one slash at the end.
    EXPECT_EQ(std::string(Dravo::specialFolderPath(buffer, 0, nullptr)), (home.root() / "ZX_DESKTOP_DIR").string() + "/");
    // Common program files has no counterpart here; unknown kinds neither.
    EXPECT_STREQ(Dravo::specialFolderPath(buffer, 1, "sub"), "sub");
    EXPECT_STREQ(Dravo::specialFolderPath(buffer, 9, "sub"), "sub");
}

TEST_F(FolderHelpers, WholeFileIsWrittenReadableButNeverExecutable)
{
    const fs::path path = home.root() / "deep" / "er" / "file.bin";
    // Two missing levels are created at once; writeWholeFile, by contrast, creates none and
    // returns -1 further down.
    ASSERT_TRUE(Dravo::createFolders(path.parent_path().c_str()));
    ASSERT_EQ(Dravo::writeWholeFile(path.c_str(), "abc", 3), 0);
    EXPECT_EQ(Dravo::fileSize(path.c_str()), 3);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Dravo::writeWholeFile((home.root() / "missing" / "f").c_str(), "x", 1), -1);
    EXPECT_EQ(Dravo::fileSize((home.root() / "none").c_str()), -1);
}

TEST_F(FolderHelpers, RegistrySettingsUseTheProductKey)
{
    Dravo::CRegistrySettings settings;
    // The key returned ends in a backslash, and the settings object uses it for the reads and
    // writes that follow.
    EXPECT_EQ(settings.setKey("MORVALENT", "TZR zentraXL"), "Software\\MORVALENT\\TZR zentraXL\\");
    ASSERT_TRUE(settings.write("LastUpdateCheck", "42"));
    EXPECT_FALSE(settings.write("LastUpdateCheck", "")); // an empty value keeps the old one
    std::string value;
    EXPECT_TRUE(settings.read("LastUpdateCheck", value, "0"));
    EXPECT_EQ(value, "42");
}

TEST_F(FolderHelpers, MessageBoxTextIsOurFormatAndKindsDecide)
{
    // Declared before the script, whose callback refers to it, so that it outlives the script.
    std::string seen;
    Core::ScopedMessageBoxScript script([&](const Core::MessageBoxRequest& request) {
        seen = request.text;
        return request.buttons == Core::MessageButtons::kYesNo ? Core::MessageAnswer::kYes : Core::MessageAnswer::kCancel;
    });
    // The percent signs arrive inside an argument and must come out unchanged: only the format
    // itself is expanded.
    EXPECT_TRUE(Dravo::showNotifierMessageBox(nullptr, Dravo::kBoxQuestion, "T", "A update for %s", "a%n%s"));
    EXPECT_EQ(seen, "A update for a%n%s");
    EXPECT_FALSE(Dravo::showNotifierMessageBox(nullptr, Dravo::kBoxWarning, "T", "x"));
    // The scripted answer is kCancel here as for the warning, yet an error box reports true: the
    // kind decides, not the answer alone.
    EXPECT_TRUE(Dravo::showNotifierMessageBox(nullptr, Dravo::kBoxError, "T", "x"));
}

struct LookupCase {
    const char* text;
    const char* key;
    const char* value;
};

// GoogleTest finds this by argument type; without it a failing case would be shown as raw bytes.
// Converting to std::string makes line ends appear as escapes.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.key << " in " << ::testing::PrintToString(std::string(c.text));
}

class KeyValueLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(KeyValueLookup, FindsKeysAtLineStartsOnly)
{
    const LookupCase& c = GetParam();
    Dravo::CKeyValueText text(c.text, std::strlen(c.text));
    EXPECT_EQ(text.getValue(c.key), c.value);
}

// A key counts only as a whole name at the start of a line, in the same case: URL inside another
// value, AUTO_UPDATE, UPDATES and update do not match. Blanks and repeated equals signs before the
// value are skipped, and a key without an equals sign gives an empty value.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeyValueLookup,
    ::testing::Values(LookupCase{"UPDATE=1\r\nURL=http://h/a.exe\r\n", "UPDATE", "1"},
                      LookupCase{"UPDATE=1\r\nURL=http://h/a.exe\r\n", "URL", "http://h/a.exe"},
                      LookupCase{"UPDATE = = 1\n", "UPDATE", "1"},
                      LookupCase{"PRODUCT_PAGE=http://h/?URL=x\nURL=http://h/b\n", "URL", "http://h/b"},
                      LookupCase{"PRODUCT_PAGE=http://h/?URL=x\n", "URL", ""},
                      LookupCase{"AUTO_UPDATE=1\n", "UPDATE", ""},
                      LookupCase{"UPDATES=1\nUPDATE=0\n", "UPDATE", "0"},
                      LookupCase{"X=1\nUPDATE", "UPDATE", ""},
                      LookupCase{"update=1\n", "UPDATE", ""},
                      LookupCase{"", "UPDATE", ""}));

TEST(KeyValueText, OnlyTheTextOneIsTrue)
{
    // The value must be exactly 1, so a trailing blank or a further digit makes it false.
    for (const char* text : {"UPDATE=0", "UPDATE=yes", "UPDATE=10", "UPDATE=1 ", "UPDATE=", "URL=1"}) {
        Dravo::CKeyValueText answer(text, std::strlen(text));
        EXPECT_FALSE(answer.isTrue("UPDATE")) << text;
    }
    // 10 is the eight characters of UPDATE=1 plus CR and LF; the line end is not part of the
    // value.
    Dravo::CKeyValueText yes("UPDATE=1\r\n", 10);
    EXPECT_TRUE(yes.isTrue("UPDATE"));
}

TEST(KeyValueText, NeverReadsPastTheLength)
{
    const char text[] = {'U', 'R', 'L', '=', 'a', 'b', 'c'}; // no terminator
    Dravo::CKeyValueText answer(text, sizeof text);
    EXPECT_EQ(answer.getValue("URL"), "abc");
    // Five bytes take in URL= and the a; the b and c that follow in memory must not show up.
    Dravo::CKeyValueText cut(text, 5);
    EXPECT_EQ(cut.getValue("URL"), "a");
}

struct NameCase {
    const char* path;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(c.path));
}

class DownloadNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DownloadNames, OnlyPlainNamesAreTaken)
{
    EXPECT_EQ(Dravo::downloadFileName(GetParam().path), GetParam().name);
}

// The query is dropped before the last slash is looked for, or token=1/2 would give the name 2.
// Names that are empty, begin with a dot or hold a control character give the fallback, while
// percent signs are ordinary characters.
INSTANTIATE_TEST_SUITE_P(
    Paths, DownloadNames,
    ::testing::Values(NameCase{"/dir/setup.exe", "setup.exe"}, NameCase{"/a%n%s.exe", "a%n%s.exe"},
                      NameCase{"/x/../../y", "y"}, NameCase{"/dir/..", Dravo::kFallbackDownloadName},
                      NameCase{"/dir/", Dravo::kFallbackDownloadName}, NameCase{"", Dravo::kFallbackDownloadName},
                      NameCase{"/.profile", Dravo::kFallbackDownloadName},
                      NameCase{"/a\x01.exe", Dravo::kFallbackDownloadName},
                      NameCase{"/get/setup.exe?token=1/2", "setup.exe"}));

// 255 characters are still taken, 256 are not.
TEST(DownloadNames, OverlongNameFallsBack)
{
    EXPECT_EQ(Dravo::downloadFileName("/" + std::string(255, 'a')), std::string(255, 'a'));
    EXPECT_EQ(Dravo::downloadFileName("/" + std::string(256, 'a')), Dravo::kFallbackDownloadName);
}

TEST(DownloadDestination, ExistingFilesAreNeverReused)
{
    zxtest::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // name is reserved.
    std::ofstream(dir.path() / "setup.exe") << "old";
    const std::string second = Dravo::reserveNewFile(dir.str(), "setup.exe");
    EXPECT_EQ(second, (dir.path() / "setup (2).exe").string());
    // Reserving creates the file: the same request now finds (2) taken as well and moves on to
    // (3).
    EXPECT_EQ(Dravo::reserveNewFile(dir.str(), "setup.exe"), (dir.path() / "setup (3).exe").string());
    std::ifstream old(dir.path() / "setup.exe");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    // A name with a path in it, or a folder that does not exist, gives an empty string.
    EXPECT_EQ(Dravo::reserveNewFile(dir.str(), "../escape"), "");
    EXPECT_EQ(Dravo::reserveNewFile((dir.path() / "missing").string(), "a"), "");
}

// In rows marked invalid, host and port are filler and are never compared.
struct AddressCase {
    const char* text;
    bool valid;
    const char* host;
    uint16_t port;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(c.text));
}

class ServiceAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServiceAddresses, HostAndOptionalPort)
{
    const AddressCase& c = GetParam();
    Dravo::ServiceAddress address;
    ASSERT_EQ(Dravo::parseServiceAddress(c.text, address), c.valid);
    if (c.valid) {
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
    }
}

// A missing port means 80, and the brackets around an IPv6 address are not part of the host. A
// port that is given must lie in 1 to 65535, so 0, 65536 and an empty one are refused.
INSTANTIATE_TEST_SUITE_P(Settings, ServiceAddresses,
                         ::testing::Values(AddressCase{"updates.example", true, "updates.example", 80},
                                           AddressCase{"127.0.0.1:8080", true, "127.0.0.1", 8080},
                                           AddressCase{"[::1]:99", true, "::1", 99},
                                           AddressCase{"", false, "", 0}, AddressCase{"h:0", false, "", 0},
                                           AddressCase{"h:65536", false, "", 0}, AddressCase{"h:", false, "", 0},
                                           AddressCase{"a b", false, "", 0}, AddressCase{"u@h", false, "", 0},
                                           AddressCase{"h/x", false, "", 0}));

// Scheme, host and port must all match, with the host compared regardless of case. Each refused
// address breaks one rule: another host, no port (HTTP then means 80, not 8080), https, no scheme,
// no path, a user name, or a host that merely begins with the service's name.
TEST(ServiceAddresses, DownloadsOnlyFromTheServiceItself)
{
    const Dravo::ServiceAddress service{"updates.example", 8080};
    std::string path;
    EXPECT_TRUE(Dravo::pathOnService("http://UPDATES.example:8080/dir/setup.exe", service, path));
    EXPECT_EQ(path, "/dir/setup.exe");
    for (const char* address : {"http://other.example:8080/a", "http://updates.example/a", "https://updates.example:8080/a",
                                "updates.example:8080/a", "http://updates.example:8080", "http://x@updates.example:8080/a",
                                "http://updates.example.evil:8080/a"})
        EXPECT_FALSE(Dravo::pathOnService(address, service, path)) << address;
}

} // namespace
