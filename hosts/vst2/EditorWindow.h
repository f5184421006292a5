#pragma once

#include <cstdint>
#include <memory>

namespace Vst2Host {

// A window-system window id; on Linux an X11 window. 0 means none.
using NativeWindowId = std::uintptr_t;

// The editor wrapper's own child window inside the host's window. The wrapper reaches the
// window system only through this, so it runs headless in tests.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // Creates a visible child of parent at (0, 0); false (and no window) when parent is 0
    // or the window system refuses. A window that exists is destroyed first.
    virtual bool create(NativeWindowId parent, int width, int height) = 0;
    virtual void setSize(int width, int height) = 0;
    // Safe to call when there is no window.
    virtual void destroy() noexcept = 0;
    // Handles the window system's pending events; called from the GUI thread's idle.
    virtual void pump() = 0;
    virtual NativeWindowId handle() const noexcept = 0;
    // What the toolkit editor's open receives as its system window; the window id itself
    // unless the window system needs more (X11: the id with its connection).
    virtual void* systemWindow() noexcept { return reinterpret_cast<void*>(handle()); }
    // True once the window system lost the window (the host destroyed its parent, or the
    // connection broke): the editor must close.
    virtual bool isBroken() const noexcept { return false; }

    bool exists() const noexcept { return handle() != 0; }
};

// The window of the platform the library is built for.
std::unique_ptr<EditorWindow> createEditorWindow();

} // namespace Vst2Host
