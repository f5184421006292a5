#pragma once

#include "velmo/drawing/Geometry.h"
#include "velmo/input/DragContainer.h"
#include "velmo/views/BaseObject.h"

#include <X11/Xlib.h>

#include <functional>

namespace Velmo {

class X11Connection;

// The frame's receiving side of the XDND protocol (version 5): file lists
// (text/uri-list) and UTF-8 text. While a drag is over the window the views see a
// container of the offered kind; the data itself is fetched on the drop and handed over
// in a new container. One drag at a time, per window.
class XdndReceiver {
public:
    // What the frame is told, with points in window coordinates.
    struct Listener {
        std::function<void(CDragContainer*, const CPoint&)> enter;
        std::function<void(CDragContainer*, const CPoint&)> move;
        std::function<void(CDragContainer*, const CPoint&)> leave;
        std::function<bool(CDragContainer*, const CPoint&)> drop;
    };

    XdndReceiver(X11Connection& connection, Window window, Listener listener);
    ~XdndReceiver();
    XdndReceiver(const XdndReceiver&) = delete;
    XdndReceiver& operator=(const XdndReceiver&) = delete;

    // True when the event was part of a drag.
    bool handleEvent(const XEvent& event);

private:
    enum class Offer { Nothing, Files, Text };

    void onEnter(const XClientMessageEvent& message);
    void onPosition(const XClientMessageEvent& message);
    void onLeave(const XClientMessageEvent& message);
    void onDrop(const XClientMessageEvent& message);
    void onSelection(const XSelectionEvent& selection);
    void chooseOffer(const Atom* types, int count);
    void readTypeList(Window source);
    void sendStatus(bool accept);
    void sendFinished(bool accepted);
    CPoint windowPoint(long packedRootPoint) const;
    void endDrag() noexcept;

    X11Connection& connection_;
    Window window_;
    Listener listener_;
    Window source_ = None;
    int version_ = 0;
    Offer offer_ = Offer::Nothing;
    Atom offerType_ = None;
    CPoint point_{-1.0, -1.0};
    bool enteredOnce_ = false;
    Retained<CDragContainer> current_;
    bool waitingForData_ = false;
};

} // namespace Velmo
