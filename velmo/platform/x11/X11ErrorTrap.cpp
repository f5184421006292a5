/*
 * Links the traps of a thread into a chain through outer_, where only the outermost installs and
 * restores the process-wide handler, and onError searches the chain for the connection an error
 * belongs to.
 */
#include "velmo/platform/x11/X11ErrorTrap.h"

#include "velmo/platform/x11/X11Connection.h"

namespace Velmo {

namespace {

// The innermost trap of this thread; the handler finds its connection through it.
thread_local X11ErrorTrap* innermostTrap = nullptr;

} // namespace

X11ErrorTrap::X11ErrorTrap(X11Connection& connection) : connection_(connection), outer_(innermostTrap)
{
    if (!outer_)
        previous_ = XSetErrorHandler(&X11ErrorTrap::onError);
    innermostTrap = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Must run before the handler is restored; with no unanswered requests the round trip is
    // saved.
    if (!outer_ && connection_.hasUnsyncedRequests())
        connection_.sync();
    innermostTrap = outer_;
    if (!outer_)
        XSetErrorHandler(previous_);
}

int X11ErrorTrap::onError(Display* display, XErrorEvent* error)
{
    for (X11ErrorTrap* trap = innermostTrap; trap; trap = trap->outer_) {
        if (trap->connection_.display() == display) {
            trap->connection_.noteError(*error);
            return 0;
        }
    }
    // Only the outermost trap holds the handler that was replaced.
    X11ErrorTrap* outermost = innermostTrap;
    while (outermost && outermost->outer_)
        outermost = outermost->outer_;
    if (outermost && outermost->previous_)
        return outermost->previous_(display, error);
    return 0;
}

} // namespace Velmo
