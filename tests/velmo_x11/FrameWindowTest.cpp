/*
 * Feeds a real frame window with input and checks what arrives at the view inside it. Button
 * presses are faked through XTEST, so they travel through the server and are handed out by pump().
 * File drops come from DragSource, a second client on its own connection that speaks the XDND
 * protocol. Both clients run on the test's one thread, so the drop test has to let them take
 * turns. The view only records what it gets, and the tests read those records.
 */
#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/input/Buttons.h"
#include "velmo/input/DragContainer.h"
#include "velmo/platform/x11/FrameX11.h"
#include "velmo/platform/x11/X11ParentWindow.h"
#include "velmo/views/Frame.h"
#include "velmo/views/VelmorraEditor.h"
#include "velmo/views/View.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace x11test;
using namespace Velmo;

struct Click {
    CPoint where;
    int32_t buttons;
};

// Takes every click and wheel step, and keeps what is dropped on it.
class RecordingView : public CView {
public:
    explicit RecordingView(const CRect& size) : CView(size) { setWantsWheel(true); }
    void draw(CDrawContext*) override {}
    int32_t mouseDown(const CPoint& where, int32_t buttons) override
    {
        downs.push_back({where, buttons});
        return kMouseHandled;
    }
    int32_t mouseUp(const CPoint& where, int32_t buttons) override
    {
        ups.push_back({where, buttons});
        return kMouseHandled;
    }
    bool mouseWheel(const CPoint&, float distance, int32_t) override
    {
        wheel.push_back(distance);
        return true;
    }
    bool onDrop(CDragContainer* drag, const CPoint&) override
    {
        long size = 0;
        long type = 0;
        // The items are copied into strings, so the record does not depend on the container after
        // the drop.
        for (void* item = drag->first(size, type); item; item = drag->next(size, type))
            dropped.emplace_back(static_cast<const char*>(item));
        dropType = drag->getType(0);
        return true;
    }
    CView* clone() const override { return nullptr; }

    std::vector<Click> downs;
    std::vector<Click> ups;
    std::vector<float> wheel;
    std::vector<std::string> dropped;
    // Keeps this value until a drop has arrived.
    long dropType = -5;
};

// The editor under test: its one view covers the whole base size, so a point in the frame is the
// same point in the view. The view pointer is null until createGui() has run.
class RecordingEditor : public CVelmorraEditor {
public:
    RecordingEditor() : CVelmorraEditor(nullptr) { setBaseSize(200, 150); }
    void createGui(CFrame* frame) override
    {
        view = new RecordingView(CRect(0, 0, 200, 150));
        frame->addView(view);
    }
    RecordingView* view = nullptr;
};

class FrameWindow : public X11TestWindow {
protected:
    void SetUp() override
    {
        X11TestWindow::SetUp();
        // A skip in the base class returns only from its own SetUp(); going on without a
        // connection would dereference null.
        if (IsSkipped())
            return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display(), &event, &error, &major, &minor))
            GTEST_SKIP() << "no XTEST";
        // Goes before open(), since the cast below expects the editor's platform frame to be a
        // CFrameX11.
        installX11FrameFactory();
        parent_ = {&connection(), window()};
        ASSERT_TRUE(editor_.open(&parent_));
        platform_ = dynamic_cast<CFrameX11*>(editor_.getFrame()->getPlatformFrame());
        ASSERT_NE(platform_, nullptr);
        pump();
        Window child = None;
        // XTEST motion and XDND positions are given in root coordinates, so the tests add this
        // origin to points inside the frame.
        XTranslateCoordinates(display(), platform_->window(), DefaultRootWindow(display()), 0, 0, &originX_, &originY_,
                              &child);
    }
    // GoogleTest calls this after a skipped SetUp() too, so close() also runs on an editor that
    // was never opened. It comes before the base class drops the connection the frame's window
    // lives on.
    void TearDown() override
    {
        editor_.close();
        X11TestWindow::TearDown();
    }

    void pump()
    {
        // The round trip makes the server work through the faked input first, so that its events
        // are in Xlib's queue when they are dispatched. False keeps the queued events.
        XSync(display(), False);
        connection().dispatchPending();
    }
    void fakeButton(unsigned button, int x, int y)
    {
        // A faked button acts wherever the pointer is, so the motion has to come first.
        XTestFakeMotionEvent(display(), DefaultScreen(display()), originX_ + x, originY_ + y, CurrentTime);
        XTestFakeButtonEvent(display(), button, True, CurrentTime);
        XTestFakeButtonEvent(display(), button, False, CurrentTime);
        pump();
    }
    RecordingView& view() { return *editor_.view; }
    Window frameWindow() const { return platform_->window(); }
    int originX_ = 0;
    int originY_ = 0;

private:
    RecordingEditor editor_;
    X11ParentWindow parent_;
    CFrameX11* platform_ = nullptr;
};

// The second click lies 2 pixels right and 1 down of the first and still counts as a double click;
// the third, with another button, starts afresh.
TEST_F(FrameWindow, ButtonsBecomeButtonWordsAndAQuickSecondClickIsADoubleClick)
{
    fakeButton(1, 20, 30);
    fakeButton(1, 22, 31);
    fakeButton(3, 50, 50);
    ASSERT_EQ(view().downs.size(), 3u);
    EXPECT_EQ(view().downs[0].buttons, kLButton);
    EXPECT_EQ(view().downs[0].where, CPoint(20, 30));
    EXPECT_EQ(view().downs[1].buttons, kLButton | kDoubleClick);
    EXPECT_EQ(view().downs[2].buttons, kRButton);
    ASSERT_EQ(view().ups.size(), 3u);
    // The word of a release tells what stays down: nothing.
    EXPECT_EQ(view().ups[0].buttons, 0);
}

// Core X reports a wheel as buttons 4 (up) and 5 (down). They have to come out as +1 and -1 and
// must not show up as clicks as well.
TEST_F(FrameWindow, WheelButtonsAreSteps)
{
    fakeButton(4, 10, 10);
    fakeButton(5, 10, 10);
    fakeButton(5, 10, 10);
    EXPECT_EQ(view().wheel, (std::vector<float>{1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(view().downs.empty());
}

// Another client dragging a file list over the frame and dropping it.
class DragSource {
public:
    explicit DragSource(Window target) : target_(target)
    {
        display_ = XOpenDisplay(nullptr);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        // In XDND the target fetches the data by converting this selection, so the source has to
        // own it before the drop.
        XSetSelectionOwner(display_, atom("XdndSelection"), window_, CurrentTime);
        XSync(display_, False);
    }
    ~DragSource()
    {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }
    void send(const char* type, long l1, long l2, long l3 = 0, long l4 = 0)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target_;
        event.xclient.message_type = atom(type);
        event.xclient.format = 32;
        // XDND messages from a source carry its window in the first long, which is where the
        // target sends its replies.
        event.xclient.data.l[0] = static_cast<long>(window_);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        // With an empty event mask the server delivers the event to the client that created the
        // target window.
        XSendEvent(display_, target_, False, NoEventMask, &event);
        XSync(display_, False);
    }
    // Answers conversions with the data and notes the target's replies.
    void serve(const std::string& data)
    {
        // XPending does not block, so this returns once nothing is waiting and the target gets its
        // turn.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) {
                answerSelectionRequest(display_, event.xselectionrequest, data);
            } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndStatus")) {
                // Bit 0 of the second long says whether the target accepts; XdndFinished uses the
                // same bit.
                accepted = event.xclient.data.l[1] & 1;
            } else if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) {
                finished = true;
                finishedAccepted = event.xclient.data.l[1] & 1;
            }
        }
    }

    bool accepted = false;
    bool finished = false;
    bool finishedAccepted = false;

private:
    Display* display_;
    Window window_;
    Window target_;
};

TEST_F(FrameWindow, DroppedFileListReachesTheViewAsCheckedPaths)
{
    DragSource source(frameWindow());
    // XDND packs the point as x in the high 16 bits and y in the low ones: with the frame at (0,
    // 0) this is 50 * 65536 + 40 = 3276840.
    const long rootPoint = ((originX_ + 50L) << 16) | (originY_ + 40L);
    // The top byte is the protocol version, and the low bit left clear says that the types are
    // listed in the message itself.
    source.send("XdndEnter", 5L << 24, static_cast<long>(source.atom("text/uri-list")));
    source.send("XdndPosition", 0, rootPoint, CurrentTime, static_cast<long>(source.atom("XdndActionCopy")));
    pump();
    source.serve("");
    EXPECT_TRUE(source.accepted);
    source.send("XdndDrop", 0, CurrentTime);
    // Only the first entry may arrive, with %20 decoded to a space. The second names another host,
    // and the third would decode to a path with a line break in it.
    const std::string list = "file:///tmp/One%20Preset.fxp\r\nfile://otherhost/x.fxp\r\nfile:///tmp/a%0Ab\r\n";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The target asks for the data and the source answers on this same thread, so waiting in
    // either one would block both. The deadline turns a missing reply into a failure.
    while (!source.finished && std::chrono::steady_clock::now() < end) {
        pump();
        source.serve(list);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(source.finished);
    EXPECT_TRUE(source.finishedAccepted);
    EXPECT_EQ(view().dropped, std::vector<std::string>{"/tmp/One Preset.fxp"});
    EXPECT_EQ(view().dropType, CDragContainer::kFile);
}

} // namespace
