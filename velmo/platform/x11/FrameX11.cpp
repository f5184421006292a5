/*
 * Connects a toolkit frame to a child X window: server events become calls on the frame, and the
 * frame's back buffer is copied to the window. createWindow makes the window and its helpers; if
 * that fails, window_ stays None and calls such as setSize answer false. Damage from Expose events
 * and invalidRect gathers in paint_, in window pixels, until drawFrame lets the frame draw and
 * flushPaint shows the listed parts. handleEvent offers events to drag-and-drop and the clipboard
 * first, then to the input handlers. Keys the frame does not take go to the host's top-level
 * window.
 */
#include "velmo/platform/x11/FrameX11.h"

#include "velmo/controls/menus/OptionMenuGeneric.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/input/Buttons.h"
#include "velmo/platform/x11/X11Clipboard.h"
#include "velmo/platform/x11/X11ErrorTrap.h"
#include "velmo/platform/x11/X11ImagePresenter.h"
#include "velmo/platform/x11/X11MenuPresenter.h"
#include "velmo/platform/x11/X11TextEdit.h"
#include "velmo/platform/x11/XdndReceiver.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cmath>

namespace Velmo {

namespace {

// Apart from unmaskable events such as ClientMessage, the server delivers only what is selected
// here, so a new case in handleEvent needs its bit too. StructureNotifyMask is what brings
// DestroyNotify.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
                            | LeaveWindowMask | EnterWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask
                            | StructureNotifyMask;
// The X protocol does not fix which modifier carries Num Lock; Mod2 is the usual place.
constexpr uint32_t kNumLockState = Mod2Mask;
// Wheel turns are reported with these bits only, so a mouse button held meanwhile does not show in
// them.
constexpr int32_t kModifierButtons = kShift | kControl | kAlt;

// Cursor types of velmo/input/Buttons.h as X font cursors.
unsigned fontCursorShape(int32_t type) noexcept
{
    switch (type) {
    case kCursorWait: return XC_watch;
    case kCursorHSize: return XC_sb_h_double_arrow;
    case kCursorVSize: return XC_sb_v_double_arrow;
    case kCursorSizeAll: return XC_fleur;
    case kCursorNESWSize: return XC_bottom_left_corner;
    case kCursorNWSESize: return XC_bottom_right_corner;
    case kCursorNotAllowed: return XC_X_cursor;
    case kCursorHand: return XC_hand2;
    default: return XC_left_ptr;
    }
}

// Keeps the index below kCursorTypeCount; types outside the range share slot 0.
int cursorSlot(int32_t type) noexcept
{
    return type >= 0 && type < kCursorTypeCount ? type : 0;
}

// Without a frame or an editor the factor is 1, and rectangles count as window pixels.
double zoomOf(CFrame* frame)
{
    CVelmorraEditor* editor = frame ? frame->getEditor() : nullptr;
    return editor ? editor->zoomFactor() : 1.0;
}

} // namespace

CFrameX11::CFrameX11(CFrame* frame, const CRect& size, const X11ParentWindow& parent)
    : frame_(frame), connection_(*parent.connection), parent_(parent.window)
{
    CRect windowRect = size;
    CVelmorraEditor* editor = frame ? frame->getEditor() : nullptr;
    VelmoRect* editorRect = nullptr;
    // A rectangle from the editor wins over the size passed in, but only when both sides are
    // positive.
    if (editor && editor->getRect(&editorRect) && editorRect && editorRect->right > editorRect->left
        && editorRect->bottom > editorRect->top)
        windowRect = CRect(editorRect->left, editorRect->top, editorRect->right, editorRect->bottom);
    // The trap comes before the first request, since Xlib's default handler ends the process on an
    // error such as a parent that is already gone.
    X11ErrorTrap trap(connection_);
    createWindow(windowRect);
}

void CFrameX11::createWindow(const CRect& size)
{
    if (connection_.isLost() || parent_ == None)
        return;
    Display* display = connection_.display();
    // X refuses a window with a zero side, so 0.6 by 20 becomes 1 by 20.
    width_ = std::max(1, static_cast<int>(size.width()));
    height_ = std::max(1, static_cast<int>(size.height()));
    visual_ = DefaultVisual(display, connection_.screen());
    depth_ = DefaultDepth(display, connection_.screen());
    XSetWindowAttributes attributes{};
    // No background: the server never clears what the back buffer is about to cover.
    attributes.background_pixmap = None;
    // Border pixel and colormap are set explicitly because the inherited ones raise BadMatch when
    // the parent has another depth or visual.
    attributes.border_pixel = 0;
    attributes.colormap = DefaultColormap(display, connection_.screen());
    attributes.event_mask = kEventMask;
    connection_.watchWindow(parent_);
    connection_.clearLastError();
    window_ = XCreateWindow(display, parent_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            depth_, InputOutput, visual_,
                            CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    // XCreateWindow returns an id at once, and a refusal is known only after a round trip. The
    // error code was cleared beforehand so that an older error is not taken for this one.
    connection_.sync();
    if (connection_.lastErrorCode() != 0 || connection_.windowLost()) {
        window_ = None;
        return;
    }
    connection_.watchWindow(window_);
    connection_.addHandler(window_, this);
    // The helpers from here on work with window_ or its connection, so they are made only once the
    // window is known to exist.
    presenter_ = std::make_unique<X11ImagePresenter>(connection_, window_, visual_, depth_, width_, height_);
    XdndReceiver::Listener listener;
    listener.enter = [this](CDragContainer* drag, const CPoint& where) {
        if (frame_)
            frame_->onDragEnter(drag, framePoint(static_cast<int>(where.x), static_cast<int>(where.y)));
    };
    listener.move = [this](CDragContainer* drag, const CPoint& where) {
        if (frame_)
            frame_->onDragMove(drag, framePoint(static_cast<int>(where.x), static_cast<int>(where.y)));
    };
    listener.leave = [this](CDragContainer* drag, const CPoint& where) {
        if (frame_)
            frame_->onDragLeave(drag, framePoint(static_cast<int>(where.x), static_cast<int>(where.y)));
    };
    listener.drop = [this](CDragContainer* drag, const CPoint& where) {
        return frame_ && frame_->onDrop(drag, framePoint(static_cast<int>(where.x), static_cast<int>(where.y)));
    };
    dnd_ = std::make_unique<XdndReceiver>(connection_, window_, std::move(listener));
    clipboard_ = std::make_unique<X11Clipboard>(connection_, window_);
    openInputContext();
    menus_ = std::make_unique<X11MenuPresenter>(connection_);
    // Mapped last, so that the handler and the presenter are in place for the first Expose.
    XMapWindow(display, window_);
}

CFrameX11::~CFrameX11()
{
    // The edit holds a callback that captures this frame, so it is told first, before one of the
    // returns below can skip it.
    if (openEdit_)
        openEdit_->forgetFrame();
    if (window_ == None)
        return;
    // Done even on a lost connection, so that no event is routed to a frame that is gone; the X
    // requests further down need a live one.
    connection_.removeHandler(window_);
    connection_.unwatchWindow(window_);
    connection_.unwatchWindow(parent_);
    if (connection_.isLost())
        return;
    X11ErrorTrap trap(connection_);
    // These use the window or the connection, so they go while both still exist. For the same
    // reason the input context goes before the input method it belongs to.
    menus_.reset();
    dnd_.reset();
    clipboard_.reset();
    if (inputContext_)
        XDestroyIC(inputContext_);
    if (inputMethod_)
        XCloseIM(inputMethod_);
    presenter_.reset();
    Display* display = connection_.display();
    for (Cursor cursor : cursors_) {
        if (cursor != None)
            XFreeCursor(display, cursor);
    }
    // If the host has already destroyed the window, a second destroy would only raise BadWindow.
    if (!connection_.windowLost())
        XDestroyWindow(display, window_);
}

bool CFrameX11::usesSharedMemory() const noexcept
{
    return presenter_ && presenter_->usesSharedMemory();
}

// The frame's own mapping does the conversion, so input positions follow it; with no frame the
// point comes back unchanged.
CPoint CFrameX11::framePoint(int x, int y) const
{
    CPoint in(x, y);
    CPoint out;
    if (frame_)
        frame_->pointFromWindow(out, in);
    else
        out = in;
    return out;
}

bool CFrameX11::getScreenPosition(CPoint& out)
{
    out = CPoint();
    if (window_ == None || connection_.isLost())
        return false;
    X11ErrorTrap trap(connection_);
    Display* display = connection_.display();
    int x = 0;
    int y = 0;
    Window child = None;
    // Translating the window's own origin into the root window gives the screen position however
    // deeply the host nests its windows.
    XTranslateCoordinates(display, window_, RootWindow(display, connection_.screen()), 0, 0, &x, &y, &child);
    out = CPoint(x, y);
    return true;
}

bool CFrameX11::setSize(const CRect& rect)
{
    if (window_ == None || connection_.isLost())
        return false;
    // The new size is stored before invalidRect because addPaint clips to width_ and height_; with
    // the old values a newly gained area would be cut off.
    width_ = std::max(1, static_cast<int>(rect.width()));
    height_ = std::max(1, static_cast<int>(rect.height()));
    X11ErrorTrap trap(connection_);
    XResizeWindow(connection_.display(), window_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    invalidRect(rect);
    return true;
}

bool CFrameX11::getSize(CRect& out)
{
    out = CRect(0.0, 0.0, width_, height_);
    return true;
}

// x and y come back relative to window_, and mask holds buttons and modifiers together, in the
// same layout as an event's state.
bool CFrameX11::queryPointer(int& x, int& y, unsigned& mask)
{
    if (window_ == None || connection_.isLost())
        return false;
    X11ErrorTrap trap(connection_);
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    XQueryPointer(connection_.display(), window_, &root, &child, &rootX, &rootY, &x, &y, &mask);
    return true;
}

bool CFrameX11::getCurrentMousePosition(CPoint& out)
{
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!queryPointer(x, y, mask))
        return false;
    out = framePoint(x, y);
    return true;
}

bool CFrameX11::getCurrentMouseButtons(int32_t& buttons)
{
    buttons = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!queryPointer(x, y, mask))
        return false;
    buttons = buttonWordFromState(mask);
    return true;
}

bool CFrameX11::setMouseCursor(int32_t type)
{
    if (window_ == None || connection_.isLost())
        return true;
    X11ErrorTrap trap(connection_);
    // The reference writes a cursor made on first use back into its slot, where later calls find
    // it and the destructor frees it.
    Cursor& cursor = cursors_[static_cast<std::size_t>(cursorSlot(type))];
    if (cursor == None)
        cursor = XCreateFontCursor(connection_.display(), fontCursorShape(type));
    XDefineCursor(connection_.display(), window_, cursor);
    return true;
}

bool CFrameX11::invalidRect(const CRect& rect)
{
    const double zoom = zoomOf(frame_);
    // Near edges round down and far edges up, so that partly covered pixels are included: at zoom
    // 1.5, a span from 1 to 3 becomes 1 to 5, a width of 4.
    const int left = static_cast<int>(rect.left * zoom);
    const int top = static_cast<int>(rect.top * zoom);
    const int right = static_cast<int>(std::ceil(rect.right * zoom));
    const int bottom = static_cast<int>(std::ceil(rect.bottom * zoom));
    addPaint(left, top, right - left, bottom - top);
    return true;
}

void CFrameX11::addPaint(int x, int y, int width, int height)
{
    // Clipping comes before the narrowing to the 16-bit fields of XRectangle, which hold no
    // negative width. An x of -5 with width 20 becomes 0 with width 15, and a part wholly outside
    // is dropped.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    if (right <= left || bottom <= top)
        return;
    const XRectangle added{static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                           static_cast<unsigned short>(bottom - top)};
    for (XRectangle& listed : paint_) {
        const int lr = listed.x + listed.width;
        const int lb = listed.y + listed.height;
        // A part that is already covered adds nothing, and one that covers a listed part takes its
        // place. Parts that merely overlap both stay; their common area is copied twice, with the
        // same result.
        if (listed.x <= left && listed.y <= top && lr >= right && lb >= bottom)
            return;
        if (left <= listed.x && top <= listed.y && right >= lr && bottom >= lb) {
            listed = added;
            return;
        }
    }
    // Many small parts cost more requests than one covering rectangle.
    constexpr std::size_t kMaxParts = 16;
    // With 16 parts listed, a seventeenth that neither lies within one nor covers one folds the
    // list into the whole window, and later parts are then found covered.
    if (paint_.size() >= kMaxParts) {
        paint_.assign(1, XRectangle{0, 0, static_cast<unsigned short>(width_), static_cast<unsigned short>(height_)});
        return;
    }
    paint_.push_back(added);
}

void CFrameX11::flushPaint()
{
    // The list is kept here, so the damage is still known to a later call; with no usable buffer,
    // below, it is dropped.
    if (paint_.empty() || !frame_ || !presenter_ || connection_.isLost())
        return;
    CMemoryBitmap* buffer = frame_->getBackBuffer();
    if (!buffer || !buffer->bytes() || buffer->height() <= 0) {
        paint_.clear();
        return;
    }
    // The back buffer keeps its bottom row first.
    PixelView pixels;
    // A negative stride walks the rows upwards in memory: with 3 rows of 8 bytes, topRow starts at
    // byte 16 and the next rows at 8 and 0.
    pixels.stride = -buffer->stride();
    pixels.topRow = buffer->bytes() + static_cast<std::ptrdiff_t>(buffer->height() - 1) * buffer->stride();
    pixels.width = buffer->width();
    pixels.height = buffer->height();
    X11ErrorTrap trap(connection_);
    for (const XRectangle& part : paint_)
        presenter_->show(pixels, part.x, part.y, part.width, part.height);
    paint_.clear();
    // Xlib buffers requests, so without the flush the copies could wait unsent until some later
    // call.
    XFlush(connection_.display());
}

void CFrameX11::openInputContext()
{
    // Without an input method keys still type Latin-1 through XLookupString.
    inputMethod_ = XOpenIM(connection_.display(), nullptr, nullptr, nullptr);
    if (!inputMethod_)
        return;
    inputContext_ = XCreateIC(inputMethod_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                              window_, XNFocusWindow, window_, nullptr);
}

std::string CFrameX11::lookUpText(XKeyEvent& event)
{
    // Xutf8LookupString is defined for presses only.
    if (event.type != KeyPress)
        return {};
    char buffer[64];
    KeySym keySym = NoSymbol;
    if (inputContext_) {
        Status status = 0;
        const int length = Xutf8LookupString(inputContext_, &event, buffer, sizeof buffer, &keySym, &status);
        // Only these two statuses vouch for characters in the buffer. After XBufferOverflow the
        // length is the size needed, not what was stored.
        if ((status == XLookupChars || status == XLookupBoth) && length > 0)
            return std::string(buffer, static_cast<std::size_t>(std::min<int>(length, sizeof buffer)));
        return {};
    }
    const int length = XLookupString(&event, buffer, sizeof buffer, &keySym, nullptr);
    std::string utf8;
    for (int i = 0; i < std::min<int>(length, sizeof buffer); ++i) {
        const auto byte = static_cast<unsigned char>(buffer[i]);
        if (byte < 0x80) {
            utf8.push_back(static_cast<char>(byte));
        } else {
            // Latin-1 codes equal the Unicode ones, so two bytes are enough: 0xE9 becomes 0xC3
            // 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

IOSTextEdit* CFrameX11::createTextEdit(ITextEditCallback* callback)
{
    if (!callback)
        return nullptr;
    auto* edit = new X11TextEdit(callback, clipboard_.get(), [this](X11TextEdit* closing) {
        // An older edit may close after a newer one was made; the test keeps it from clearing the
        // newer one's entry.
        if (openEdit_ == closing)
            openEdit_ = nullptr;
    });
    openEdit_ = edit;
    return edit;
}

void CFrameX11::onFocusOut(const XFocusChangeEvent& event)
{
    // Cleared for grabs too, so unless a FocusIn comes first, the next press asks for the focus
    // again.
    focused_ = false;
    // Our own menus grab the keyboard; focus moving into a child is still ours.
    if (event.mode != NotifyNormal || event.detail == NotifyInferior)
        return;
    if (openEdit_)
        openEdit_->loseFocus();
}

IOSOptionMenu* CFrameX11::createOptionMenu()
{
    return menus_ ? new COptionMenuGeneric(menus_.get()) : nullptr;
}

void* CFrameX11::getPlatformWindow()
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window_));
}

void CFrameX11::drawFrame()
{
    if (!frame_)
        return;
    // A context asks the server where the window is: not worth it for an empty pass.
    if (!frame_->needsRedraw() && frame_->dirtyRectCount() == 0) {
        // Exposed parts can be waiting although the frame has nothing new to draw; the back buffer
        // still holds their picture.
        flushPaint();
        return;
    }
    const Retained<CDrawContext> context = makeRetained<CDrawContext>(frame_, nullptr, getPlatformWindow());
    frame_->draw(context.get());
    flushPaint();
}

void CFrameX11::handleEvent(XEvent& event)
{
    // Both helpers come before the menu test, so drag and selection traffic goes on while a menu
    // is open. Expose passes that test as well, because isInputEvent does not list it.
    if ((dnd_ && dnd_->handleEvent(event)) || (clipboard_ && clipboard_->handleEvent(event)))
        return;
    if (takesNoInput() && isInputEvent(event.type))
        return;
    switch (event.type) {
    case Expose: addPaint(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height); break;
    case ButtonPress: onButtonPress(event.xbutton); break;
    case ButtonRelease: onButtonRelease(event.xbutton); break;
    case MotionNotify: onMotion(event.xmotion); break;
    case LeaveNotify: onLeave(event.xcrossing); break;
    case KeyPress:
    case KeyRelease: onKey(event.xkey); break;
    case FocusIn: focused_ = true; break;
    case FocusOut: onFocusOut(event.xfocus); break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window_)
            connection_.markWindowLost();
        break;
    default: break;
    }
}

bool CFrameX11::takesNoInput() const noexcept
{
    // An open menu has the pointer and keys; what was queued before the grab goes nowhere.
    return menus_ && menus_->isOpen();
}

bool CFrameX11::isInputEvent(int type) noexcept
{
    return type == ButtonPress || type == ButtonRelease || type == MotionNotify || type == KeyPress ||
           type == KeyRelease;
}

void CFrameX11::onButtonPress(const XButtonEvent& event)
{
    if (!frame_)
        return;
    const CPoint where = framePoint(event.x, event.y);
    const float wheel = wheelDistanceFromButton(event.button);
    // X reports a wheel step as a button press. It returns here, so it takes no focus, counts as
    // no click and starts no capture.
    if (wheel != 0.0f) {
        frame_->mouseWheelOnAxis(where, 1, wheel, buttonWordFromState(event.state) & kModifierButtons);
        return;
    }
    const int32_t button = buttonWordFromButton(event.button);
    if (button == 0)
        return;
    if (!focused_) {
        X11ErrorTrap trap(connection_);
        // The event's time lets the server ignore this request if the focus has changed since the
        // click.
        XSetInputFocus(connection_.display(), window_, RevertToParent, event.time);
    }
    // The state of a press describes the moment before it: with left held and right pressed it
    // names only left, so the new button is added.
    int32_t buttons = buttonWordFromState(event.state) | button;
    if (clicks_.press(event.button, event.x, event.y, static_cast<uint32_t>(event.time)))
        buttons |= kDoubleClick;
    // The server grabs the pointer for us from a press to the last release.
    if (frame_->mouseDown(where, buttons) == kMouseHandled)
        captured_ = true;
}

void CFrameX11::onButtonRelease(const XButtonEvent& event)
{
    // The release half of a wheel step is dropped, as its press never reached mouseDown.
    if (!frame_ || wheelDistanceFromButton(event.button) != 0.0f)
        return;
    const int32_t button = buttonWordFromButton(event.button);
    if (button == 0)
        return;
    // The state still holds the released button; the word tells what stays down.
    const int32_t buttons = buttonWordFromState(event.state) & ~button;
    frame_->mouseUp(framePoint(event.x, event.y), buttons);
    captured_ = false;
}

void CFrameX11::onMotion(XMotionEvent event)
{
    if (!frame_)
        return;
    // Only the newest position of a burst matters.
    XEvent newer;
    // The event was taken by value, so it can be overwritten. With three motions waiting, the
    // frame gets one mouseMoved, with the last position and state.
    while (XCheckTypedWindowEvent(connection_.display(), window_, MotionNotify, &newer))
        event = newer.xmotion;
    frame_->mouseMoved(framePoint(event.x, event.y), buttonWordFromState(event.state));
}

void CFrameX11::onLeave(const XCrossingEvent& event)
{
    // During a capture a drag goes on outside the window, so the frame must not hear that the
    // pointer left. NotifyGrab marks a leave caused by a grab, not by movement.
    if (!frame_ || captured_ || event.mode == NotifyGrab)
        return;
    frame_->mouseExited(framePoint(event.x, event.y), buttonWordFromState(event.state));
}

void CFrameX11::onKey(XKeyEvent& event)
{
    if (!frame_)
        return;
    // Compose sequences and input methods take some presses for themselves.
    if (XFilterEvent(reinterpret_cast<XEvent*>(&event), None))
        return;
    // Level 0 is the key without Shift and level 1 the key with it. Keypad keys carry a digit on
    // one and a navigation key on the other, which is why the Num Lock state goes along.
    const auto level0 = static_cast<uint32_t>(XLookupKeysym(&event, 0));
    const auto level1 = static_cast<uint32_t>(XLookupKeysym(&event, 1));
    const uint32_t keySym = chooseKeySym(level0, level1, (event.state & kNumLockState) != 0);
    KeyRecord record = keyRecordFromKeySym(keySym, event.state);
    const bool down = event.type == KeyPress;
    // A key that types reaches the views with its character (only an open text field
    // takes those); every other key outside the table goes straight to the host.
    const std::u32string typed = typedCharacters(lookUpText(event), level0, event.state);
    bool taken = false;
    if (!typed.empty() && down) {
        for (const char32_t c : typed) {
            record.character = static_cast<int32_t>(c);
            // One press can commit several characters, and each goes out as its own keyDown. The
            // call stands left of the || so that a character is delivered even when an earlier one
            // was taken.
            taken = frame_->keyDown(record) > 0 || taken;
            if (!frame_)
                return;
        }
    } else if (record.virtualKey != kKeyNone) {
        taken = (down ? frame_->keyDown(record) : frame_->keyUp(record)) > 0;
    } else if (!down && openEdit_) {
        // The release of a typed key belongs to the field that took its press.
        taken = frame_->keyUp(record) > 0;
    }
    if (taken)
        return;
    // Set only around this call, so passKeyToHost sends nothing when reached any other way, and
    // the pointer does not outlast the event.
    currentKey_ = &event;
    passKeyToHost(record, down);
    currentKey_ = nullptr;
}

void CFrameX11::passKeyToHost(const KeyRecord& /*key*/, bool /*keyDown*/)
{
    // Only a real key is passed on, and only once: a key the host sent us is never
    // sent back, so a host that forwards keys to its children cannot make a loop.
    if (!currentKey_ || currentKey_->send_event)
        return;
    sendToTopLevel(*currentKey_);
}

// Climbs from parent_ to the window whose own parent is the root. If parent_ lies in A and A in
// the root, the first round moves to A and the second returns it.
Window CFrameX11::topLevelWindow() const
{
    Display* display = connection_.display();
    Window current = parent_;
    for (int depth = 0; depth < 64 && current != None; ++depth) {
        Window root = None;
        Window up = None;
        Window* children = nullptr;
        unsigned count = 0;
        // A window that vanishes during the climb makes the query fail; None then tells
        // sendToTopLevel to drop the key.
        if (!XQueryTree(display, current, &root, &up, &children, &count))
            return None;
        // Only the parent is wanted, but Xlib allocates the child list as well, and it has to be
        // freed at each level.
        if (children)
            XFree(children);
        if (up == root || up == None)
            return current;
        current = up;
    }
    return current;
}

void CFrameX11::sendToTopLevel(const XKeyEvent& event)
{
    if (connection_.isLost())
        return;
    X11ErrorTrap trap(connection_);
    const Window target = topLevelWindow();
    if (target == None)
        return;
    XEvent forwarded{};
    forwarded.xkey = event;
    forwarded.xkey.window = target;
    forwarded.xkey.subwindow = None;
    // XSendEvent marks the event as sent, the flag passKeyToHost tests. With propagation off, it
    // reaches only clients that selected this mask on the target.
    XSendEvent(connection_.display(), target, False, event.type == KeyPress ? KeyPressMask : KeyReleaseMask,
               &forwarded);
}

} // namespace Velmo
