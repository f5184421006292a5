#pragma once

#include <X11/Xlib.h>

namespace Velmo {

class X11Connection;

// What the X11 layer hands a toolkit editor's open as its system window: a window id
// means nothing without the connection it belongs to, and every editor has its own.
struct X11ParentWindow {
    X11Connection* connection = nullptr;
    Window window = None;
};

// Makes the frames built from now on X11 child windows (their system window is an
// X11ParentWindow); until then frames are headless.
void installX11FrameFactory() noexcept;

} // namespace Velmo
