/*
 * Keeps the text last set and serves it to other programs on request, or fetches text from the
 * program that owns the selection. The owner_ flag picks the path: setText takes it from the
 * server's answer, handleEvent clears it on SelectionClear, and getText and answerRequest read it.
 * A paste asks for a conversion, waits for SelectionNotify and then reads the property the owner
 * filled. Serving starts in handleEvent, and answerRequest writes the property on the requestor's
 * window.
 */
#include "velmo/platform/x11/X11Clipboard.h"

#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ErrorTrap.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <memory>

namespace Velmo {

namespace {

constexpr const char* kPasteProperty = "VELMO_PASTE";

// Latin-1 for requestors that only take STRING; other characters become '?'.
std::string toLatin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            // Sequences led by C2 or C3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 =
            // 0xE9.
            out.push_back(static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            ++i;
        } else if ((byte & 0xC0) != 0x80) {
            // Only the lead byte of a longer sequence gives a '?'; continuation bytes match no
            // branch, so E2 82 AC becomes one '?'.
            out.push_back('?');
        }
    }
    return out;
}

} // namespace

X11Clipboard::X11Clipboard(X11Connection& connection, Window window) : connection_(connection), window_(window) {}

void X11Clipboard::setText(const std::string& text)
{
    text_ = text;
    if (connection_.isLost())
        return;
    X11ErrorTrap trap(connection_);
    XSetSelectionOwner(connection_.display(), connection_.atom("CLIPBOARD"), window_, connection_.lastEventTime());
    // The server ignores a claim older than the last change of owner without raising an error, so
    // the owner is read back.
    owner_ = XGetSelectionOwner(connection_.display(), connection_.atom("CLIPBOARD")) == window_;
}

std::string X11Clipboard::getText()
{
    // waitForNotify leaves a SelectionRequest in the queue, so asking ourselves would only run
    // into the timeout.
    if (owner_)
        return text_;
    if (connection_.isLost())
        return {};
    X11ErrorTrap trap(connection_);
    Display* display = connection_.display();
    const Atom clipboard = connection_.atom("CLIPBOARD");
    if (XGetSelectionOwner(display, clipboard) == None)
        return {};
    const Atom property = connection_.atom(kPasteProperty);
    // Deleted before the request, so that an old value is not taken for the new answer.
    XDeleteProperty(display, window_, property);
    XConvertSelection(display, clipboard, connection_.atom("UTF8_STRING"), property, window_,
                      connection_.lastEventTime());
    XEvent notify;
    if (!waitForNotify(notify) || notify.xselection.property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    // The length counts 32-bit units: 64 * 1024 / 4 = 16384 units are 65536 bytes. Longer data
    // leaves a count in remaining, and the server deletes the property only when nothing remains.
    if (XGetWindowProperty(display, window_, property, 0, kMaxPasteBytes / 4, True, AnyPropertyType, &type, &format,
                           &count, &remaining, &raw)
        != Success)
        return {};
    std::unique_ptr<unsigned char, int (*)(void*)> data(raw, XFree);
    // Incremental transfers and oversized text are refused, not cut: a cut could end
    // inside a character, and the field would take only part of what was copied.
    if (!data || format != 8 || remaining != 0 || type == connection_.atom("INCR"))
        return {};
    return std::string(reinterpret_cast<const char*>(data.get()), count);
}

bool X11Clipboard::waitForNotify(XEvent& notify)
{
    Display* display = connection_.display();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPasteTimeoutMs);
    while (!connection_.isLost()) {
        // When nothing matches, this call also flushes the output buffer, so the conversion
        // request is sent before poll sleeps. Checking the queue ahead of the deadline lets an
        // answer read after the last poll still count.
        if (XCheckTypedWindowEvent(display, window_, SelectionNotify, &notify))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd socket{ConnectionNumber(display), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left.count()));
        // Reads what arrived into the queue without taking anything out of it.
        XEventsQueued(display, QueuedAfterReading);
    }
    return false;
}

void X11Clipboard::answerRequest(const XSelectionRequestEvent& request)
{
    Display* display = connection_.display();
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // None means refusal; it stays when we are not the owner or the target is not one we offer.
    reply.xselection.property = None;
    // Old clients name no property: the target's name is used then.
    const Atom property = request.property != None ? request.property : request.target;
    const Atom utf8 = connection_.atom("UTF8_STRING");
    if (owner_ && request.target == connection_.atom("TARGETS")) {
        const Atom targets[] = {connection_.atom("TARGETS"), utf8, XA_STRING};
        // Xlib takes format 32 data as an array of longs, which is how Atom is stored, even where
        // a long has 64 bits.
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 3);
        reply.xselection.property = property;
    } else if (owner_ && (request.target == utf8 || request.target == XA_STRING)) {
        const std::string data = request.target == utf8 ? text_ : toLatin1(text_);
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        reply.xselection.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

bool X11Clipboard::handleEvent(const XEvent& event)
{
    if (event.type == SelectionClear && event.xselectionclear.window == window_
        && event.xselectionclear.selection == connection_.atom("CLIPBOARD")) {
        owner_ = false;
        return true;
    }
    if (event.type == SelectionRequest && event.xselectionrequest.owner == window_
        && event.xselectionrequest.selection == connection_.atom("CLIPBOARD")) {
        // The requestor's window belongs to another program and may already be gone; the trap
        // records that error instead of letting it end the process.
        X11ErrorTrap trap(connection_);
        answerRequest(event.xselectionrequest);
        return true;
    }
    return false;
}

} // namespace Velmo
