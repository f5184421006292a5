// Before any X11 header: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include "hosts/vst2/sdk/VstEditorTypes.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tests/hosts/CommandRunner.h"
#include "tests/support/Golden.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"
#include "tools/zentra-host/PluginLoader.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

namespace {

// Both paths are set by the build: the plug-in under test and the host program that the screenshot
// test runs.
const std::string kPlugin = ZX_PLUGIN_PATH;
const std::string kZentraHost = ZX_ZENTRA_HOST;

// Lets a unique_ptr close the connection; a unique_ptr holding null does not call its deleter, so
// a failed open needs no check.
struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// The product plug-in's editor, as a host shows it.
class ProductEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_.reset(XOpenDisplay(nullptr));
        if (!display_)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }

    // Stays null when the test is skipped; otherwise it outlives the test body, which destroys its
    // window before returning.
    std::unique_ptr<Display, DisplayCloser> display_;
    zxtest::TempDir temp_;
};

// Opens the editor in a parent of 600 by 520, larger than the editor, so the size found below is
// the editor's own and not the parent's.
TEST_F(ProductEditor, OpensInTheHostsWindowAtItsSize)
{
    Display* display = display_.get();
    const int screen = DefaultScreen(display);
    const Window parent = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 600, 520, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XMapRaised(display, parent);
    XSync(display, False);
    std::string error;
    std::unique_ptr<ZentraHost::LoadedPlugin> plugin = ZentraHost::LoadedPlugin::load(kPlugin, error);
    ASSERT_TRUE(plugin) << error;
    plugin->start(44100.0, 512);
    ASSERT_TRUE(plugin->effect()->flags & effFlagsHasEditor);

    // The window id is an integer, widened to pointer size and passed in the pointer argument. A
    // zero answer means the editor did not open.
    ASSERT_NE(plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), 0);
    for (int i = 0; i < 5; ++i) {
        // The server has handled this connection's requests, such as mapping the parent, before
        // the editor gets its turn.
        XSync(display, False);
        plugin->dispatch(effEditIdle);
    }
    Window root = None, up = None, *list = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(display, parent, &root, &up, &list, &count));
    // Exactly one child is required before list[0] is read.
    ASSERT_EQ(count, 1u);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, list[0], &attributes);
    XFree(list);
    EXPECT_EQ(attributes.width, 534);
    EXPECT_EQ(attributes.height, 488);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // The order matters: the editor closes while its parent still exists, then the plug-in is
    // unloaded, and the parent goes last.
    plugin->dispatch(effEditClose);
    plugin.reset();
    XDestroyWindow(display, parent);
}

// Runs the host program as a separate process for 1.5 seconds and judges the picture it leaves;
// its error output is shown if it fails.
TEST_F(ProductEditor, RunnerScreenshotMatchesTheHeadlessGolden)
{
    const std::string shot = (temp_.path() / "editor.png").string();
    const hosttest::RunResult run =
        hosttest::runProgram(kZentraHost, {"edit", kPlugin, "--seconds", "1.5", "--screenshot", shot},
                             (temp_.path() / "run").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<zxtest::PixelImage> image = zxtest::readPng(shot);
    ASSERT_TRUE(image);
    zxtest::GoldenFiles files = zxtest::goldenFilesFor("editor/editor-x11-screenshot");
    // The golden picture is the one named for the default editor, while the rest of the set keeps
    // the screenshot's own name. The window on the screen thus has to match the same reference,
    // within the tolerance of 2.
    files.golden = zxtest::goldenFilesFor("editor/editor-defaults").golden;
    EXPECT_TRUE(zxtest::compareWithGolden(files, *image, 2, false));
}

} // namespace
