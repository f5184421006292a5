/*
 * Checks what a message box answers in each situation and what it hands to the dialog program. A
 * script installed by the test is asked first. Without one, a missing display or dialog program
 * gives the cautious answer; otherwise zenity, or kdialog if zenity is absent, is run, and its
 * exit code and output become the answer. The dialog programs are shell scripts in a folder that
 * replaces PATH, so installed ones are not found and no window opens.
 */
#include "core/MessageBox.h"

#include "FakeProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Core::MessageAnswer;
using Core::MessageButtons;
using coretest::FakePrograms;
using coretest::ScopedEnv;

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

Core::MessageBoxRequest request(MessageButtons buttons, std::vector<std::string> labels = {})
{
    Core::MessageBoxRequest r;
    r.title = "Title";
    // Markup and a percent sign let the tests see that the text reaches the dialog unchanged.
    r.text = "<b>Text</b> with %s";
    r.buttons = buttons;
    r.labels = std::move(labels);
    return r;
}

struct HeadlessCase {
    MessageButtons buttons;
    MessageAnswer expected;
};

class HeadlessMessageBox : public ::testing::TestWithParam<HeadlessCase> {};

TEST_P(HeadlessMessageBox, AnswersTheSafeChoiceWithoutADisplay)
{
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    FakePrograms programs;
    // zenity could be run from the PATH, so the missing display alone explains why it is not.
    programs.add("zenity", 0);
    EXPECT_EQ(Core::showMessageBox(request(GetParam().buttons)), GetParam().expected);
    EXPECT_FALSE(programs.ran("zenity"));
}

// The expected answer is Cancel if there is such a button, else No, else the sole button, OK.
INSTANTIATE_TEST_SUITE_P(Table, HeadlessMessageBox,
    ::testing::Values(HeadlessCase{MessageButtons::kOk, MessageAnswer::kOk},
                      HeadlessCase{MessageButtons::kOkCancel, MessageAnswer::kCancel},
                      HeadlessCase{MessageButtons::kYesNo, MessageAnswer::kNo},
                      HeadlessCase{MessageButtons::kYesNoCancel, MessageAnswer::kCancel}));

TEST(MessageBox, NoDialogProgramAnswersTheSafeChoice)
{
    // A display is set so that the missing program, not a missing display, decides the answer.
    ScopedEnv display("DISPLAY", ":99");
    FakePrograms programs; // an empty PATH
    EXPECT_FALSE(Core::askOkCancel("Warning", "Overwrite %d presets?", 3));
}

TEST(MessageBox, ScriptAnswersAndSeesTheFormattedText)
{
    // Keeps copies, because the requests are checked after the call has returned.
    std::vector<Core::MessageBoxRequest> seen;
    Core::ScopedMessageBoxScript script([&](const Core::MessageBoxRequest& r) {
        seen.push_back(r);
        return MessageAnswer::kOk;
    });
    EXPECT_TRUE(Core::askOkCancel("Warning", "Overwrite %d presets?", 3));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Warning");
    EXPECT_EQ(seen[0].text, "Overwrite 3 presets?");
    EXPECT_EQ(seen[0].buttons, MessageButtons::kOkCancel);
    EXPECT_EQ(seen[0].icon, Core::MessageIcon::kWarning);
}

TEST(MessageBox, AskOkCancelCutsItsMessage)
{
    std::string text;
    Core::ScopedMessageBoxScript script([&](const Core::MessageBoxRequest& r) {
        text = r.text;
        return MessageAnswer::kCancel;
    });
    EXPECT_FALSE(Core::askOkCancel("T", "%s", std::string(1000, 'x').c_str()));
    // 1000 characters go in and 255 come out; the box is still shown and its answer returned.
    EXPECT_EQ(text.size(), 255u);
}

TEST(MessageBox, ScriptsNestAndRestore)
{
    // With no script and no display the answer is No, which the last check relies on once both
    // scripts are gone.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    {
        Core::ScopedMessageBoxScript outer([](const auto&) { return MessageAnswer::kYes; });
        {
            Core::ScopedMessageBoxScript inner([](const auto&) { return MessageAnswer::kNo; });
            EXPECT_EQ(Core::showMessageBox(request(MessageButtons::kYesNo)), MessageAnswer::kNo);
        }
        EXPECT_EQ(Core::showMessageBox(request(MessageButtons::kYesNo)), MessageAnswer::kYes);
    }
    EXPECT_EQ(Core::showMessageBox(request(MessageButtons::kYesNo)), MessageAnswer::kNo);
}

struct ZenityCase {
    MessageButtons buttons;
    int exitCode;
    const char* output;
    MessageAnswer expected;
};

class ZenityMessageBox : public ::testing::TestWithParam<ZenityCase> {};

TEST_P(ZenityMessageBox, MapsTheExitCode)
{
    const auto& c = GetParam();
    ScopedEnv display("DISPLAY", ":99");
    FakePrograms programs;
    programs.add("zenity", c.exitCode, c.output);
    EXPECT_EQ(Core::showMessageBox(request(c.buttons)), c.expected);
    // Guards against a right answer that came without the program, since Cancel and No are also
    // the answers when no dialog can be shown.
    EXPECT_TRUE(programs.ran("zenity"));
}

// Exit code 1 means two things with three buttons: No when that button's label was printed, Cancel
// when nothing was. So "No" with a line end gives kNo, and empty output gives kCancel. A box with
// just an OK button answers kOk even for exit code 1.
INSTANTIATE_TEST_SUITE_P(Table, ZenityMessageBox,
    ::testing::Values(ZenityCase{MessageButtons::kOkCancel, 0, "", MessageAnswer::kOk},
                      ZenityCase{MessageButtons::kOkCancel, 1, "", MessageAnswer::kCancel},
                      ZenityCase{MessageButtons::kOkCancel, 5, "", MessageAnswer::kCancel}, // time-out
                      ZenityCase{MessageButtons::kYesNo, 0, "", MessageAnswer::kYes},
                      ZenityCase{MessageButtons::kYesNo, 1, "", MessageAnswer::kNo},
                      ZenityCase{MessageButtons::kYesNoCancel, 1, "No\n", MessageAnswer::kNo},
                      ZenityCase{MessageButtons::kYesNoCancel, 1, "", MessageAnswer::kCancel},
                      ZenityCase{MessageButtons::kOk, 1, "", MessageAnswer::kOk}));

TEST(MessageBox, ZenityGetsArgumentsNotMarkup)
{
    ScopedEnv display("DISPLAY", ":99");
    FakePrograms programs;
    programs.add("zenity", 0);
    Core::showMessageBox(request(MessageButtons::kOk, {"Thank you"}));
    const auto arguments = programs.arguments("zenity");
    EXPECT_TRUE(contains(arguments, "--info"));
    EXPECT_TRUE(contains(arguments, "--title=Title"));
    EXPECT_TRUE(contains(arguments, "--text=<b>Text</b> with %s"));
    EXPECT_TRUE(contains(arguments, "--no-markup"));
    EXPECT_TRUE(contains(arguments, "--ok-label=Thank you"));
}

TEST(MessageBox, ZenityRelabelsThreeButtons)
{
    ScopedEnv display("DISPLAY", ":99");
    FakePrograms programs;
    // The second label replaces No, so the output is matched against Later; exit code 1 together
    // with that text means the second button.
    programs.add("zenity", 1, "Later");
    EXPECT_EQ(Core::showMessageBox(request(MessageButtons::kYesNoCancel, {"Now", "Later", "Never"})),
              MessageAnswer::kNo);
    const auto arguments = programs.arguments("zenity");
    EXPECT_TRUE(contains(arguments, "--ok-label=Now"));
    EXPECT_TRUE(contains(arguments, "--extra-button=Later"));
    EXPECT_TRUE(contains(arguments, "--cancel-label=Never"));
}

TEST(MessageBox, KdialogIsTheSecondChoice)
{
    ScopedEnv display("DISPLAY", ":99");
    FakePrograms programs;
    // zenity is not in the folder, so kdialog is tried; its exit code 2 means Cancel.
    programs.add("kdialog", 2);
    EXPECT_EQ(Core::showMessageBox(request(MessageButtons::kYesNoCancel)), MessageAnswer::kCancel);
    const auto arguments = programs.arguments("kdialog");
    ASSERT_GE(arguments.size(), 4u);
    EXPECT_EQ(arguments[0], "--title");
    EXPECT_EQ(arguments[1], "Title");
    EXPECT_EQ(arguments[2], "--yesnocancel");
    EXPECT_EQ(arguments[3], "<b>Text</b> with %s");
}

} // namespace
