/*
 * Covers the file dialog at three levels: the command line built for each program, the reading of
 * its answer, and the whole selector running a shell script in place of zenity. The script is
 * steered through STUB_ environment variables and leaves its arguments in a file that the tests
 * read afterwards. The selector answers through a callback that arrives while the shared timer is
 * pumped, so a test has to set the answer, open the dialog and then keep pumping.
 */
#include "tests/core/FakeProgram.h"
#include "velmo/controls/dialogs/FileSelector.h"
#include "velmo/views/SharedTimer.h"

#include "tests/support/TempDir.h"

#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

using namespace Velmo;

namespace {

using coretest::ScopedEnv;

// A zenity stand-in first on PATH: it records its arguments, one a line, and answers what
// the test asks for.
class FileSelectorTest : public ::testing::Test {
protected:
    // The script's folder comes first on PATH, while /usr/bin and /bin stay on it for the sleep
    // command the script calls. DISPLAY is set because without a display the selector starts no
    // program, and WAYLAND_DISPLAY is unset so that DISPLAY alone decides.
    FileSelectorTest()
        : path_("PATH", (dir_.str() + "/bin:/usr/bin:/bin").c_str()),
          display_("DISPLAY", ":99"),
          wayland_("WAYLAND_DISPLAY", nullptr),
          argsFile_("STUB_ARGS", (dir_.str() + "/args").c_str())
    {
        std::filesystem::create_directories(dir_.path() / "bin");
        const auto stub = dir_.path() / "bin" / "zenity";
        // The arguments are written before the optional sleep, and each run overwrites those of
        // the run before. The stream is a temporary and closes at the end of this statement; a
        // script still open for writing could not be executed.
        std::ofstream(stub) << "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$STUB_ARGS\"\n"
                               "[ -n \"$STUB_SLEEP\" ] && sleep \"$STUB_SLEEP\"\n"
                               "printf '%s\\n' \"$STUB_ANSWER\"\n"
                               "exit \"${STUB_EXIT:-0}\"\n";
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    }

    // Opens the dialog and runs the GUI thread's timers until it answers, as the editor's
    // idle does; answers 1 with a result, 0 without.
    int runDialog(FileDialogMode mode)
    {
        bool answered = false;
        EXPECT_TRUE(selector_.open(mode, [&](const std::vector<std::string>&) { answered = true; }));
        // Counted afresh for each dialog, since a test reads it afterwards to see how long the GUI
        // kept running.
        pumpRounds = 0;
        // With 2 ms per round the limit comes to at least 10 seconds, so a dialog that never
        // answers fails the test and does not hang it.
        while (!answered && pumpRounds < kMaxRounds) {
            pumpSharedTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++pumpRounds;
        }
        EXPECT_TRUE(answered);
        return selector_.getResults().empty() ? 0 : 1;
    }

    // Has to be called before the dialog opens, because the script gets its environment when it is
    // started. The answer stays in force for later dialogs until it is replaced.
    void answer(const std::string& path, int exitCode = 0)
    {
        ::setenv("STUB_ANSWER", path.c_str(), 1);
        ::setenv("STUB_EXIT", std::to_string(exitCode).c_str(), 1);
    }

    // The arguments of the latest run. The shell's "$@" leaves out the program's name, so index 0
    // is "--file-selection".
    std::vector<std::string> stubArguments() const
    {
        std::ifstream in(dir_.path() / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The folder belongs to one test, so the file exists only if this test's dialog really started
    // the script.
    bool stubRan() const { return std::filesystem::exists(dir_.path() / "args"); }

    // Declared first because path_ and argsFile_ are built from it, and members are initialised in
    // the order of declaration.
    zxtest::TempDir dir_;
    ScopedEnv path_;
    ScopedEnv display_;
    ScopedEnv wayland_;
    ScopedEnv argsFile_;
    ScopedEnv answer_{"STUB_ANSWER", ""};
    ScopedEnv exit_{"STUB_EXIT", "0"};
    // Left unset, so the script skips its sleep unless a test asks for one.
    ScopedEnv sleep_{"STUB_SLEEP", nullptr};
    CFileSelector selector_{nullptr};
    static constexpr int kMaxRounds = 5000;
    int pumpRounds = 0;
};

const CFileType kPresetType("Zentra Preset", "fxp", "fxp");

} // namespace

TEST(FileDialogArgumentsTest, ZenityGetsOneArgumentPerOption)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::kSave;
    request.title = "Save Preset as...";
    // No slash at the end here, but one in the expected argument: zenity then opens inside the
    // folder and does not take "Presets" for a file name.
    request.startFolder = "/home/u/Presets";
    CFileType two("A", "x", "x");
    // Two extensions make one filter with two patterns, joined by semicolons in the label and by
    // spaces after the bar. Each further type adds its own argument.
    two.extensions.push_back("y");
    request.types = {two, CFileType("B", "z", "z")};
    const std::vector<std::string> expected{
        "zenity", "--file-selection", "--save", "--title=Save Preset as...", "--filename=/home/u/Presets/",
        "--file-filter=A (*.x;*.y) | *.x *.y", "--file-filter=B (*.z) | *.z"};
    EXPECT_EQ(fileDialogArguments(DialogProgram::kZenity, request), expected);
}

// The request carries a title and a type on purpose, and both have to be dropped for a folder. The
// start folder already ends in a slash and must not get a second one.
TEST(FileDialogArgumentsTest, FolderDialogHasItsOwnTitleAndNoFilter)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::kFolder;
    request.title = "ignored";
    request.startFolder = "/data/";
    request.types = {kPresetType};
    EXPECT_EQ(fileDialogArguments(DialogProgram::kZenity, request),
              (std::vector<std::string>{"zenity", "--file-selection", "--directory", "--title=Select a folder",
                                        "--filename=/data/"}));
    EXPECT_EQ(fileDialogArguments(DialogProgram::kKdialog, request),
              (std::vector<std::string>{"kdialog", "--title", "Select a folder", "--getexistingdirectory", "/data/"}));
}

// A folder that is not absolute is replaced by ".", so a name beginning with dashes cannot be read
// as an option. With no program there is no command line at all.
TEST(FileDialogArgumentsTest, KdialogTakesFolderThenFilterAndRefusesRelativeFolders)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::kOpen;
    request.startFolder = "--help"; // never handed on as an argument
    request.types = {kPresetType};
    EXPECT_EQ(fileDialogArguments(DialogProgram::kKdialog, request),
              (std::vector<std::string>{"kdialog", "--getopenfilename", ".", "*.fxp|Zentra Preset (*.fxp)"}));
    EXPECT_TRUE(fileDialogArguments(DialogProgram::kNone, request).empty());
}

// The exit code has to be 0 and the first line has to start with a slash; a later line is ignored.
// Everything else gives an empty string, which stands for no choice.
TEST(FileDialogArgumentsTest, OnlyAConfirmedAbsolutePathIsAChoice)
{
    EXPECT_EQ(chosenPath(0, "/a/b.fxp\n"), "/a/b.fxp");
    EXPECT_EQ(chosenPath(1, "/a/b.fxp\n"), "");
    EXPECT_EQ(chosenPath(0, "\n"), "");
    EXPECT_EQ(chosenPath(0, "relative\n"), "");
    EXPECT_EQ(chosenPath(0, "/first\n/second\n"), "/first");
}

TEST_F(FileSelectorTest, SaveDialogAppendsTheExtensionAndRemembersTheFolder)
{
    selector_.addFileType(kPresetType);
    selector_.setTitle("Save Preset as...");
    selector_.setStartFolder(dir_.str(), false);
    // The name comes without an extension, so the result has to gain ".fxp".
    answer(dir_.str() + "/My Preset");
    ASSERT_EQ(runDialog(FileDialogMode::kSave), 1);
    EXPECT_EQ(selector_.getResults(), std::vector<std::string>{dir_.str() + "/My Preset.fxp"});
    EXPECT_EQ(selector_.lastFolder(), dir_.str() + "/");
    // The order is --file-selection, --save, the title, the folder, then the filter, so the folder
    // is at index 3.
    const auto args = stubArguments();
    ASSERT_GE(args.size(), 4u); // the stub's own name is not among them
    EXPECT_EQ(args[1], "--save");
    EXPECT_EQ(args[3], "--filename=" + dir_.str() + "/"); // a new selector opens in the start folder
    EXPECT_EQ(args.back(), "--file-filter=Zentra Preset (*.fxp) | *.fxp");
}

TEST_F(FileSelectorTest, SaveDialogAsksBeforeReplacingAFile)
{
    selector_.addFileType(kPresetType);
    // The file has to exist before the dialog answers, since its presence is what brings up the
    // question.
    std::ofstream(dir_.path() / "Old.fxp") << "x";
    answer(dir_.str() + "/Old.fxp");
    int asked = 0;
    {
        // The block ends this script of message box answers before the second one is set up.
        // Refusing leaves no result and no last folder, just like a cancelled dialog.
        Core::ScopedMessageBoxScript no([&](const Core::MessageBoxRequest& request) {
            ++asked;
            EXPECT_EQ(request.buttons, Core::MessageButtons::kYesNo);
            return Core::MessageAnswer::kNo;
        });
        EXPECT_EQ(runDialog(FileDialogMode::kSave), 0);
        EXPECT_TRUE(selector_.getResults().empty());
        EXPECT_EQ(selector_.lastFolder(), "");
    }
    Core::ScopedMessageBoxScript yes([&](const Core::MessageBoxRequest&) {
        ++asked;
        return Core::MessageAnswer::kYes;
    });
    EXPECT_EQ(runDialog(FileDialogMode::kSave), 1);
    // One question for each of the two dialogs.
    EXPECT_EQ(asked, 2);
}

TEST_F(FileSelectorTest, CancelGivesNothingAndKeepsTheLastFolder)
{
    selector_.setStartFolder("/start", true);
    answer("/somewhere/a.fxp");
    ASSERT_EQ(runDialog(FileDialogMode::kOpen), 1);
    EXPECT_EQ(selector_.lastFolder(), "/somewhere/");
    // Exit code 1 is a cancel. The result of the first dialog has to be cleared, while the folder
    // it remembered stays.
    answer("", 1);
    EXPECT_EQ(runDialog(FileDialogMode::kOpen), 0);
    EXPECT_TRUE(selector_.getResults().empty());
    EXPECT_EQ(selector_.lastFolder(), "/somewhere/");
    EXPECT_EQ(stubArguments().at(1), "--filename=/start/"); // the always-start flag wins
}

TEST_F(FileSelectorTest, WithoutAlwaysStartTheNextDialogOpensInTheLastFolder)
{
    selector_.setStartFolder("/start", false);
    answer("/somewhere/a.fxp");
    ASSERT_EQ(runDialog(FileDialogMode::kOpen), 1);
    // The same answer is given again. The script's file now holds the arguments of this second
    // run, which should open in the folder of the first choice.
    EXPECT_EQ(runDialog(FileDialogMode::kOpen), 1);
    EXPECT_EQ(stubArguments().at(1), "--filename=/somewhere/");
}

TEST_F(FileSelectorTest, FolderDialogGivesOneResultAndKeepsTheLastFolder)
{
    selector_.setStartFolder("/presets", true);
    answer("/chosen/folder");
    ASSERT_EQ(runDialog(FileDialogMode::kFolder), 1);
    EXPECT_EQ(selector_.getResults(), std::vector<std::string>{"/chosen/folder"});
    // Unlike a chosen file, a chosen folder is not remembered as the last folder.
    EXPECT_EQ(selector_.lastFolder(), "");
    const auto args = stubArguments();
    EXPECT_EQ(args, (std::vector<std::string>{"--file-selection", "--directory", "--title=Select a folder",
                                              "--filename=/presets/"}));
}

TEST_F(FileSelectorTest, StartFolderKeepsItsSlashes)
{
    selector_.setStartFolder("/home/user/Zentra Presets/", false);
    EXPECT_EQ(selector_.startFolder(), "/home/user/Zentra Presets/");
}

// The callback still has to come, with an empty result: runDialog() fails if it is never answered.
TEST_F(FileSelectorTest, WithoutADisplayTheDialogIsCancelled)
{
    ScopedEnv noDisplay("DISPLAY", nullptr);
    answer("/a/b.fxp");
    EXPECT_EQ(runDialog(FileDialogMode::kOpen), 0);
    EXPECT_FALSE(stubRan());
}

// The display is still set here, so the cancel can only come from finding no program on PATH.
TEST_F(FileSelectorTest, WithNeitherProgramTheDialogIsCancelled)
{
    ScopedEnv empty("PATH", (dir_.str() + "/nothing").c_str());
    answer("/a/b.fxp");
    EXPECT_EQ(runDialog(FileDialogMode::kOpen), 0);
    EXPECT_FALSE(stubRan());
}

TEST_F(FileSelectorTest, TheGuiKeepsRunningWhileTheDialogIsOpen)
{
    ScopedEnv slow("STUB_SLEEP", "0.3");
    answer("/a/b.fxp");
    EXPECT_EQ(runDialog(FileDialogMode::kOpen), 1);
    // 0.3 s leaves room for up to 150 rounds of 2 ms; the low bound of 5 allows for a busy
    // machine, yet would catch an open() that blocks.
    EXPECT_GE(pumpRounds, 5);
}

// Both calls count into the same variable, so one answer at the end proves that the refused call's
// callback was not kept.
TEST_F(FileSelectorTest, OpenReturnsAtOnceAndASecondOpenIsRefused)
{
    ScopedEnv slow("STUB_SLEEP", "0.3");
    answer("/a/b.fxp");
    int answers = 0;
    ASSERT_TRUE(selector_.open(FileDialogMode::kOpen, [&](const std::vector<std::string>&) { ++answers; }));
    EXPECT_TRUE(selector_.isOpen());
    EXPECT_FALSE(selector_.open(FileDialogMode::kOpen, [&](const std::vector<std::string>&) { ++answers; }));
    for (int i = 0; i < kMaxRounds && selector_.isOpen(); ++i) {
        pumpSharedTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(selector_.getResults(), std::vector<std::string>{"/a/b.fxp"});
}

TEST_F(FileSelectorTest, ASelectorThatGoesEndsItsProgramAndAnswersNothing)
{
    ScopedEnv slow("STUB_SLEEP", "30");
    answer("/a/b.fxp");
    // Declared outside the selector's block, so a callback that came too late would still write to
    // a living variable and be noticed.
    bool answered = false;
    {
        // The selector goes at the end of this block while its program still sleeps. Waiting for
        // that program would hold the test for 30 s.
        CFileSelector selector(nullptr);
        ASSERT_TRUE(selector.open(FileDialogMode::kOpen, [&](const std::vector<std::string>&) { answered = true; }));
    }
    for (int i = 0; i < 20; ++i)
        pumpSharedTimer();
    EXPECT_FALSE(answered);
}
