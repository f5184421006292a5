/*
 * Drives the real editor with clicks, keys and menu choices, then checks the files on disk, the
 * current path, the output gain and the message boxes. PresetBrowserTest starts from three presets
 * whose gains tell which one is loaded; FirstRunTest starts without a preset folder to see what
 * the first open installs. Answers to questions must be queued in boxes before the choice that
 * raises them, as an empty queue gives the safe answer. Dialogs and folder openers are outside
 * programs, replaced by fakes, so tests idle or poll until those have run.
 */
#include "PresetsFixture.h"

#include "core/Registry.h"
#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"
#include "velmo/controls/text/Velmo_TextEdit.h"
#include "velmo/input/KeyRecord.h"

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace presetstest;
using Core::MessageAnswer;
using Files = std::set<std::string>;
using Velmo::CPoint;

// The files that PresetEditorTest::SetUp writes, named as filesBelow reports them. Being a set, it
// compares without regard to the order in which the disk lists them.
const Files kStartFiles{"A.fxp", "B.fxp", "Leads/C.fxp"};

// Polls up to 200 times, 10 ms apart, so a program that never starts fails the test after about
// two seconds instead of hanging it. The last call asks once more, to count a run that came during
// the final sleep.
bool waitUntilRan(const coretest::FakePrograms& programs, const std::string& name)
{
    for (int i = 0; i < 200 && !programs.ran(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return programs.ran(name);
}

// Sets just the character, as text input needs; keyCode below sets just the virtual key, for
// Return and Escape.
Velmo::KeyRecord typed(char c)
{
    Velmo::KeyRecord key;
    key.character = c;
    return key;
}

Velmo::KeyRecord keyCode(uint8_t code)
{
    Velmo::KeyRecord key;
    key.virtualKey = code;
    return key;
}

class PresetBrowserTest : public PresetEditorTest {
protected:
    // The tolerance is far below the 0.1 between kGainA, kGainB and kGainC, so a match tells which
    // preset is loaded.
    void expectGain(float expected) { EXPECT_NEAR(gain()->normalizedValue(), expected, 1e-4f); }
    // Reads the menu as it was last shown, where index 0 is the main menu and higher ones are
    // sub-menus. Separators come out as "-", so their places are compared too; an index without a
    // menu throws.
    std::vector<std::string> texts(int menu) const
    {
        std::vector<std::string> out;
        for (const auto& entry : lastMenu().menus.at(static_cast<std::size_t>(menu)).entries)
            out.push_back(entry.separator ? "-" : entry.text);
        return out;
    }
    // Looks through the main menu first and then the sub-menus, and takes the first match, whereas
    // choose() keeps the last. Texts should therefore be unique across levels.
    const Velmo::MenuModelEntry& entry(const std::string& text) const
    {
        for (const auto& level : lastMenu().menus) {
            for (const auto& e : level.entries) {
                if (e.text == text)
                    return e;
            }
        }
        // A reference cannot stand for "not found", so a missing text throws and fails the test at
        // once.
        throw std::runtime_error("no entry " + text);
    }
    // Goes through the menu, so a preset must be current or the entry is disabled. Return commits
    // the typed name and Escape drops it. The ASSERT leaves just this helper; the calling test
    // runs on after a failure.
    void rename(const std::string& name, uint8_t endKey = Velmo::kKeyReturn)
    {
        choose("Rename Preset");
        ASSERT_TRUE(browser->isRenaming());
        for (const char c : name)
            window()->pressKey(typed(c));
        window()->pressKey(keyCode(endKey));
    }
};

TEST_F(PresetBrowserTest, StepsThroughCategoriesFirstFromNoCurrentPreset)
{
    // Without a current preset the walk enters at the front. Category files come before those of
    // the folder itself, so the order is Leads/C, A, B.
    next();
    EXPECT_STREQ(effect->getPresetName(), "C");
    expectGain(kGainC);
    EXPECT_EQ(currentPath(), folderText() + "Leads/C.fxp");

    effect->setPresetName("typed"); // detaches
    EXPECT_EQ(currentPath(), "");
    // Backwards without a current preset enters at the end of the list, which is B.
    previous();
    EXPECT_STREQ(effect->getPresetName(), "B");
    expectGain(kGainB);
    next();
    EXPECT_STREQ(effect->getPresetName(), "C"); // wraps to the first
}

TEST_F(PresetBrowserTest, EmptyFolderMenuEndsWithoutASeparator)
{
    // The Leads folder itself stays behind, so this also shows that a category without presets
    // gets no entry. The files go after the editor opened, so the menu has to follow the disk.
    for (const char* file : {"A.fxp", "B.fxp", "Leads/C.fxp"})
        fs::remove(folder / file);
    click(CPoint(60, 20), Velmo::kRButton);
    ASSERT_EQ(window()->menuPresenter().shown().size(), 1u);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"Save Preset", "Save Preset as..", "-", "Delete Preset",
                                                  "Rename Preset", "-", "Go to Preset folder",
                                                  "Restore Factory Presets"}));
}

TEST_F(PresetBrowserTest, MenuListsCommandsCategoriesAndPresets)
{
    click(CPoint(60, 20), Velmo::kRButton);
    ASSERT_EQ(window()->menuPresenter().shown().size(), 1u);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"Save Preset", "Save Preset as..", "-", "Delete Preset",
                                                  "Rename Preset", "-", "Go to Preset folder",
                                                  "Restore Factory Presets", "-", "Leads", "1 - A", "2 - B"}));
    // Menu 1 is the Leads sub-menu, and its numbering starts again at 1.
    EXPECT_EQ(texts(1), (std::vector<std::string>{"1 - C"}));
    // Both commands act on the current preset, and none has been chosen yet.
    EXPECT_TRUE(entry("Delete Preset").disabled);
    EXPECT_TRUE(entry("Rename Preset").disabled);

    choose("2 - B");
    EXPECT_STREQ(effect->getPresetName(), "B");
    expectGain(kGainB);
    // The tick has to be read from a newly opened menu, because lastMenu() still holds the one
    // shown before the choice was made.
    click(CPoint(60, 20), Velmo::kRButton);
    EXPECT_TRUE(entry("2 - B").checked);
    EXPECT_FALSE(entry("Delete Preset").disabled);

    choose("1 - C");
    EXPECT_STREQ(effect->getPresetName(), "C");
    click(CPoint(60, 20), Velmo::kRButton);
    EXPECT_TRUE(entry("1 - C").checked);
    EXPECT_FALSE(entry("2 - B").checked);
}

TEST_F(PresetBrowserTest, LeftClickOutsideTheButtonsOpensNothing)
{
    click(CPoint(60, 20), Velmo::kLButton);
    EXPECT_TRUE(window()->menuPresenter().shown().empty());
    // The same left button does open the menu on its own button, so the empty list above is not
    // due to a click that got lost.
    clickCentre(browser->menuRect());
    EXPECT_EQ(window()->menuPresenter().shown().size(), 1u);
}

TEST_F(PresetBrowserTest, SaveWritesTheNamedPresetWithoutAsking)
{
    // Setting a name detaches from any current file, so the save goes by name into the top folder.
    // No Pad.fxp exists there, hence no question.
    effect->setPresetName("Pad");
    choose("Save Preset");
    EXPECT_EQ(filesBelow(folder), (Files{"A.fxp", "B.fxp", "Leads/C.fxp", "Pad.fxp"}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(currentPath(), folderText() + "Pad.fxp");
}

TEST_F(PresetBrowserTest, SavingOverAnotherFileAsksFirst)
{
    const std::string before = contentsOf(folder / "A.fxp");
    // No comes first because it must leave the file as it was; the Yes pass then still compares
    // with the same bytes in before.
    for (const MessageAnswer answer : {MessageAnswer::kNo, MessageAnswer::kYes}) {
        SCOPED_TRACE(answer == MessageAnswer::kYes ? "yes" : "no");
        effect->setPresetName("A");
        // Differs from the 0.1 stored in A.fxp, so an overwrite is bound to change the file's
        // contents.
        gain()->setNormalizedValue(0.9f);
        boxes.shown.clear();
        boxes.answer(answer);
        choose("Save Preset");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "Preset Exists");
        EXPECT_EQ(boxes.shown[0].text, "File \"A\" alread Exists, overwrite ?\n(" + folderText() + "A.fxp)");
        // The bytes are unchanged exactly when the answer was No; one check serves both passes.
        EXPECT_EQ(contentsOf(folder / "A.fxp") == before, answer == MessageAnswer::kNo);
        EXPECT_EQ(filesBelow(folder), kStartFiles);
    }
}

TEST_F(PresetBrowserTest, SavingTheCurrentPresetAsksBeforeOverwritingItsOwnFile)
{
    // Loading C makes Leads/C.fxp the current path. A save by name alone would put a second C.fxp
    // into the top folder.
    choose("1 - C");
    gain()->setNormalizedValue(0.8f);
    boxes.answer(MessageAnswer::kYes);
    choose("Save Preset");
    ASSERT_EQ(boxes.titles(), (std::vector<std::string>{"Preset Exists"}));
    EXPECT_EQ(filesBelow(folder), kStartFiles); // into Leads/C.fxp, no second C
    // Moves the gain away from 0.8 first, so that finding 0.8 again can come from the reloaded
    // file alone.
    gain()->setNormalizedValue(0.5f);
    choose("1 - C");
    expectGain(0.8f);
}

TEST_F(PresetBrowserTest, SaveAsWritesTheChosenFileInsideTheFolder)
{
    struct Case {
        std::string chosen;
        Files expected;
        bool refused;
    };
    // A given extension is kept in its own case and a missing one is added, so Y becomes Y.fxp.
    // One sub-folder level is allowed; a path above the folder or two levels down is refused with
    // an Error box.
    const Case cases[] = {
        {"X.FXP", {"A.fxp", "B.fxp", "Leads/C.fxp", "X.FXP"}, false},
        {"Y", {"A.fxp", "B.fxp", "Leads/C.fxp", "Y.fxp"}, false},
        {"Leads/Z.fxp", {"A.fxp", "B.fxp", "Leads/C.fxp", "Leads/Z.fxp"}, false},
        {"../Outside.fxp", kStartFiles, true},
        {"Leads/Deep/W.fxp", kStartFiles, true},
    };
    coretest::ScopedEnv display("DISPLAY", ":77");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        coretest::FakePrograms programs;
        // The fake dialog prints the chosen path with a line break after it, and that output is
        // what the editor takes as the answer.
        programs.add("zenity", 0, folderText() + c.chosen + "\n");
        boxes.shown.clear();
        choose("Save Preset as..");
        // choose() returns while the dialog is still up; the idle calls carry the save to its end.
        // The files can be checked after that and not before.
        EXPECT_GT(idleWhileSheetIsUp(), 0);
        EXPECT_EQ(filesBelow(folder), c.expected);
        EXPECT_EQ(boxes.titles(), c.refused ? std::vector<std::string>{"Error"} : std::vector<std::string>{});
        // Takes away what this case wrote, so the next one starts from kStartFiles again.
        for (const auto& file : filesBelow(folder)) {
            if (!kStartFiles.count(file))
                fs::remove(folder / file);
        }
    }
    // filesBelow(folder) cannot see a file written above the folder, so that place is looked at on
    // its own.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Outside.fxp"));
}

TEST_F(PresetBrowserTest, DeleteAsksAndKeepsTheSound)
{
    choose("1 - A");
    // Unlike the 0.1 stored in A, so the check for 0.7 at the end fails if deleting reloads A or
    // loads a neighbour.
    gain()->setNormalizedValue(0.7f);
    boxes.answer(MessageAnswer::kNo);
    choose("Delete Preset");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Warning!");
    EXPECT_EQ(boxes.shown[0].text, "Do you really want to delete \"A\" ?\n(" + folderText() + "A.fxp)");
    EXPECT_EQ(filesBelow(folder), kStartFiles);

    boxes.answer(MessageAnswer::kYes);
    choose("Delete Preset");
    EXPECT_EQ(filesBelow(folder), (Files{"B.fxp", "Leads/C.fxp"}));
    EXPECT_STREQ(effect->getPresetName(), ""); // the deleted name is not shown on
    expectGain(0.7f);
    EXPECT_EQ(currentPath(), "");
}

// Without a script, the question is the editor's own sheet: the host idles on while it is
// up, nothing under it is reached, and the answer comes with a key.
TEST_F(PresetBrowserTest, DeleteAsksInASheetWhileTheHostIdlesOn)
{
    choose("1 - A");
    // Replaces the script of boxes until the test ends, which sends the question to the sheet.
    Core::ScopedMessageBoxScript noScript(nullptr);
    choose("Delete Preset");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->request().title, "Warning!");
    EXPECT_EQ(sheet()->request().buttons, (std::vector<std::string>{"Yes", "No"}));
    // Choosing the command has itself shown menus, so the count is taken now and must not grow
    // while the sheet is up.
    const std::size_t menus = window()->menuPresenter().shown().size();
    for (int i = 0; i < 10; ++i)
        editor->idle();
    // Both clicks aim at controls under the sheet. If one got through, the current path or the
    // menu count would change.
    next();
    click(browser->prevRect().getCenter(), Velmo::kRButton);
    EXPECT_EQ(window()->menuPresenter().shown().size(), menus);
    EXPECT_EQ(currentPath(), folderText() + "A.fxp");
    EXPECT_EQ(filesBelow(folder), kStartFiles);
    // Return answers Yes here: the sheet goes and A.fxp with it.
    window()->pressKey(keyCode(Velmo::kKeyReturn));
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(filesBelow(folder), (Files{"B.fxp", "Leads/C.fxp"}));
}

// While the save dialog runs, clicks reach nothing: no second dialog, no load, no menu.
TEST_F(PresetBrowserTest, ASecondClickDuringTheSaveDialogChangesNothing)
{
    zxtest::TempDir bin;
    const fs::path stub = bin.path() / "zenity";
    // Each start appends a line to runs, so the file counts the dialogs. The sleep keeps the
    // dialog up long enough for the clicks below. The stream is a temporary and closes with this
    // statement, so the script is complete before anything starts it.
    std::ofstream(stub) << "#!/bin/sh\necho x >> '" << (bin.path() / "runs").string() << "'\nsleep 0.3\necho '"
                        << folderText() << "Slow.fxp'\n";
    fs::permissions(stub, fs::perms::owner_all);
    // The stub's folder comes first, ahead of any installed zenity; the system folders stay in the
    // path because the script calls sleep.
    coretest::ScopedEnv path("PATH", (bin.str() + ":/usr/bin:/bin").c_str());
    coretest::ScopedEnv display("DISPLAY", ":77");
    choose("1 - A");
    choose("Save Preset as..");
    ASSERT_NE(sheet(), nullptr);
    const std::size_t menus = window()->menuPresenter().shown().size();
    click(browser->prevRect().getCenter(), Velmo::kRButton);
    next();
    next();
    EXPECT_EQ(window()->menuPresenter().shown().size(), menus);
    EXPECT_EQ(currentPath(), folderText() + "A.fxp");
    EXPECT_GT(idleWhileSheetIsUp(), 5); // the host's idle returned all the while
    // One line means that one dialog was started, in spite of the later clicks.
    EXPECT_EQ(contentsOf(bin.path() / "runs"), "x\n");
    EXPECT_EQ(filesBelow(folder), (Files{"A.fxp", "B.fxp", "Leads/C.fxp", "Slow.fxp"}));
}

// Without zenity or kdialog the sheet asks for the name itself.
TEST_F(PresetBrowserTest, WithoutADialogProgramSaveAsAsksForTheNameInASheet)
{
    zxtest::TempDir empty;
    // The path holds a single empty folder, so no dialog program can be found even on a desktop
    // that has one.
    coretest::ScopedEnv path("PATH", empty.str().c_str());
    choose("Save Preset as..");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(sheet()->request().withField);
    for (char c : std::string("Typed"))
        window()->pressKey(typed(c));
    window()->pressKey(keyCode(Velmo::kKeyReturn));
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(filesBelow(folder), (Files{"A.fxp", "B.fxp", "Leads/C.fxp", "Typed.fxp"}));
    EXPECT_EQ(currentPath(), folderText() + "Typed.fxp");
}

TEST_F(PresetBrowserTest, RenameMovesTheFileAndKeepsItCurrent)
{
    choose("1 - A");
    rename("Z");
    EXPECT_EQ(filesBelow(folder), (Files{"B.fxp", "Leads/C.fxp", "Z.fxp"}));
    EXPECT_EQ(currentPath(), folderText() + "Z.fxp");
    EXPECT_STREQ(effect->getPresetName(), "Z");
    EXPECT_FALSE(browser->isRenaming());
}

TEST_F(PresetBrowserTest, RenameAsksBeforeReplacingAnotherPreset)
{
    for (const MessageAnswer answer : {MessageAnswer::kNo, MessageAnswer::kYes}) {
        // Needed in both passes: answering No leaves no preset current, and Rename Preset would
        // then be disabled.
        choose("1 - A");
        boxes.shown.clear();
        boxes.answer(answer);
        rename("B");
        EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Preset Exists"}));
        if (answer == MessageAnswer::kNo) {
            EXPECT_EQ(filesBelow(folder), kStartFiles);
            // Declining keeps both files but detaches the list from A.
            EXPECT_EQ(currentPath(), "");
        } else {
            EXPECT_EQ(filesBelow(folder), (Files{"B.fxp", "Leads/C.fxp"}));
            EXPECT_EQ(currentPath(), folderText() + "B.fxp");
        }
    }
    // B is now the first preset of the folder, hence number 1. Loading it from disk shows that the
    // file was moved there with its contents.
    choose("1 - B");
    expectGain(kGainA); // B now holds what A held
}

TEST_F(PresetBrowserTest, CancelledRenameLeavesNothingArmed)
{
    choose("1 - A");
    // Escape must end the rename for good. Were it still armed, the later name change, step or
    // save could move A.fxp, and the file check below would show it.
    rename("Typed", Velmo::kKeyEscape);
    effect->setPresetName("From Host");
    // The name from the host detached the list, so the step enters at the front, on Leads/C.
    next();
    choose("Save Preset"); // asks about Leads/C.fxp: the safe answer keeps it
    EXPECT_EQ(filesBelow(folder), kStartFiles);
    EXPECT_FALSE(browser->isRenaming());
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Preset Exists"}));
}

TEST_F(PresetBrowserTest, NameChangesFromAnotherThreadDetachAtTheNextUse)
{
    choose("1 - A");
    // Joining before the click keeps the test free of a race: the name has changed by then, and
    // the right click is the first use that can notice it.
    std::thread([this] { effect->setPresetName("Host State"); }).join();
    click(CPoint(60, 20), Velmo::kRButton);
    EXPECT_EQ(currentPath(), "");
    EXPECT_TRUE(entry("Delete Preset").disabled);
}

TEST_F(PresetBrowserTest, FactoryRestoreWritesEveryStoredPresetOnlyAfterOk)
{
    // No answer is queued, so the question gets the safe one and nothing may be written.
    choose("Restore Factory Presets");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Warning"}));
    EXPECT_EQ(filesBelow(folder), kStartFiles);

    Files expected = kStartFiles;
    ResourceStore store;
    const ResourceBlob blob = mainResourceBlob();
    ASSERT_TRUE(store.openResources(blob.data, blob.size));
    // Builds the expected set from the embedded resources themselves. Names that begin with
    // "presets/" count, and cutting those 8 characters leaves the path below the folder:
    // "presets/Init Preset.fxp" gives "Init Preset.fxp".
    for (int i = 0; i < store.resourceCount(); ++i) {
        const std::string name = store.resourceAt(i)->name;
        if (name.rfind("presets/", 0) == 0)
            expected.insert(name.substr(8));
    }
    // Guards against a store without presets, where the comparison below would pass although
    // nothing was restored.
    ASSERT_GT(expected.size(), kStartFiles.size() + 1);
    boxes.answer(MessageAnswer::kOk);
    choose("Restore Factory Presets");
    EXPECT_EQ(filesBelow(folder), expected);
    EXPECT_TRUE(expected.count("Init Preset.fxp"));
}

TEST_F(PresetBrowserTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    const std::string before = contentsOf(folder / "A.fxp");
    effect->setPresetName("A");
    boxes.answer(MessageAnswer::kYes);
    // Writes stop after a few bytes, as on a full disk; also for root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
    // special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    choose("Save Preset");
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // go to a file as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The overwrite question comes first and the failure after it. The old bytes must survive, and
    // no half-written file may stay in the folder.
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Preset Exists", "Error"}));
    EXPECT_EQ(contentsOf(folder / "A.fxp"), before);
    EXPECT_EQ(filesBelow(folder), kStartFiles);
}

TEST_F(PresetBrowserTest, HostileNamesAreRefusedAndTheFolderStaysAsItWas)
{
    // Three levels up from Documents/Morvalent/zentra XL/Presets is the documents folder. Watching
    // all of it also catches a file that "../x" would put beside Presets.
    const fs::path documents = folder.parent_path().parent_path().parent_path();
    const Files everything = filesBelow(documents);
    for (const char* name : {"../x", "a/b", "", "two\nlines", "..", ".", "back\\slash", ".hidden"}) {
        SCOPED_TRACE(name);
        effect->setPresetName(name);
        boxes.shown.clear();
        choose("Save Preset");
        // A lone Error box shows that the name is turned down before any question about
        // overwriting.
        EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error"}));
        EXPECT_EQ(filesBelow(documents), everything);
    }
}

TEST_F(PresetBrowserTest, GoToPresetFolderHandsTheFolderToTheDesktop)
{
    coretest::FakePrograms programs;
    programs.add("xdg-open", 0);
    choose("Go to Preset folder");
    // The opener runs on its own, so its arguments can be read only once it has been seen to run.
    ASSERT_TRUE(waitUntilRan(programs, "xdg-open"));
    EXPECT_EQ(programs.arguments("xdg-open"), (std::vector<std::string>{folderText()}));
}

} // namespace

namespace {

using namespace presetstest;

// The arrows walk on from the file last tried: a file that fails to load is said once and
// stepped over, also on later rounds.
TEST_F(PresetBrowserTest, ArrowsStepOverAFileThatFailsToLoad)
{
    // Sorts between A and B, which makes the walk C, A, Aa, B.
    std::ofstream(folder / "Aa.fxp", std::ios::binary) << "CcnK not a preset of ours";
    // The boxes column is the running total. The third click leaves A, fails on Aa with one box
    // and lands on B; later passes over Aa, forwards or backwards, add none.
    const struct {
        bool forward;
        const char* name;
        size_t boxes;
    } clicks[] = {
        {true, "C", 0}, {true, "A", 0}, {true, "B", 1}, {true, "C", 1}, {true, "A", 1},
        {true, "B", 1}, {false, "A", 1}, {false, "C", 1},
    };
    for (const auto& c : clicks) {
        if (c.forward)
            next();
        else
            previous();
        EXPECT_STREQ(effect->getPresetName(), c.name);
        EXPECT_EQ(boxes.shown.size(), c.boxes) << c.name;
    }
    ASSERT_EQ(boxes.titles(), (std::vector<std::string>{"Error"}));
    EXPECT_NE(boxes.shown.front().text.find("Aa.fxp"), std::string::npos);
}

TEST_F(PresetBrowserTest, OpenWithoutAFolderProgramSaysSoAndShowsThePath)
{
    // With the folder gone, the command has to create it again before it tries to open it.
    fs::remove_all(folder);
    coretest::FakePrograms programs; // a PATH without xdg-open
    choose("Go to Preset folder");
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown.front().text.find(folderText()), std::string::npos);
}

// A fresh home: the first editor open installs the factory library into the default
// folder; an existing folder or one the musician chose is never written to.
class FirstRunTest : public editortest::EditorTest {
protected:
    // The path that PresetEditorTest fills in its SetUp. Here nothing creates it beforehand, so
    // its absence marks a first run.
    fs::path defaultFolder() const
    {
        return fs::path(Core::specialFolder(Core::kDocumentsFolder)) / "Morvalent/zentra XL/Presets";
    }
    static Files factoryFiles()
    {
        const std::vector<std::string> files = editortest::factoryPresetFiles();
        return Files(files.begin(), files.end());
    }
};

TEST_F(FirstRunTest, FirstOpenInstallsTheFactoryLibrary)
{
    // Must hold before open(), or the test would not see a first run at all.
    ASSERT_FALSE(fs::exists(defaultFolder()));
    open();
    const Files expected = factoryFiles();
    // An empty library would match an empty folder, so a real number of files is asked for first.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(filesBelow(defaultFolder()), expected);
    EXPECT_EQ(editor->presets().count(), static_cast<int32_t>(expected.size()));
}

TEST_F(FirstRunTest, AnExistingFolderIsLeftAsItIs)
{
    fs::create_directories(defaultFolder());
    // The content is no preset, which does not matter: the folder's existence alone keeps the
    // library out, and the file must stay byte for byte.
    std::ofstream(defaultFolder() / "Mine.fxp") << "mine";
    open();
    EXPECT_EQ(filesBelow(defaultFolder()), Files{"Mine.fxp"});
    EXPECT_EQ(contentsOf(defaultFolder() / "Mine.fxp"), "mine");
}

TEST_F(FirstRunTest, OnlyAnAbsolutePresetFolderSettingCounts)
{
    // A relative path would depend on the host's working directory. It is passed over in favour of
    // the default folder, both when read from the setting and when given to setPresetFolder below.
    Core::writeRegistryString(kPresetSettingsKey, kPresetFolderValue, "relative/Presets");
    EXPECT_EQ(getPresetFolder(effect.get()), defaultFolder().string() + "/");
    open();
    EXPECT_FALSE(fs::exists("relative"));
    setPresetFolder(effect.get(), "another/relative");
    EXPECT_FALSE(fs::exists("another"));
    EXPECT_EQ(editor->presets().getFolder(), defaultFolder().string() + "/");
}

} // namespace
