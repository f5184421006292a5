#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmo {

// Receives the events of the windows it registered with a connection.
class IX11EventHandler {
public:
    virtual ~IX11EventHandler() = default;
    virtual void handleEvent(XEvent& event) = 0;
    // Once a batch of events has been handled (to paint what they exposed).
    virtual void afterEvents() {}
};

// One open editor's own connection to the X server: the host's connection and thread
// settings are never touched (no XInitThreads needed). Every call on the thread that
// opened it. A connection the server drops is marked lost instead of ending the process
// (while editor connections are open, Xlib's process-wide I/O error handler is ours, and it
// hands the host's displays to the host's handler); every operation on a lost connection
// does nothing.
class X11Connection {
public:
    // Null when the display (DISPLAY when name is null) cannot be opened.
    static std::unique_ptr<X11Connection> open(const char* name = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const noexcept { return display_; }
    int screen() const noexcept { return screen_; }
    bool isLost() const noexcept { return lost_; }
    // Set when a window of ours, or the parent it lives in, is gone.
    bool windowLost() const noexcept { return windowLost_; }
    void markWindowLost() noexcept { windowLost_ = true; }
    // An error naming a watched window (ours, or the host's parent) marks the window lost;
    // errors about other windows (a drag source that went away) do not.
    void watchWindow(Window window);
    void unwatchWindow(Window window) noexcept;

    Atom atom(const char* name);

    // Events of window go to handler until removed; a window has one handler.
    void addHandler(Window window, IX11EventHandler* handler);
    void removeHandler(Window window) noexcept;
    // Handles every queued event; stops when the connection is lost.
    void dispatchPending();
    // Hands one event to its window's handler.
    void dispatch(XEvent& event);

    // Whether requests are still unanswered (so a sync would wait for the server).
    bool hasUnsyncedRequests() const noexcept;
    // Waits for the server to handle every request; errors go to the current trap.
    void sync();

    // Server time of the last event that carried one (CurrentTime before any).
    Time lastEventTime() const noexcept { return lastEventTime_; }

    // Called by the error trap for errors on this connection.
    void noteError(const XErrorEvent& error) noexcept;
    int lastErrorCode() const noexcept { return lastErrorCode_; }
    void clearLastError() noexcept { lastErrorCode_ = 0; }

private:
    explicit X11Connection(Display* display) noexcept;
    static void onConnectionLost(Display* display, void* self);
    void noteTime(const XEvent& event) noexcept;

    struct HandlerEntry {
        Window window;
        IX11EventHandler* handler;
    };
    struct AtomEntry {
        std::string name;
        Atom atom;
    };

    Display* display_;
    int screen_;
    bool lost_ = false;
    bool windowLost_ = false;
    int lastErrorCode_ = 0;
    Time lastEventTime_ = CurrentTime;
    std::vector<HandlerEntry> handlers_;
    std::vector<AtomEntry> atoms_;
    std::vector<Window> watched_;
};

} // namespace Velmo
