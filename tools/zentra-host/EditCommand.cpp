/*
 * Shows a plug-in's editor in a bare X11 window until the user closes it or the time is up, and
 * can save a screenshot at the end. runEdit checks the arguments and the display before it loads
 * the plug-in, then loads the preset, starts the plug-in and applies the parameter settings, in
 * that order. runEditor opens the window and drives everything from one loop: X events, editor
 * idles and resize requests. Messages are printed here, and the exit code tells bad usage from
 * failure.
 */
#include "tools/zentra-host/Arguments.h"
#include "tools/zentra-host/Commands.h"
#include "tools/zentra-host/ProgramOptions.h"
#include "tools/zentra-host/WindowScreenshot.h"

#include "hosts/vst2/sdk/VstEditorTypes.h"
#include "hosts/vst2/sdk/VstOpcodes.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ZentraHost {

namespace {

constexpr std::chrono::milliseconds kIdlePeriod{10};
constexpr int kFallbackWidth = 400;
constexpr int kFallbackHeight = 300;
// A screenshot waits this long for the editor to draw when no --seconds are given.
constexpr double kScreenshotSettleSeconds = 0.5;
// The --seconds message spells this limit out as 86400, so the two must change together.
constexpr double kMaxSeconds = 24.0 * 3600.0;

struct EditOptions {
    std::string plugin;
    // Unset differs from 0: without a screenshot, unset runs until the window is closed, while 0
    // ends after one idle.
    std::optional<double> seconds;
    std::string screenshot;
    std::vector<ParameterSetting> settings;
    std::string fxp;
};

bool parseSeconds(const std::string& text, double& seconds)
{
    const std::optional<double> value = parseNumber(text);
    if (!value || *value < 0.0 || *value > kMaxSeconds)
        return false;
    seconds = *value;
    return true;
}

bool parseEditArgs(const std::vector<std::string>& args, EditOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // rfind from position 0 tests the prefix only. A single dash does not make an option, so
        // "-x" counts as a plug-in path.
        if (name.rfind("--", 0) != 0) {
            positional.push_back(name);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + name + "' needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--fxp --set" names a preset file
        // "--set".
        const std::string& value = args[++i];
        if (name == "--seconds") {
            double seconds = 0.0;
            if (!parseSeconds(value, seconds)) {
                error = "--seconds must be a number of seconds from 0 to 86400";
                return false;
            }
            options.seconds = seconds;
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--fxp") {
            options.fxp = value;
        } else if (name == "--set" || name == "--set-plain") {
            ParameterSetting setting;
            if (!parseParameterSetting(name, value, setting, error))
                return false;
            // Repeated settings pile up in order, whereas for the other options the last one wins.
            options.settings.push_back(setting);
        } else {
            error = "unknown option '" + name + "'";
            return false;
        }
    }
    if (positional.size() != 1) {
        error = "edit takes one plug-in";
        return false;
    }
    options.plugin = positional[0];
    return true;
}

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A top-level window that stands in for a host's editor frame.
class TopLevelWindow {
public:
    // The display must outlive this object, since the destructor still uses it.
    TopLevelWindow(Display* display, int width, int height, const std::string& title) : display_(display)
    {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                      BlackPixel(display, screen));
        XStoreName(display, window_, title.c_str());
        // With this protocol set, the window manager sends a ClientMessage on close instead of
        // cutting the connection, so the loop can end and the editor be closed in order.
        deleteAtom_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window_, &deleteAtom_, 1);
        // Asks for the DestroyNotify that pump() watches for.
        XSelectInput(display, window_, StructureNotifyMask);
        XMapWindow(display, window_);
        // Waits until the server has created the window, because a plug-in may use its id over an
        // X connection of its own.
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
        // XNextEvent blocks on an empty queue, so it is called only while XPending counts events.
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
    // The fallback stands when the plug-in gives no rectangle or one without area.
    width = kFallbackWidth;
    height = kFallbackHeight;
    ERect* rect = nullptr;
    // The plug-in answers by pointing rect at a rectangle it owns, so nothing is freed here.
    if (plugin.dispatch(effEditGetRect, 0, 0, &rect) && rect && rect->right > rect->left
        && rect->bottom > rect->top) {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    }
}

int runEditor(LoadedPlugin& plugin, Display* display, const EditOptions& options)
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
    XSync(display, False);
    using Clock = std::chrono::steady_clock;
    // A given time always counts; a screenshot alone waits 0.5 seconds; with neither, the loop
    // runs until the window is closed.
    std::optional<double> seconds = options.seconds;
    if (!seconds && !options.screenshot.empty())
        seconds = kScreenshotSettleSeconds;
    // Without seconds this is simply now, and the loop never looks at it because it tests !seconds
    // first.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds.value_or(0.0)));
    // The editor gets at least one idle, so that it has drawn before a screenshot.
    bool first = true;
    while (window.pump() && (first || !seconds || Clock::now() < deadline)) {
        first = false;
        plugin.dispatch(effEditIdle);
        HostContext& host = plugin.host();
        // Clearing the request after the resize makes each one take effect once, not on every
        // round.
        if (host.requestedWidth() > 0 && host.requestedHeight() > 0) {
            window.resize(host.requestedWidth(), host.requestedHeight());
            host.clearRequestedSize();
        }
        // Sends the buffered resize before the sleep rather than after it.
        XFlush(display);
        std::this_thread::sleep_for(kIdlePeriod);
    }
    int exitCode = kExitOk;
    if (!options.screenshot.empty()) {
        // The screenshot is taken while the editor is still open, after the server has handled all
        // that was sent on this connection. A close request from the user does not prevent it, as
        // the window itself stays until this function returns.
        XSync(display, False);
        std::string error;
        if (!writeWindowScreenshot(display, window.id(), options.screenshot, error)) {
            printError(options.screenshot + ": " + error);
            exitCode = kExitFailure;
        }
    }
    // Has to come before the window is destroyed on return, since the editor was opened with that
    // window as its parent.
    plugin.dispatch(effEditClose);
    return exitCode;
}

} // namespace

int runEdit(const std::vector<std::string>& args)
{
    EditOptions options;
    std::string error;
    if (!parseEditArgs(args, options, error)) {
        printError(error);
        return kExitUsage;
    }
    // Checked apart from XOpenDisplay, which reads the same variable, so that an unset display
    // gets its own message.
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) {
        printError("no X display (DISPLAY is not set); the editor needs one");
        return kExitUsage;
    }
    // Declared before the plug-in, so it is destroyed after it: the connection is still open while
    // the plug-in is unloaded.
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        printError(std::string("cannot open the X display '") + displayName + "'");
        return kExitUsage;
    }
    std::unique_ptr<LoadedPlugin> plugin = LoadedPlugin::load(options.plugin, error);
    if (!plugin) {
        printError(error);
        return kExitFailure;
    }
    if (!(plugin->effect()->flags & effFlagsHasEditor)) {
        printError("the plug-in has no editor");
        return kExitFailure;
    }
    // Loaded ahead of the settings, so that --set and --set-plain override the preset's values.
    if (!options.fxp.empty() && !loadPresetFile(*plugin, options.fxp, error)) {
        printError(error);
        return kExitFailure;
    }
    // Displays may depend on the rate, so plain values are read once it is known.
    plugin->start(kDefaultRate, kDefaultBlock);
    // Answers the usage code, since the settings come straight from the command line.
    if (!applyParameterSettings(*plugin, options.settings, error)) {
        printError(error);
        return kExitUsage;
    }
    return runEditor(*plugin, display.get(), options);
}

} // namespace ZentraHost
