/*
 * Gives the plug-in editor an X11 child window inside the host's window. create opens a private
 * connection, makes and maps the child, and registers this object for its events; the owner then
 * calls pump so that those events are dispatched. A lost connection or window is recorded on the
 * connection, and the other methods consult that before they touch the window. destroy undoes
 * everything and leaves the object ready for another create.
 */
#include "hosts/vst2/EditorWindow.h"

#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ErrorTrap.h"
#include "velmo/platform/x11/X11ParentWindow.h"

#include <X11/Xutil.h>

namespace Vst2Host {

namespace {

// The wrapper's window on X11: a child of the host's window with a connection of its own,
// which the frame inside it shares, so that one editor is one connection.
class X11EditorWindow : public EditorWindow, private Velmo::IX11EventHandler {
public:
    X11EditorWindow() = default;
    ~X11EditorWindow() override { destroy(); }

    // Starts from an empty state, so a second call replaces the first window, and a call with bad
    // arguments still removes the old one. Any later failure also ends with no window and no
    // connection.
    bool create(NativeWindowId parent, int width, int height) override
    {
        destroy();
        if (parent == 0 || width <= 0 || height <= 0)
            return false;
        connection_ = Velmo::X11Connection::open();
        if (!connection_)
            return false;
        if (!createChild(static_cast<Window>(parent), width, height)) {
            destroy();
            return false;
        }
        // Frames opened from now on get X11 windows; until then they stay headless.
        Velmo::installX11FrameFactory();
        return true;
    }

    void setSize(int width, int height) override
    {
        if (!exists() || width <= 0 || height <= 0 || isBroken())
            return;
        // The host can destroy its window at any moment, and Xlib's default handler ends the
        // process on an X error, so requests on the window run under a trap.
        Velmo::X11ErrorTrap trap(*connection_);
        XResizeWindow(connection_->display(), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }

    // May be called repeatedly. The handler goes first so that no event reaches this object
    // afterwards, and a window already known to be lost is not destroyed again. The trap's scope
    // closes before the connection it refers to is released, and parent_ is cleared while its
    // connection pointer is still valid.
    void destroy() noexcept override
    {
        if (!connection_)
            return;
        if (window_ != None) {
            connection_->removeHandler(window_);
            if (!isBroken()) {
                Velmo::X11ErrorTrap trap(*connection_);
                XDestroyWindow(connection_->display(), window_);
            }
        }
        window_ = None;
        parent_ = {};
        connection_.reset();
    }

    void pump() override
    {
        if (!connection_ || connection_->isLost())
            return;
        Velmo::X11ErrorTrap trap(*connection_);
        connection_->dispatchPending();
    }

    NativeWindowId handle() const noexcept override { return window_; }
    // Points at a member, so the address holds as long as this object does, but destroy empties
    // what it points to.
    void* systemWindow() noexcept override { return window_ != None ? &parent_ : nullptr; }
    // False before create and after destroy, since there is no connection to be broken.
    bool isBroken() const noexcept override
    {
        return connection_ && (connection_->isLost() || connection_->windowLost());
    }

private:
    // Needs an open connection. On failure it may leave window_ set; create then calls destroy to
    // clean up.
    bool createChild(Window parent, int width, int height)
    {
        Display* display = connection_->display();
        Velmo::X11ErrorTrap trap(*connection_);
        connection_->watchWindow(parent);
        XWindowAttributes parentAttributes{};
        if (!XGetWindowAttributes(display, parent, &parentAttributes))
            return false;
        // The child uses the screen's default visual, which may differ from the parent's. With a
        // 32-bit parent and a 24-bit default, an inherited border or colormap would fail with
        // BadMatch, so both are given explicitly. StructureNotifyMask brings the DestroyNotify
        // that handleEvent waits for.
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;
        attributes.border_pixel = 0;
        attributes.colormap = DefaultColormap(display, connection_->screen());
        attributes.event_mask = StructureNotifyMask;
        window_ = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                DefaultDepth(display, connection_->screen()), InputOutput,
                                DefaultVisual(display, connection_->screen()),
                                CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
        XStoreName(display, window_, "ORVEK_VST2");
        XMapWindow(display, window_);
        // XCreateWindow returns an id before the server has seen the request, so errors can only
        // be judged after this round trip.
        connection_->sync();
        if (connection_->lastErrorCode() != 0 || connection_->windowLost())
            return false;
        connection_->watchWindow(window_);
        connection_->addHandler(window_, this);
        parent_ = {connection_.get(), window_};
        return true;
    }

    void handleEvent(XEvent& event) override
    {
        // Once marked, setSize does nothing and destroy skips XDestroyWindow.
        if (event.type == DestroyNotify && event.xdestroywindow.window == window_)
            connection_->markWindowLost();
    }

    // Owns the connection that window_ lives on; parent_ only borrows it.
    std::unique_ptr<Velmo::X11Connection> connection_;
    Window window_ = None;
    Velmo::X11ParentWindow parent_;
};

} // namespace

std::unique_ptr<EditorWindow> createEditorWindow()
{
    return std::make_unique<X11EditorWindow>();
}

} // namespace Vst2Host
