#include "tools/zentra-host/Commands.h"

#include "hosts/vst2/sdk/VstEditorTypes.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ZentraHost {

namespace {

constexpr std::chrono::milliseconds kIdlePeriod{10};
constexpr int kFallbackWidth = 400;
constexpr int kFallbackHeight = 300;

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A top-level window that stands in for a host's editor frame.
class TopLevelWindow {
public:
    TopLevelWindow(Display* display, int width, int height, const std::string& title) : display_(display)
    {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                      BlackPixel(display, screen));
        XStoreName(display, window_, title.c_str());
        deleteAtom_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window_, &deleteAtom_, 1);
        XSelectInput(display, window_, StructureNotifyMask);
        XMapWindow(display, window_);
        XSync(display, False);
    }
    ~TopLevelWindow() { XDestroyWindow(display_, window_); }
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    Window id() const noexcept { return window_; }
    void resize(int width, int height) { XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height)); }

    // Handles pending events; false once the user closed the window.
    bool pump()
    {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom_)
                return false;
            if (event.type == DestroyNotify && event.xdestroywindow.window == window_)
                return false;
        }
        return true;
    }

private:
    Display* display_;
    Window window_;
    Atom deleteAtom_;
};

void editorSize(LoadedPlugin& plugin, int& width, int& height)
{
    width = kFallbackWidth;
    height = kFallbackHeight;
    ERect* rect = nullptr;
    if (plugin.dispatch(effEditGetRect, 0, 0, &rect) && rect && rect->right > rect->left
        && rect->bottom > rect->top) {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    }
}

int runEditor(LoadedPlugin& plugin, Display* display)
{
    int width = 0;
    int height = 0;
    editorSize(plugin, width, height);
    TopLevelWindow window(display, width, height, plugin.text(effGetEffectName));
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window.id()));
    // Plug-ins differ in what open answers, and some know their size only once open.
    plugin.dispatch(effEditOpen, 0, 0, parent);
    editorSize(plugin, width, height);
    window.resize(width, height);
    while (window.pump()) {
        plugin.dispatch(effEditIdle);
        HostContext& host = plugin.host();
        if (host.requestedWidth() > 0 && host.requestedHeight() > 0) {
            window.resize(host.requestedWidth(), host.requestedHeight());
            host.clearRequestedSize();
        }
        XFlush(display);
        std::this_thread::sleep_for(kIdlePeriod);
    }
    plugin.dispatch(effEditClose);
    return kExitOk;
}

} // namespace

int runEdit(const std::vector<std::string>& args)
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) {
        printError("no X display (DISPLAY is not set); the editor needs one");
        return kExitUsage;
    }
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        printError(std::string("cannot open the X display '") + displayName + "'");
        return kExitUsage;
    }
    int exitCode = kExitOk;
    std::unique_ptr<LoadedPlugin> plugin = loadOnlyArgument(args, "edit", exitCode);
    if (!plugin)
        return exitCode;
    if (!(plugin->effect()->flags & effFlagsHasEditor)) {
        printError("the plug-in has no editor");
        return kExitFailure;
    }
    plugin->start(44100.0, 512);
    return runEditor(*plugin, display.get());
}

} // namespace ZentraHost
