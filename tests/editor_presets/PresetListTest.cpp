/*
 * Exercises the preset list and the path rules below it directly on the file system, with no
 * editor around them. Each list test builds a folder in an isolated home, points the list at it
 * with setFolder and checks entries, paths and refusals. Errors arrive as message boxes, which
 * boxes records, so a test can tell a silent refusal from a reported one.
 */
#include "PresetsFixture.h"

#include "core/Registry.h"

namespace {

using namespace presetstest;

// Makes the parent folders first, since opening a stream does not create them. An existing file is
// replaced.
void touch(const fs::path& path, const std::string& bytes = "x")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The preset list on its own, without an effect, over a folder of the test's home.
class PresetListTest : public ::testing::Test {
protected:
    std::string folderText() const { return folder.string() + "/"; }
    // Joins category and title into one text, so a single comparison covers order, grouping and
    // names.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.count(); ++i) {
            const PresetEntry* e = list.entryAt(i);
            out.push_back(e->inCategory ? e->category + "/" + e->title : e->title);
        }
        return out;
    }

    // The order matters: folder is initialised from home, and list is destroyed first, while the
    // box script and the home still exist.
    zxtest::IsolatedHome home;
    ScriptedBoxes boxes;
    fs::path folder = home.root() / "My Presets";
    CPresetInterface list;
};

TEST_F(PresetListTest, CarriesThePresetNameParameterAndStateContainer)
{
    EXPECT_STREQ(list.nameParameter().identifier(), "PRESETNAME");
    EXPECT_EQ(list.nameParameter().index(), 0x504E414D);
    EXPECT_EQ(list.nameParameter().unitKind(), 11);
    EXPECT_EQ(list.nameParameter().textBuffer(), nullptr);
    EXPECT_STREQ(list.presetState().getId(), "TZR-zentra-Preset");
    EXPECT_EQ(list.owner(), nullptr);
    // -1 stands for no current preset.
    EXPECT_EQ(list.getCurrentIndex(), -1);
}

TEST_F(PresetListTest, ListsTheFolderAndItsDirectSubFoldersSorted)
{
    for (const char* name : {"b.fxp", "A.FXP", "x.fxp.bak", "notes.txt", ".hidden.fxp", "Leads/C.fxp",
                             "Leads/Deep/D.fxp", "-/E.fxp", ".git/F.fxp", "Leads/.fxp"})
        touch(folder / name);
    // A folder whose name ends in .fxp must not be taken for a preset.
    fs::create_directories(folder / "Folder.fxp");
    ASSERT_TRUE(list.setFolder(folder.c_str()));
    // Categories come first, then the folder's own files. A.FXP shows that the extension's case
    // does not matter; hidden names, other extensions and the second level down are left out.
    EXPECT_EQ(listed(), (std::vector<std::string>{"-/E", "Leads/C", "A", "b"}));
    EXPECT_EQ(list.entryAt(1)->path, folderText() + "Leads/C.fxp");
    // Indices run from 0 to 3 here, so -1 and 4 lie just outside and give null.
    EXPECT_EQ(list.entryAt(-1), nullptr);
    EXPECT_EQ(list.getEntryTitle(4), nullptr);
}

TEST_F(PresetListTest, AMissingFolderListsNothingAndIsNotCreated)
{
    // The backslash becomes a slash and a closing slash is added. A folder that does not exist is
    // accepted, with no entries.
    ASSERT_TRUE(list.setFolder((folder.string() + "\\Sub").c_str()));
    EXPECT_EQ(list.getFolder(), folderText() + "Sub/");
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(fs::exists(folder));
    // An empty or overlong path is refused, and the folder set before stays in force.
    EXPECT_FALSE(list.setFolder(""));
    EXPECT_FALSE(list.setFolder(std::string(1100, 'a').c_str()));
    EXPECT_EQ(list.getFolder(), folderText() + "Sub/");
}

TEST_F(PresetListTest, PresetFolderComesFromTheSettingElseTheDocumentsFolder)
{
    EXPECT_EQ(getPresetFolder(nullptr),
              Core::specialFolder(Core::kDocumentsFolder) + "/Morvalent/zentra XL/Presets/");
    // The setting goes through the same tidying: its backslash turns into a slash and one is added
    // at the end.
    ASSERT_TRUE(Core::writeRegistryString(kPresetSettingsKey, kPresetFolderValue, "/srv/pre\\sets"));
    EXPECT_EQ(getPresetFolder(nullptr), "/srv/pre/sets/");
}

TEST_F(PresetListTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    ASSERT_TRUE(list.setFolder(folder.c_str()));
    const std::string f = folderText();
    struct Case {
        std::string name;
        bool inFolder;
    };
    // With true the text is a bare name for the top folder, with false a full path. The path
    // without a slash after the folder, "My Presetsx.fxp", begins with the folder's text yet lies
    // beside it, so comparing prefixes alone would not do.
    const Case hostile[] = {
        {"../x", true},        {"a/b", true},          {"", true},
        {"two\nlines", true},  {".", true},            {"..", true},
        {"back\\slash", true}, {".hidden", true},      {"tab\there", true},
        {"del\x7f", true},     {std::string(256, 'n'), true},
        {f + "../x.fxp", false}, {f + "Leads/../../x.fxp", false}, {f + "Leads/Deep/x.fxp", false},
        {"/etc/x.fxp", false}, {f + "x.txt", false}, {f + ".fxp", false}, {f, false},
        {folder.string() + "x.fxp", false}, {f + "Leads\\..\\..\\x.fxp", false},
    };
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.presetPath(c.name.c_str(), c.inFolder), "");
        boxes.shown.clear();
        EXPECT_FALSE(list.writePreset(c.name.c_str(), c.inFolder));
        EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error"}));
        // The first line break in the message must be the one before "A name", so a break inside
        // the refused name cannot split the text.
        EXPECT_EQ(boxes.shown[0].text.find('\n'), boxes.shown[0].text.find("\nA name"));
    }
    // The place where "../x.fxp" would have landed. A refused write does not even create the
    // preset folder.
    EXPECT_FALSE(fs::exists(home.root() / "x.fxp"));
    EXPECT_FALSE(fs::exists(folder));

    const std::pair<std::string, bool> fine[] = {
        {"Lead 1", true}, {"X.FXP", true}, {"Grüße", true}, {f + "Pad.fxp", false}, {f + "Leads/Pad.FXP", false},
    };
    for (const auto& [name, inFolder] : fine)
        EXPECT_NE(list.presetPath(name.c_str(), inFolder), "") << name;
    // A name that already has the extension, in either case, does not get a second one.
    EXPECT_EQ(list.presetPath("X.FXP", true), f + "X.FXP");
}

TEST_F(PresetListTest, FactoryEntriesStayBelowTheFolder)
{
    // Besides climbing and absolute paths, an empty part as in "a//b.fxp" and an entry without a
    // file name are turned down.
    const std::pair<const char*, bool> cases[] = {
        {"Init Preset.fxp", true}, {"Lo-Fi/Crushed Drums.fxp", true}, {"../evil.fxp", false},
        {"/etc/passwd", false},    {"Lo-Fi/../../x.fxp", false},       {"a//b.fxp", false},
        {"", false},               {"Lo-Fi/", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(isSafeFactoryEntry(name), safe) << name;
}

TEST_F(PresetListTest, LoadingNothingOrABadFileChangesNothing)
{
    touch(folder / "Bad.fxp", "not a preset file at all, just words");
    ASSERT_TRUE(list.setFolder(folder.c_str()));
    // The folder holds one file, so -1 and 1 are out of range and fail without a box; index 0 is a
    // real file and its failure is reported.
    EXPECT_FALSE(list.loadPreset(-1));
    EXPECT_FALSE(list.loadPreset(1));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(list.loadPreset(0));
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error"}));
    EXPECT_EQ(list.getCurrentIndex(), -1);
}

} // namespace
