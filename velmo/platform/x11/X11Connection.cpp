#include "velmo/platform/x11/X11Connection.h"

#include "velmo/platform/x11/X11ErrorTrap.h"

#include <algorithm>

namespace Velmo {

namespace {

// Xlib tells of a broken connection through one process-wide handler, whose default ends
// the process before the per-display exit handler is reached. While any editor connection
// is open ours is installed: it returns for our displays (so that only the editor goes)
// and hands every other display to the handler the host had.
std::vector<Display*> ownDisplays;
XIOErrorHandler hostIOHandler = nullptr;

int onIOError(Display* display)
{
    if (std::find(ownDisplays.begin(), ownDisplays.end(), display) != ownDisplays.end())
        return 0;
    return hostIOHandler ? hostIOHandler(display) : 0;
}

void registerDisplay(Display* display)
{
    if (ownDisplays.empty()) {
        const XIOErrorHandler previous = XSetIOErrorHandler(&onIOError);
        if (previous != &onIOError)
            hostIOHandler = previous;
    }
    ownDisplays.push_back(display);
}

void unregisterDisplay(Display* display)
{
    std::erase(ownDisplays, display);
    if (!ownDisplays.empty())
        return;
    // A host that installed a handler of its own since keeps it.
    const XIOErrorHandler current = XSetIOErrorHandler(hostIOHandler);
    if (current != &onIOError)
        XSetIOErrorHandler(current);
}

} // namespace

std::unique_ptr<X11Connection> X11Connection::open(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(Display* display) noexcept : display_(display), screen_(DefaultScreen(display))
{
    // Xlib's default ends the process when a connection breaks; a plug-in must not.
    registerDisplay(display_);
    XSetIOErrorExitHandler(display_, &X11Connection::onConnectionLost, this);
}

X11Connection::~X11Connection()
{
    {
        // Errors of the last requests are ours, not the host's.
        X11ErrorTrap trap(*this);
        sync();
    }
    XCloseDisplay(display_);
    unregisterDisplay(display_);
}

void X11Connection::onConnectionLost(Display* /*display*/, void* self)
{
    static_cast<X11Connection*>(self)->lost_ = true;
}

Atom X11Connection::atom(const char* name)
{
    for (const AtomEntry& entry : atoms_) {
        if (entry.name == name)
            return entry.atom;
    }
    if (lost_)
        return None;
    const Atom atom = XInternAtom(display_, name, False);
    atoms_.push_back({name, atom});
    return atom;
}

void X11Connection::addHandler(Window window, IX11EventHandler* handler)
{
    removeHandler(window);
    handlers_.push_back({window, handler});
}

void X11Connection::removeHandler(Window window) noexcept
{
    std::erase_if(handlers_, [window](const HandlerEntry& entry) { return entry.window == window; });
}

void X11Connection::watchWindow(Window window)
{
    if (std::find(watched_.begin(), watched_.end(), window) == watched_.end())
        watched_.push_back(window);
}

void X11Connection::unwatchWindow(Window window) noexcept
{
    std::erase(watched_, window);
}

void X11Connection::noteTime(const XEvent& event) noexcept
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease: lastEventTime_ = event.xkey.time; break;
    case ButtonPress:
    case ButtonRelease: lastEventTime_ = event.xbutton.time; break;
    case MotionNotify: lastEventTime_ = event.xmotion.time; break;
    case EnterNotify:
    case LeaveNotify: lastEventTime_ = event.xcrossing.time; break;
    case PropertyNotify: lastEventTime_ = event.xproperty.time; break;
    default: break;
    }
}

void X11Connection::dispatch(XEvent& event)
{
    noteTime(event);
    const Window window = event.xany.window;
    for (const HandlerEntry& entry : handlers_) {
        if (entry.window == window) {
            entry.handler->handleEvent(event);
            return;
        }
    }
}

void X11Connection::dispatchPending()
{
    bool any = false;
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (lost_)
            return;
        dispatch(event);
        any = true;
    }
    if (!any)
        return;
    // A handler may remove itself (or others) while being told.
    const std::vector<HandlerEntry> handlers = handlers_;
    for (const HandlerEntry& entry : handlers) {
        if (std::any_of(handlers_.begin(), handlers_.end(),
                        [&](const HandlerEntry& e) { return e.handler == entry.handler; }))
            entry.handler->afterEvents();
    }
}

bool X11Connection::hasUnsyncedRequests() const noexcept
{
    return !lost_ && NextRequest(display_) - 1 != LastKnownRequestProcessed(display_);
}

void X11Connection::sync()
{
    if (!lost_)
        XSync(display_, False);
}

void X11Connection::noteError(const XErrorEvent& error) noexcept
{
    lastErrorCode_ = error.error_code;
    // A window that vanished under us (the host destroyed its parent) ends the editor.
    if ((error.error_code == BadWindow || error.error_code == BadDrawable)
        && std::find(watched_.begin(), watched_.end(), error.resourceid) != watched_.end())
        windowLost_ = true;
}

} // namespace Velmo
