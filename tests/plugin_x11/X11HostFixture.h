/*
 * Gives the X11 tests a small host: a window on the test's own connection, the probe plug-in
 * loaded and started, and helpers that send fake input and run the editor's idle. The set-up does
 * not open the editor, so a test calls openEditor() before it asks for the frame or sends input.
 * Nothing here runs in the background: the editor gets its turn when idle() is called, which the
 * input helpers and eventually() do themselves. The probe's exports show what X alone cannot, such
 * as the number of live frames.
 */
#pragma once

// Before any X11 header: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include "hosts/vst2/sdk/VstEditorTypes.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tests/plugin_x11/probe/X11ProbeInterface.h"
#include "tests/support/TestDisplay.h"
#include "tools/zentra-host/PluginLoader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace x11test {

// Inline, so the test files that include this header share one object for each path.
inline const std::string kPlugin = ZX_PLUGIN_PATH;
inline const std::string kProbePlugin = ZX_X11_PROBE_PLUGIN_PATH;
inline const std::string kZentraHost = ZX_ZENTRA_HOST;

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// The test plays a host: its own connection, a top-level window as the editor's parent,
// the plug-in loaded as the runner loads it, and effEditIdle called on request.
class X11HostFixture : public ::testing::Test {
protected:
    // A skip or failed assertion leaves this function early with members still null. A derived
    // SetUp has to check for that before it goes on.
    void SetUp() override
    {
        display_.reset(zxtest::openTestDisplay());
        if (!display_)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        if (!XTestQueryExtension(display(), &eventBase_, &errorBase_, &major_, &minor_))
            GTEST_SKIP() << "the X server has no XTEST";
        const int screen = DefaultScreen(display());
        parent_ = XCreateSimpleWindow(display(), RootWindow(display(), screen), 0, 0, 640, 560, 0,
                                      BlackPixel(display(), screen), BlackPixel(display(), screen));
        // The key masks let a test read the keys the editor passes on to its parent; the last mask
        // reports changes to the parent's children.
        XSelectInput(display(), parent_, KeyPressMask | KeyReleaseMask | SubstructureNotifyMask);
        XMapRaised(display(), parent_);
        XSync(display(), False);
        std::string error;
        plugin_ = ZentraHost::LoadedPlugin::load(kProbePlugin, error);
        ASSERT_TRUE(plugin_) << error;
        plugin_->start(44100.0, 512);
    }

    // Runs after a skipped or failed set-up too, hence the null checks. The editor is closed and
    // the plug-in released before the parent window is destroyed, so the editor does not lose its
    // parent while closing.
    void TearDown() override
    {
        if (plugin_)
            plugin_->dispatch(effEditClose);
        plugin_.reset();
        if (display_ && parent_ != None)
            XDestroyWindow(display(), parent_);
    }

    // The host closes its window under the open editor.
    void destroyParent()
    {
        XDestroyWindow(display(), parent_);
        XSync(display(), False);
        // Tells TearDown that the window is gone; destroying it twice would be an X error, which
        // by default ends the process.
        parent_ = None;
    }

    Display* display() const noexcept { return display_.get(); }
    Window parent() const noexcept { return parent_; }
    ZentraHost::LoadedPlugin& plugin() { return *plugin_; }

    bool openEditor()
    {
        return plugin_->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent_))) != 0;
    }
    void idle(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // The sync comes first, so that the server has handled the test's input and window
            // requests before the editor looks for its events.
            XSync(display(), False);
            plugin_->dispatch(effEditIdle);
        }
    }

    // Finds an export of the probe plug-in by name. The cast checks nothing, so Proc has to match
    // the export's real signature; a missing name fails the test.
    template <typename Proc>
    Proc probe(const char* name) const
    {
        auto proc = reinterpret_cast<Proc>(plugin_->module().symbol(name));
        EXPECT_NE(proc, nullptr) << name;
        return proc;
    }
    Window frameWindow() const { return probe<x11probe::FrameWindowProc>("zxX11ProbeFrameWindow")(plugin_->effect()); }
    int liveFrames() const { return probe<x11probe::LiveFramesProc>("zxX11ProbeLiveFrames")(); }

    std::vector<Window> children(Window window) const
    {
        Window root = None;
        Window up = None;
        Window* list = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        // A window without children yields a null list and a failed query yields none, so both
        // give an empty result. The ids are copied before Xlib's list is freed.
        if (XQueryTree(display(), window, &root, &up, &list, &count) && list) {
            result.assign(list, list + count);
            XFree(list);
        }
        return result;
    }

    XWindowAttributes attributes(Window window) const
    {
        // Zeroed first, so a failed query reads as size 0 and not as leftover values.
        XWindowAttributes a{};
        XGetWindowAttributes(display(), window, &a);
        return a;
    }

    // The window's top-left corner on the screen.
    void screenOrigin(Window window, int& x, int& y) const
    {
        Window child = None;
        XTranslateCoordinates(display(), window, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    }

    // XTest input, then idles so that the editor handles it.
    void movePointer(int rootX, int rootY)
    {
        XTestFakeMotionEvent(display(), DefaultScreen(display()), rootX, rootY, CurrentTime);
        idle();
    }
    void button(unsigned number, bool down)
    {
        XTestFakeButtonEvent(display(), number, down ? True : False, CurrentTime);
        idle();
    }
    void key(KeySym symbol, bool down)
    {
        // The symbol becomes a key code without any modifier, so a symbol that needs Shift would
        // arrive as the key's plain one.
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), symbol), down ? True : False, CurrentTime);
        idle();
    }

    // Idles until the condition holds or a second has passed.
    bool eventually(const std::function<bool()>& condition)
    {
        // Measured on the steady clock, so a change of the system time cannot shorten or stretch
        // the second.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look, as the condition may have come true in the final idle or pause.
        return condition();
    }

private:
    // Declared before plugin_, so it is destroyed after it: the connection outlasts the plug-in
    // even without TearDown's explicit reset.
    std::unique_ptr<Display, DisplayCloser> display_;
    Window parent_ = None;
    std::unique_ptr<ZentraHost::LoadedPlugin> plugin_;
    int eventBase_ = 0;
    int errorBase_ = 0;
    int major_ = 0;
    int minor_ = 0;
};

} // namespace x11test
