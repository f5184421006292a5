#pragma once

// Before any X11 header: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include "tests/support/TestDisplay.h"
#include "velmo/platform/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <string>

namespace x11test {

// Another client's answer to a selection request: the bytes as the asked target, 8 bits
// each, and the notice to the requestor.
inline void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request, const std::string& data)
{
    XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XSync(display, False);
}

// A connection of the toolkit's own and a mapped top-level window on it, standing in for
// a host's editor window.
class X11TestWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Waits out a server reset after the previous test's last connection went, and
        // keeps the server up until the toolkit's own connection is there.
        Display* probe = zxtest::openTestDisplay();
        connection_ = probe ? Velmo::X11Connection::open() : nullptr;
        if (probe)
            XCloseDisplay(probe);
        if (!connection_)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        Display* d = display();
        const int screen = DefaultScreen(d);
        window_ = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 320, 240, 0, BlackPixel(d, screen),
                                      BlackPixel(d, screen));
        XMapRaised(d, window_);
        XSync(d, False);
    }
    void TearDown() override
    {
        if (connection_ && window_ != None)
            XDestroyWindow(display(), window_);
        connection_.reset();
    }

    Display* display() const noexcept { return connection_->display(); }
    Velmo::X11Connection& connection() const noexcept { return *connection_; }
    Window window() const noexcept { return window_; }

    // The window's pixel at (x, y) as 0xRRGGBB.
    unsigned long pixelAt(Window window, int x, int y) const
    {
        XImage* image = XGetImage(display(), window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    }

private:
    std::unique_ptr<Velmo::X11Connection> connection_;
    Window window_ = None;
};

} // namespace x11test
