/*
 * Breaks a connection's socket and sends requests about a destroyed window, then checks what
 * X11Connection records: isLost() for the connection itself, windowLost() for a window given to
 * watchWindow().
 */
#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/platform/x11/X11ErrorTrap.h"

#include <sys/socket.h>

namespace {

using namespace x11test;
using Velmo::X11Connection;
using Velmo::X11ErrorTrap;

TEST(X11Connection, ABrokenConnectionIsMarkedLostAndTheProcessGoesOn)
{
    Display* probe = zxtest::openTestDisplay();
    std::unique_ptr<X11Connection> connection = probe ? X11Connection::open() : nullptr;
    if (probe)
        XCloseDisplay(probe);
    if (!connection)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    // Xlib by default exits the process when its socket fails, so reaching the checks below
    // already shows that the toolkit handled the loss.
    shutdown(ConnectionNumber(connection->display()), SHUT_RDWR);
    {
        X11ErrorTrap trap(*connection);
        XNoOp(connection->display());
        connection->dispatchPending();
    }
    EXPECT_TRUE(connection->isLost());
    // Everything after the loss does nothing, closing included.
    connection->dispatchPending();
    connection->sync();
}

class ErrorTrap : public X11TestWindow {};

TEST_F(ErrorTrap, ErrorsAboutWatchedWindowsMarkTheWindowLostOthersDoNot)
{
    // An id that was just destroyed makes XMapWindow fail with BadWindow on demand.
    const Window gone = XCreateSimpleWindow(display(), window(), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display(), gone);
    {
        X11ErrorTrap trap(connection());
        XMapWindow(display(), gone);
    }
    // Read after the trap's scope: XMapWindow is only queued, and its error comes back with a
    // later round trip.
    EXPECT_EQ(connection().lastErrorCode(), BadWindow);
    EXPECT_FALSE(connection().windowLost());

    connection().watchWindow(gone);
    {
        X11ErrorTrap trap(connection());
        XMapWindow(display(), gone);
    }
    EXPECT_TRUE(connection().windowLost());
    EXPECT_FALSE(connection().isLost());
}

} // namespace
