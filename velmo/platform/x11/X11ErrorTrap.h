#pragma once

#include <X11/Xlib.h>

namespace Velmo {

class X11Connection;

// While alive, X protocol errors on the connection are recorded there instead of going to
// Xlib's handler, which ends the process. The error handler is process-wide, so the trap
// installs ours only for its lifetime and hands errors of every other display (the host's)
// to the handler that was there before. Traps nest; the outermost one syncs pending
// requests at its end so their errors land here too. GUI thread only.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(X11Connection& connection);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

private:
    static int onError(Display* display, XErrorEvent* error);

    X11Connection& connection_;
    X11ErrorTrap* outer_;
    XErrorHandler previous_ = nullptr;
};

} // namespace Velmo
