// Before any X11 header.
#include <gtest/gtest.h>

#include "tests/hosts/CommandRunner.h"
#include "tests/plugin_x11/probe/X11ProbeInterface.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDisplay.h"


namespace {

const std::string kZentraHost = ZX_ZENTRA_HOST;
const std::string kProbePlugin = ZX_X11_PROBE_PLUGIN_PATH;
const std::string kPlugin = ZX_PLUGIN_PATH;

// The tests judge the host program from outside, by its exit code, its error text and the
// screenshot file it leaves.
class ZentraHostEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Held open so that the server does not reset while the runner connects.
        display_ = zxtest::openTestDisplay();
        // A skip in SetUp keeps the test body from running, but TearDown still runs, hence its
        // null check.
        if (!display_)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
    void TearDown() override
    {
        if (display_)
            XCloseDisplay(display_);
    }
    // Puts the "edit" command ahead of the caller's arguments, so edit({}) runs the host with
    // "edit" alone, the case of a missing plug-in.
    hosttest::RunResult edit(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{"edit"};
        all.insert(all.end(), args.begin(), args.end());
        return hosttest::runProgram(kZentraHost, all, (temp_.path() / "run").string());
    }
    zxtest::TempDir temp_;
    Display* display_ = nullptr;
};

TEST_F(ZentraHostEdit, ScreenshotShowsTheEditorWithTheSettingsApplied)
{
    const std::string shot = (temp_.path() / "editor.png").string();
    const hosttest::RunResult run = edit({kProbePlugin, "--set", "0=1", "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<zxtest::PixelImage> image = zxtest::readPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, static_cast<unsigned>(x11probe::kEditorWidth));
    EXPECT_EQ(image->height, static_cast<unsigned>(x11probe::kEditorHeight));
    // The knob draws its value as grey over blue: full white at 1.
    const uint8_t* knob = image->at(x11probe::kKnobLeft + 5, x11probe::kKnobTop + 5);
    // Knob value 1 gives a level of 255 for red and green, and blue is fixed at 255, so the --set
    // option must have reached the drawing.
    EXPECT_EQ(knob[0], 255);
    EXPECT_EQ(knob[1], 255);
    EXPECT_EQ(knob[2], 255);
    // The panel's top band is (0, 200, 40).
    const uint8_t* band = image->at(5, 5);
    // Pixels are stored B, G, R, A, so red is at index 2 and blue at index 0. Row 5 lies in the
    // first band, which is 488 / 8 = 61 pixels high.
    EXPECT_EQ(band[2], 0);
    EXPECT_EQ(band[1], 200);
    EXPECT_EQ(band[0], 40);
}

TEST_F(ZentraHostEdit, RefusesBadOptionsBeforeOpeningAnything)
{
    // The values are a negative number, a word, and 2 for a range that ends at 1; the empty list
    // names no plug-in. Each message is matched as a substring, so the rest of the error text may
    // change freely.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{kProbePlugin, "--seconds", "-1"}, "--seconds"},
        {{kProbePlugin, "--seconds", "abc"}, "--seconds"},
        {{kProbePlugin, "--set", "0=2"}, "from 0 to 1"},
        {{kProbePlugin, "--bogus", "1"}, "unknown option"},
        {{}, "one plug-in"},
    };
    for (const auto& c : cases) {
        const hosttest::RunResult run = edit(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(ZentraHostEdit, SecondsEndTheRun)
{
    const hosttest::RunResult run = edit({kProbePlugin, "--seconds", "0.2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(ZentraHostEdit, TheProductPluginOpensItsEditor)
{
    const std::string shot = (temp_.path() / "product.png").string();
    const hosttest::RunResult run = edit({kPlugin, "--screenshot", shot});
    // The product has an editor: "has no editor" is a lost editor, not a reason to skip.
    EXPECT_EQ(run.err.find("has no editor"), std::string::npos) << run.err;
    // Comes after the check of the error text, because a failed ASSERT ends the test and would
    // hide that more telling failure.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<zxtest::PixelImage> image = zxtest::readPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 534u);
    EXPECT_EQ(image->height, 488u);
}

} // namespace
