// Before any X11 header: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tests/core/FakeProgram.h"
#include "tests/plugin_x11/X11HostFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDisplay.h"
#include "tools/zentra-host/PluginLoader.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using coretest::ScopedEnv;
using x11test::DisplayCloser;
using x11test::kPlugin;

// The product's editor in a host-like window in a fresh home: the test is the host's GUI
// loop, counting the idle calls that come back while a menu, a question or a dialog
// program is up.
class HostLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_.reset(zxtest::openTestDisplay());
        if (!display_)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display(), &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTEST";
        const int screen = DefaultScreen(display());
        parent_ = XCreateSimpleWindow(display(), RootWindow(display(), screen), 0, 0, 600, 520, 0,
                                      BlackPixel(display(), screen), BlackPixel(display(), screen));
        XMapRaised(display(), parent_);
        XSync(display(), False);
        std::string failure;
        plugin_ = ZentraHost::LoadedPlugin::load(kPlugin, failure);
        ASSERT_TRUE(plugin_) << failure;
        plugin_->start(44100.0, 512);
        ASSERT_NE(plugin_->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent_))), 0);
        idle(5);
        folder_ = fs::path(std::getenv("ZX_DOCUMENTS_DIR")) / "Morvalent/zentra XL/Presets";
    }
    void TearDown() override
    {
        if (plugin_)
            plugin_->dispatch(effEditClose);
        plugin_.reset();
        if (display_ && parent_ != None)
            XDestroyWindow(display(), parent_);
    }

    Display* display() const noexcept { return display_.get(); }
    void idle(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            XSync(display(), False);
            plugin_->dispatch(effEditIdle);
        }
    }
    // Idle calls, a few milliseconds apart, until the condition holds (a few seconds at
    // most); answers how many returned.
    int idleUntil(const std::function<bool()>& done)
    {
        int idles = 0;
        for (; idles < 500 && !done(); ++idles) {
            idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return idles;
    }
    bool popupShown() const
    {
        Window root = 0, up = 0;
        Window* list = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(display(), DefaultRootWindow(display()), &root, &up, &list, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a{};
                shown = XGetWindowAttributes(display(), list[i], &a) && a.override_redirect &&
                        a.map_state == IsViewable;
            }
            XFree(list);
        }
        return shown;
    }
    // A right click on the preset name opens the preset menu.
    void rightClickOnThePresetName()
    {
        XTestFakeMotionEvent(display(), DefaultScreen(display()), 100, 22, CurrentTime);
        XTestFakeButtonEvent(display(), 3, True, CurrentTime);
        XTestFakeButtonEvent(display(), 3, False, CurrentTime);
        idle();
    }
    void key(KeySym symbol)
    {
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), symbol), True, CurrentTime);
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), symbol), False, CurrentTime);
        XSync(display(), False);
    }
    // Opens the preset menu and picks its entry with the keys: `downs` times Down, Return.
    void chooseWithKeys(int downs)
    {
        rightClickOnThePresetName();
        ASSERT_TRUE(popupShown());
        for (int i = 0; i < downs; ++i)
            key(XK_Down);
        key(XK_Return);
        idleUntil([&] { return !popupShown(); });
        ASSERT_FALSE(popupShown());
    }

    // Downs from the menu's opening to its entries: the first Down lights "Save Preset";
    // separators are skipped, greyed entries are not.
    static constexpr int kSaveAs = 2;
    static constexpr int kRestore = 6;

    zxtest::IsolatedHome home_;
    std::unique_ptr<Display, DisplayCloser> display_;
    Window parent_ = None;
    std::unique_ptr<ZentraHost::LoadedPlugin> plugin_;
    fs::path folder_;
};

TEST_F(HostLoop, TheIdleReturnsWhileThePresetMenuIsOpen)
{
    // Escape comes from another client later: an idle that waited for the menu would
    // return with the menu gone.
    std::thread later([] {
        std::unique_ptr<Display, DisplayCloser> other(XOpenDisplay(nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!other)
            return;
        XTestFakeKeyEvent(other.get(), XKeysymToKeycode(other.get(), XK_Escape), True, CurrentTime);
        XTestFakeKeyEvent(other.get(), XKeysymToKeycode(other.get(), XK_Escape), False, CurrentTime);
        XSync(other.get(), False);
    });
    rightClickOnThePresetName();
    EXPECT_TRUE(popupShown());
    EXPECT_GT(idleUntil([&] { return !popupShown(); }), 1);
    later.join();
    EXPECT_FALSE(popupShown());
}

TEST_F(HostLoop, AFreshHomeListsTheFactoryLibraryOnFirstOpen)
{
    ASSERT_TRUE(fs::is_directory(folder_));
    int presets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        presets += entry.is_regular_file() && entry.path().extension() == ".fxp";
    EXPECT_GT(presets, 100);
    // The next arrow steps into the library at once: the first preset's sound arrives.
    auto values = [&] {
        std::vector<float> all;
        for (int32_t i = 0; i < plugin_->effect()->numParams; ++i)
            all.push_back(plugin_->getParameter(i));
        return all;
    };
    const std::vector<float> before = values();
    XTestFakeMotionEvent(display(), DefaultScreen(display()), 220, 22, CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    idle(5);
    EXPECT_NE(values(), before);
}

TEST_F(HostLoop, AQuestionIsASheetInTheEditorThatKeysAnswer)
{
    // The first open put the factory library into the fresh folder; one of its files goes.
    ASSERT_TRUE(fs::is_directory(folder_));
    fs::path file;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        if (entry.is_regular_file())
            file = entry.path();
    ASSERT_FALSE(file.empty());
    fs::remove(file);

    chooseWithKeys(kRestore);
    // The question is up: the host idles on, and the editor under it takes no click.
    idle(20);
    rightClickOnThePresetName();
    idle(5);
    EXPECT_FALSE(popupShown());
    key(XK_Escape);
    idle(5);
    EXPECT_FALSE(fs::exists(file));

    chooseWithKeys(kRestore);
    idle(5);
    key(XK_Return);
    idle(5);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(HostLoop, TheIdleReturnsWhileTheSaveDialogRunsAndASecondClickOpensNothing)
{
    zxtest::TempDir bin;
    const fs::path stub = bin.path() / "zenity";
    const fs::path saved = folder_ / "Slow Dialog.fxp";
    std::ofstream(stub) << "#!/bin/sh\necho x >> '" << (bin.path() / "runs").string() << "'\nsleep 0.5\necho '"
                        << saved.string() << "'\n";
    fs::permissions(stub, fs::perms::owner_all);
    ScopedEnv path("PATH", (bin.str() + ":/usr/bin:/bin").c_str());

    chooseWithKeys(kSaveAs);
    EXPECT_FALSE(fs::exists(saved));
    rightClickOnThePresetName();
    idle(3);
    EXPECT_FALSE(popupShown());
    EXPECT_GT(idleUntil([&] { return fs::exists(saved); }), 1);
    EXPECT_TRUE(fs::exists(saved));
    std::ifstream runs(bin.path() / "runs");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(runs), {}), "x\n");
}

} // namespace
