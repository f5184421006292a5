/*
 * Follows a drag through the messages its source sends and reports it to the listener as enter,
 * move, leave or drop. XdndEnter settles which kind of data is offered, positions are answered
 * with a status, and a drop starts a selection conversion whose result comes in a later event.
 * Until then the members hold the drag's state, so the finishing message must go out before
 * endDrag clears the source window. Messages from a window other than the current source are
 * ignored after the enter.
 */
#include "velmo/platform/x11/XdndReceiver.h"

#include "velmo/input/DropData.h"
#include "velmo/platform/x11/X11Connection.h"
#include "velmo/platform/x11/X11ErrorTrap.h"

#include <X11/Xatom.h>

#include <string>

namespace Velmo {

namespace {

constexpr long kProtocolVersion = 5;
// Counted in 32-bit units, as the property call wants it, so at most 64 atoms are read; a type
// further down the list is not seen.
constexpr long kMaxTypes = 64;
constexpr const char* kDropProperty = "VELMO_DROP";

struct XFreeDeleter {
    void operator()(unsigned char* data) const noexcept
    {
        if (data)
            XFree(data);
    }
};

} // namespace

XdndReceiver::XdndReceiver(X11Connection& connection, Window window, Listener listener)
    : connection_(connection), window_(window), listener_(std::move(listener))
{
    // A long although the format is 32: Xlib takes 32-bit items as an array of longs, also where a
    // long has 64 bits.
    const long version = kProtocolVersion;
    XChangeProperty(connection_.display(), window_, connection_.atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
}

XdndReceiver::~XdndReceiver() = default;

bool XdndReceiver::handleEvent(const XEvent& event)
{
    if (event.type == SelectionNotify && event.xselection.requestor == window_) {
        onSelection(event.xselection);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const XClientMessageEvent& message = event.xclient;
    if (message.message_type == connection_.atom("XdndEnter"))
        onEnter(message);
    else if (message.message_type == connection_.atom("XdndPosition"))
        onPosition(message);
    else if (message.message_type == connection_.atom("XdndLeave"))
        onLeave(message);
    else if (message.message_type == connection_.atom("XdndDrop"))
        onDrop(message);
    else
        return false;
    return true;
}

// Files win over text wherever they stand in the list; among the text types the first one stays.
// For UTF8_STRING followed by text/uri-list, the loop first picks Text, then replaces it with
// Files and stops.
void XdndReceiver::chooseOffer(const Atom* types, int count)
{
    const Atom uriList = connection_.atom("text/uri-list");
    const Atom utf8 = connection_.atom("UTF8_STRING");
    const Atom plainUtf8 = connection_.atom("text/plain;charset=utf-8");
    offer_ = Offer::Nothing;
    offerType_ = None;
    for (int i = 0; i < count; ++i) {
        if (types[i] == uriList) {
            offer_ = Offer::Files;
            offerType_ = uriList;
            return;
        }
        if ((types[i] == utf8 || types[i] == plainUtf8) && offer_ == Offer::Nothing) {
            offer_ = Offer::Text;
            offerType_ = types[i];
        }
    }
}

void XdndReceiver::readTypeList(Window source)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    // The source is another client's window and may vanish at any moment, which makes the request
    // fail. The offer then stays Nothing, as onEnter has cleared it.
    X11ErrorTrap trap(connection_);
    if (XGetWindowProperty(connection_.display(), source, connection_.atom("XdndTypeList"), 0, kMaxTypes, False,
                           XA_ATOM, &type, &format, &count, &remaining, &raw)
        != Success)
        return;
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    // Format 32 data comes back as an array of longs, the size of an Atom, so it can be read in
    // place.
    if (type == XA_ATOM && format == 32 && data)
        chooseOffer(reinterpret_cast<const Atom*>(data.get()), static_cast<int>(count));
}

void XdndReceiver::onEnter(const XClientMessageEvent& message)
{
    // Clears what an unfinished drag left, so that its point, offer or pending data cannot leak
    // into this one.
    endDrag();
    source_ = static_cast<Window>(message.data.l[0]);
    // The top byte is the source's protocol version and bit 0 says that there are more than three
    // types. 0x05000001 gives version 5 and a list to be read from the source's property;
    // 0x05000000 gives version 5 with up to three types in the message itself.
    version_ = static_cast<int>((static_cast<unsigned long>(message.data.l[1]) >> 24) & 0xff);
    if (message.data.l[1] & 1) {
        readTypeList(source_);
    } else {
        const Atom types[3] = {static_cast<Atom>(message.data.l[2]), static_cast<Atom>(message.data.l[3]),
                               static_cast<Atom>(message.data.l[4])};
        chooseOffer(types, 3);
    }
    // The container is empty for now: it only shows the views the kind of data. An offer of
    // neither kind still gets a container, so that the drag can be followed and refused.
    if (offer_ == Offer::Files)
        current_ = Retained<CDragContainer>::adopt(CDragContainer::withFiles({}));
    else if (offer_ == Offer::Text)
        current_ = Retained<CDragContainer>::adopt(CDragContainer::withText({}));
    else
        current_ = Retained<CDragContainer>::adopt(CDragContainer::withUnknownData());
}

CPoint XdndReceiver::windowPoint(long packedRootPoint) const
{
    // The root position is packed as x in the upper and y in the lower 16 bits: 0x01F40064 is x
    // 500, y 100. The translation then makes it relative to the window.
    const int rootX = static_cast<int>((static_cast<unsigned long>(packedRootPoint) >> 16) & 0xffff);
    const int rootY = static_cast<int>(static_cast<unsigned long>(packedRootPoint) & 0xffff);
    int x = 0;
    int y = 0;
    Window child = None;
    X11ErrorTrap trap(connection_);
    XTranslateCoordinates(connection_.display(), RootWindow(connection_.display(), connection_.screen()), window_,
                          rootX, rootY, &x, &y, &child);
    return CPoint(x, y);
}

void XdndReceiver::onPosition(const XClientMessageEvent& message)
{
    if (!current_ || static_cast<Window>(message.data.l[0]) != source_)
        return;
    const CPoint point = windowPoint(message.data.l[2]);
    point_ = point;
    // XdndEnter carries no position, so the listener's enter waits for the first XdndPosition;
    // later ones are moves.
    if (!enteredOnce_) {
        enteredOnce_ = true;
        if (listener_.enter)
            listener_.enter(current_.get(), point);
    } else if (listener_.move) {
        listener_.move(current_.get(), point);
    }
    // The source waits for this answer after a position. It depends on the offered type alone, not
    // on what the views did with the move.
    sendStatus(offer_ != Offer::Nothing);
}

void XdndReceiver::onLeave(const XClientMessageEvent& message)
{
    if (!current_ || static_cast<Window>(message.data.l[0]) != source_)
        return;
    // A drag that never sent a position was never announced, so there is nothing to leave.
    if (enteredOnce_ && listener_.leave)
        listener_.leave(current_.get(), point_);
    endDrag();
}

void XdndReceiver::onDrop(const XClientMessageEvent& message)
{
    if (!current_ || static_cast<Window>(message.data.l[0]) != source_)
        return;
    // Nothing readable was offered, so no data is requested; the source is still told that the
    // drop is over.
    if (offer_ == Offer::Nothing) {
        sendFinished(false);
        if (enteredOnce_ && listener_.leave)
            listener_.leave(current_.get(), point_);
        endDrag();
        return;
    }
    // Drops carry a timestamp from version 1 on. It lets the selection owner match the request to
    // this drag.
    const Time time = version_ >= 1 ? static_cast<Time>(message.data.l[2]) : CurrentTime;
    XConvertSelection(connection_.display(), connection_.atom("XdndSelection"), offerType_,
                      connection_.atom(kDropProperty), window_, time);
    // The conversion only asks for the data. The drag's state is kept until the SelectionNotify
    // arrives in onSelection.
    waitingForData_ = true;
}

void XdndReceiver::onSelection(const XSelectionEvent& selection)
{
    // Skips answers that come after the drag was cleared, and those for other selections.
    if (!waitingForData_ || selection.selection != connection_.atom("XdndSelection"))
        return;
    waitingForData_ = false;
    std::string bytes;
    bool ok = false;
    // None means that the owner could not convert the data. A successful read also deletes the
    // property, once nothing of it remains.
    if (selection.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* raw = nullptr;
        // Longs of 32 bits: the limit is in units of four bytes.
        if (XGetWindowProperty(connection_.display(), window_, selection.property, 0, kMaxDropDataBytes / 4, True,
                               AnyPropertyType, &type, &format, &count, &remaining, &raw)
            == Success) {
            std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
            // Incremental transfers and oversized data are refused, not cut.
            ok = data && format == 8 && remaining == 0 && type != connection_.atom("INCR");
            if (ok)
                bytes.assign(reinterpret_cast<const char*>(data.get()), count);
        }
    }
    Retained<CDragContainer> dropped;
    if (ok && offer_ == Offer::Files)
        dropped = Retained<CDragContainer>::adopt(CDragContainer::withFiles(filesFromUriList(bytes)));
    else if (ok)
        dropped = Retained<CDragContainer>::adopt(CDragContainer::withText(textFromDrop(bytes)));
    // The listener gets the drop when the data arrived whole, and otherwise a leave, so that the
    // views do not go on showing a drag.
    bool accepted = false;
    if (dropped && listener_.drop)
        accepted = listener_.drop(dropped.get(), point_);
    else if (listener_.leave)
        listener_.leave(current_.get(), point_);
    sendFinished(accepted);
    endDrag();
}

void XdndReceiver::sendStatus(bool accept)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = connection_.display();
    event.xclient.window = source_;
    event.xclient.message_type = connection_.atom("XdndStatus");
    event.xclient.format = 32;
    // Slots 2 and 3 stay zero: an empty rectangle asks the source to go on sending positions as
    // the pointer moves.
    event.xclient.data.l[0] = static_cast<long>(window_);
    event.xclient.data.l[1] = accept ? 1 : 0;
    event.xclient.data.l[4] = accept ? static_cast<long>(connection_.atom("XdndActionCopy")) : 0;
    X11ErrorTrap trap(connection_);
    XSendEvent(connection_.display(), source_, False, NoEventMask, &event);
}

void XdndReceiver::sendFinished(bool accepted)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = connection_.display();
    event.xclient.window = source_;
    event.xclient.message_type = connection_.atom("XdndFinished");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(window_);
    event.xclient.data.l[1] = accepted ? 1 : 0;
    // The action names what was done, so a refused drop reports none.
    event.xclient.data.l[2] = accepted ? static_cast<long>(connection_.atom("XdndActionCopy")) : 0;
    X11ErrorTrap trap(connection_);
    XSendEvent(connection_.display(), source_, False, NoEventMask, &event);
}

void XdndReceiver::endDrag() noexcept
{
    current_.reset();
    source_ = None;
    offer_ = Offer::Nothing;
    offerType_ = None;
    // Outside the window, until a first position sets it.
    point_ = CPoint(-1.0, -1.0);
    enteredOnce_ = false;
    waitingForData_ = false;
}

} // namespace Velmo
