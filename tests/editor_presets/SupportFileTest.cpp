/*
 * Has the support file written to the desktop of a test home and compares its text and the message
 * box that follows with what is expected. The file's sections come in the order settings, system,
 * host, and values that depend on the machine are asked from the same functions the program
 * offers. The later tests cover how labels map to buttons and results, and how the host's
 * interface kind maps to a name.
 */
#include "PresetsFixture.h"

#include "core/SystemInfo.h"
#include "editor/system/SupportFileWriter.h"

namespace {

using namespace presetstest;
namespace S = SupportFileWriter;

class SupportFileTest : public editortest::EditorTest {
protected:
    fs::path supportFile() const { return fs::path(Core::specialFolder(Core::kDesktopFolder)) / S::kFileName; }

    ScriptedBoxes boxes;
};

TEST_F(SupportFileTest, WritesSettingsSystemAndHostToTheDesktop)
{
    ASSERT_TRUE(S::writeSupportFile(effect.get()));
    const std::string text = contentsOf(supportFile());
    // The version is spelled out here, so this text has to change along with the program's
    // version.
    const std::string settings = "-\n- Zentra Settings\n-\n\nversion: 1.2.8\ncontent root: " +
                                 getPresetFolder(effect.get()) + "\nhosted plugin type: VST2\n\n";
    // Searching backwards from position 0 can match only at the start, so the settings must open
    // the file.
    EXPECT_EQ(text.rfind(settings, 0), 0u) << text;
    const auto system = text.find("\n\n-\n- System\n-\n\n");
    const auto host = text.find("\n-\n- Host\n-\n\nExecutable : " + Core::executablePath() + "\n\n");
    ASSERT_NE(system, std::string::npos);
    ASSERT_NE(host, std::string::npos);
    EXPECT_LT(system, host);
    std::string user;
    const bool admin = S::queryUserAndAdmin(user);
    // Asking queryUserAndAdmin for the expected values lets the test pass under any account. The
    // search starts at the System heading, so a match in the settings does not count.
    for (const std::string& line :
         {std::string("Installed memory (RAM): "), std::string("Processor  : "), "\nUser       : " + user + "\n",
          std::string("Admin      : ") + (admin ? "yes" : "no") + "\n"})
        EXPECT_NE(text.find(line, system), std::string::npos) << line;
    EXPECT_NE(text.find("VERSIONINFO\nnot available!\n\nMaxBufSize : 512\nSamplerate : 44100\nInterface  : VST2\n\n",
                        host),
              std::string::npos);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Support Request");
    EXPECT_EQ(boxes.shown[0].labels, (std::vector<std::string>{"Thank you"}));
    EXPECT_EQ(boxes.shown[0].buttons, Core::MessageButtons::kOk);
    EXPECT_EQ(boxes.shown[0].text, "A support file (zentraXL Support.txt) has been created on your desktop.\n");
}

TEST_F(SupportFileTest, RunningAgainReplacesTheWholeFile)
{
    // Far longer than a support file, so writing without truncating would leave a tail of x
    // behind.
    std::ofstream(supportFile()) << std::string(100000, 'x');
    ASSERT_TRUE(S::writeSupportFile(effect.get()));
    const std::string text = contentsOf(supportFile());
    EXPECT_EQ(text.rfind("-\n- Zentra Settings", 0), 0u);
    // Looks for 51 in a row, because single x's occur in the normal text, as in "Executable".
    EXPECT_EQ(text.find('x' + std::string(50, 'x')), std::string::npos);
}

TEST_F(SupportFileTest, AnUnwritableDesktopIsReportedInsteadOfThanked)
{
    // A regular file in place of the desktop folder makes creating anything below it fail, for
    // root too, where taking away permissions would not.
    const fs::path notAFolder = home.root() / "file";
    std::ofstream(notAFolder) << "x";
    coretest::ScopedEnv desktop("ZX_DESKTOP_DIR", notAFolder.c_str());
    EXPECT_FALSE(S::writeSupportFile(effect.get()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, Core::MessageIcon::kError);
    EXPECT_NE(boxes.shown[0].text.find("could not be written"), std::string::npos);
}

TEST_F(SupportFileTest, WithoutADesktopNothingIsWrittenOrShown)
{
    // With these gone there is no desktop path to work out; the result is false without a box,
    // unlike the failed write above, which is reported.
    coretest::ScopedEnv desktop("ZX_DESKTOP_DIR", nullptr);
    coretest::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    coretest::ScopedEnv homeDir("HOME", nullptr);
    EXPECT_FALSE(S::writeSupportFile(effect.get()));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SupportFileTest, LabelsChooseTheButtonsAndTheAnswers)
{
    using Core::MessageAnswer;
    using Core::MessageButtons;
    struct Case {
        const char* labels;
        MessageButtons buttons;
        MessageAnswer answer;
        int32_t result;
    };
    // The number of labels between the bars picks the buttons: one gives OK, two Yes and No, three
    // add Cancel. OK and Yes return 1, No returns 0 and Cancel 2.
    const Case cases[] = {
        {"Thank you", MessageButtons::kOk, MessageAnswer::kOk, 1},
        {"Keep|Discard", MessageButtons::kYesNo, MessageAnswer::kYes, 1},
        {"Keep|Discard", MessageButtons::kYesNo, MessageAnswer::kNo, 0},
        {"A|B|C", MessageButtons::kYesNoCancel, MessageAnswer::kCancel, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        boxes.shown.clear();
        boxes.answer(c.answer);
        // The percent signs sit in the argument and not in the format, so they must come out
        // unchanged.
        EXPECT_EQ(S::showMessage(c.labels, "Title", "%s", "100% sure %d"), c.result);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].buttons, c.buttons);
        EXPECT_EQ(boxes.shown[0].text, "100% sure %d");
    }
}

// A host that answers with whatever interface kind the test gives it.
class InterfaceHost : public Orvek::OrvekCallback {
public:
    explicit InterfaceHost(int32_t kind) : kind_(kind) {}
    int32_t getInterfaceType() override { return kind_; }

private:
    int32_t kind_;
};

TEST(HostInterfaceName, FollowsTheHostsInterfaceKind)
{
    zxtest::IsolatedHome home;
    const char* names[] = {"", "VST2", "VST3", "RTAS", "AU", "AAX", ""};
    // Kinds 1 to 5 have names; 0 and 6 lie on either side of that range and give an empty text.
    for (int32_t kind = 0; kind <= 6; ++kind) {
        InterfaceHost host(kind);
        // Declared after host, so the effect is destroyed first and its callback outlives it.
        auto effect = std::make_unique<CZentra>(&host);
        EXPECT_STREQ(S::hostInterfaceName(effect.get()), names[kind]) << kind;
    }
    EXPECT_STREQ(S::hostInterfaceName(nullptr), "");
}

} // namespace
