/*
 * Turns the levels of a popup menu session into X windows, and the events of those windows into
 * calls on the session. Handling an event only changes the session and sets dirty_; the windows
 * catch up once per batch, when afterEvents leads to settle, which goes through the drawn
 * presenter to showLevels or closeAll. Showing keeps a fixed order: windows first, then the grab,
 * which needs the first of them, then the redraw and the flush. An error trap spans the opening,
 * the settling and the closing, since requests on windows and grabs can fail.
 */
#include "velmo/platform/x11/X11MenuPresenter.h"

#include "velmo/controls/menus/PopupMenuSession.h"
#include "velmo/drawing/DrawContext.h"
#include "velmo/drawing/MemoryBitmap.h"
#include "velmo/input/KeyTranslation.h"
#include "velmo/platform/x11/X11ErrorTrap.h"
#include "velmo/platform/x11/X11ImagePresenter.h"

#include "canvas/VelmoCanvas.h"

#include <algorithm>
#include <utility>

namespace Velmo {

namespace {

constexpr long kMenuEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;

} // namespace

// One open level: its window, the pixels it shows and the canvas that draws them.
class X11MenuPresenter::LevelWindow : public IX11EventHandler {
public:
    LevelWindow(X11MenuPresenter& owner, const CRect& rect, int32_t menu) : owner_(owner), rect_(rect), menu_(menu)
    {
        X11Connection& connection = owner_.connection_;
        Display* display = connection.display();
        const int screen = connection.screen();
        // X refuses a window with a zero side, so an empty level rectangle still gets one pixel.
        width_ = std::max(1, static_cast<int>(rect.width()));
        height_ = std::max(1, static_cast<int>(rect.height()));
        XSetWindowAttributes attributes{};
        // The window manager leaves an override-redirect window alone: no frame, no placement, and
        // mapping takes effect at once.
        attributes.override_redirect = True;
        // Without a background the server paints nothing before the first drawing, so the window
        // does not flash.
        attributes.background_pixmap = None;
        attributes.border_pixel = 0;
        attributes.colormap = DefaultColormap(display, screen);
        attributes.event_mask = kMenuEvents;
        window_ = XCreateWindow(display, RootWindow(display, screen), static_cast<int>(rect.left),
                                static_cast<int>(rect.top), static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 0, DefaultDepth(display, screen), InputOutput,
                                DefaultVisual(display, screen),
                                CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask,
                                &attributes);
        // Registered before the window is mapped, so that the Expose which mapping brings finds
        // its handler.
        connection.addHandler(window_, this);
        pixels_.create(width_, height_);
        canvas_ = std::make_unique<VelmoCanvas>();
        // The canvas draws straight into the bitmap's memory at four bytes a pixel: a level 200
        // wide has rows of 800 bytes. The bitmap has to outlive the canvas, which the order of the
        // members below ensures.
        canvas_->attach(pixels_.bytes(), static_cast<unsigned>(width_), static_cast<unsigned>(height_), width_ * 4);
        presenter_ = std::make_unique<X11ImagePresenter>(connection, window_, DefaultVisual(display, screen),
                                                         DefaultDepth(display, screen), width_, height_);
        XMapRaised(display, window_);
    }

    ~LevelWindow() override
    {
        X11Connection& connection = owner_.connection_;
        // The handler goes first, so that no event is sent to an object being destroyed; the image
        // presenter goes before the window it draws into. On a lost connection the window is not
        // destroyed by request.
        connection.removeHandler(window_);
        presenter_.reset();
        if (!connection.isLost())
            XDestroyWindow(connection.display(), window_);
    }

    Window window() const noexcept { return window_; }
    // Whether the window shows that level where it is.
    bool shows(const CPopupMenuSession::Level& level) const noexcept
    {
        // Both must match: the same menu at another place needs a new window, as windows are not
        // moved.
        return level.menu == menu_ && level.rect == rect_;
    }

    // Draws the level into memory with its origin at the window's corner, then shows the finished
    // picture in one step.
    void draw(const CPopupMenuSession& session, int32_t level)
    {
        CDrawSurface surface;
        surface.canvas = canvas_.get();
        surface.pixels = &pixels_;
        surface.size = CRect(0, 0, width_, height_);
        const Retained<CDrawContext> context = makeRetained<CDrawContext>(surface, nullptr);
        drawPopupMenuLevel(context.get(), session, level, CPoint(0, 0));
        presenter_->show({pixels_.bytes(), width_ * 4, width_, height_}, 0, 0, width_, height_);
    }

    void handleEvent(XEvent& event) override { owner_.handleMenuEvent(event); }
    // Last: settling may close this window.
    void afterEvents() override { owner_.settle(); }

private:
    X11MenuPresenter& owner_;
    CRect rect_;
    int32_t menu_ = 0;
    Window window_ = None;
    int width_ = 1;
    int height_ = 1;
    CMemoryBitmap pixels_;
    std::unique_ptr<VelmoCanvas> canvas_;
    std::unique_ptr<X11ImagePresenter> presenter_;
};

X11MenuPresenter::X11MenuPresenter(X11Connection& connection) : connection_(connection) {}

X11MenuPresenter::~X11MenuPresenter()
{
    dismiss();
}

CRect X11MenuPresenter::screenBounds()
{
    Display* display = connection_.display();
    return CRect(0, 0, DisplayWidth(display, connection_.screen()), DisplayHeight(display, connection_.screen()));
}

std::vector<Window> X11MenuPresenter::levelWindows() const
{
    std::vector<Window> windows;
    for (const auto& level : levels_)
        windows.push_back(level->window());
    return windows;
}

void X11MenuPresenter::present(const MenuModel& model, const CPoint& position, MenuAnswer done)
{
    // One menu at a time: a menu that asks for another while open gets no choice.
    if (drawn_.session() || connection_.isLost()) {
        // The refused caller is still answered, so that it does not wait for a choice.
        if (done)
            done(-1);
        return;
    }
    X11ErrorTrap trap(connection_);
    drawn_.present(model, position, std::move(done));
}

void X11MenuPresenter::dismiss()
{
    drawn_.dismiss();
}

void X11MenuPresenter::settle()
{
    CPopupMenuSession* session = drawn_.session();
    if (!session)
        return;
    // The session is only told to finish here; the update below then closes the windows and
    // answers, the same way as for a choice.
    if (connection_.isLost() || connection_.windowLost())
        session->dismiss();
    X11ErrorTrap trap(connection_);
    drawn_.update();
}

void X11MenuPresenter::showLevels(const CPopupMenuSession& session)
{
    followLevels(session);
    // A grab refused at the opening (another client held it) is tried again.
    if (!grabbed_)
        grabInput();
    if (dirty_)
        redrawLevels(session);
    XFlush(connection_.display());
}

void X11MenuPresenter::closeAll()
{
    X11ErrorTrap trap(connection_);
    // The grab belongs to the first level's window, so it is released before the windows are
    // destroyed. The flush sends both requests now rather than with some later traffic.
    ungrabInput();
    levels_.clear();
    if (!connection_.isLost())
        XFlush(connection_.display());
}

// Compares windows and levels from the front and keeps the common start. With windows for A, B and
// C and a session now at A and D, keep ends at 1: B and C are destroyed and D gets a new window.
void X11MenuPresenter::followLevels(const CPopupMenuSession& session)
{
    const auto& levels = session.levels();
    // The windows that still show their level stay (the first always does: it holds the
    // grab); the others go and the new levels get windows of their own.
    std::size_t keep = 0;
    while (keep < levels_.size() && keep < levels.size() && levels_[keep]->shows(levels[keep]))
        ++keep;
    if (keep == levels_.size() && keep == levels.size())
        return;
    levels_.resize(keep);
    for (std::size_t k = keep; k < levels.size(); ++k)
        levels_.push_back(std::make_unique<LevelWindow>(*this, levels[k].rect, levels[k].menu));
    // One flag serves all levels, so a change in the number of windows redraws the kept ones too.
    dirty_ = true;
}

void X11MenuPresenter::redrawLevels(const CPopupMenuSession& session)
{
    dirty_ = false;
    for (std::size_t i = 0; i < session.levels().size() && i < levels_.size(); ++i)
        levels_[i]->draw(session, static_cast<int32_t>(i));
}

void X11MenuPresenter::grabInput()
{
    if (levels_.empty())
        return;
    // The first window was mapped by an earlier request on the same connection, so it is viewable
    // when the server handles the grab, as a grab requires.
    Display* display = connection_.display();
    const Window window = levels_.front()->window();
    const Time time = connection_.lastEventTime();
    // Every pointer event and key comes to the first level, even over the frame's own
    // window; the screen coordinates tell where it happened.
    const int pointer = XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                     GrabModeAsync, GrabModeAsync, None, None, time);
    const int keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, time);
    // Both grabs count as one: if either is refused, showLevels asks for both again at its next
    // call, which is harmless for the one already held.
    grabbed_ = pointer == GrabSuccess && keyboard == GrabSuccess;
}

void X11MenuPresenter::ungrabInput()
{
    if (connection_.isLost())
        return;
    // CurrentTime, because the server ignores an ungrab whose time is earlier than that of the
    // grab.
    XUngrabPointer(connection_.display(), CurrentTime);
    XUngrabKeyboard(connection_.display(), CurrentTime);
    grabbed_ = false;
}

void X11MenuPresenter::handleMenuEvent(XEvent& event)
{
    CPopupMenuSession* session = drawn_.session();
    if (!session)
        return;
    switch (event.type) {
    case Expose: dirty_ = true; break;
    case ButtonPress:
        // Buttons 4 and up are wheel steps in X; they reach the session neither as a press nor as
        // a release.
        if (event.xbutton.button <= 3)
            session->mouseDown(CPoint(event.xbutton.x_root, event.xbutton.y_root));
        dirty_ = true;
        break;
    case ButtonRelease:
        if (event.xbutton.button <= 3)
            session->mouseUp(CPoint(event.xbutton.x_root, event.xbutton.y_root));
        dirty_ = true;
        break;
    case MotionNotify:
        // Root coordinates, since under the grab the window coordinates are relative to the first
        // level even when the pointer is over a sub-menu.
        session->mouseMoved(CPoint(event.xmotion.x_root, event.xmotion.y_root));
        dirty_ = true;
        break;
    case KeyPress: {
        // Index 0 is the key's symbol without Shift, so modifiers do not change which key the
        // session sees. A symbol with no key code is dropped.
        const auto level0 = static_cast<uint32_t>(XLookupKeysym(&event.xkey, 0));
        if (const uint8_t code = keyCodeFromKeySym(level0))
            session->keyDown(code);
        dirty_ = true;
        break;
    }
    default: break;
    }
}

} // namespace Velmo
