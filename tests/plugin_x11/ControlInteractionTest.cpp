/*
 * Plays a user's mouse and keyboard on the probe editor's text field and pop-up menu, then reads
 * the outcome from the plug-in's parameter, the menu's index and the windows on the screen. The
 * set-up opens the editor and notes its screen position, so clicks can be given in editor
 * coordinates. Input from the test's own thread idles the editor after each event. Input meant for
 * an open pop-up is queued on a second connection before the click that opens the menu, and the
 * test then idles until its effect shows.
 */
#include "tests/plugin_x11/X11HostFixture.h"

#include <X11/keysym.h>

#include <functional>
#include <thread>

namespace {

using namespace x11test;

// XTest input from a connection of its own on another thread, for moments when the test's
// thread is inside the editor (a pop-up menu's loop does not return before a choice).
void laterFromAnotherClient(std::function<void(Display*)> action)
{
    // The action is captured by value because the detached thread outlives this call. Nothing
    // waits for the thread; a test notices its input by idling until the pop-up or the menu index
    // changes.
    std::thread([action] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        // Gives the caller time to click the menu open and check the pop-up before the input
        // arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        action(display);
        XSync(display, False);
        XCloseDisplay(display);
    }).detach();
}

class ControlInteraction : public X11HostFixture {
protected:
    void SetUp() override
    {
        X11HostFixture::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone; without
        // this check the code below would go on without a plug-in.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openEditor());
        idle();
        // Read once, so the parent must stay where it is during a test. With the frame at (5, 7),
        // clickAt(20, 10) presses at (25, 17) on the screen.
        screenOrigin(frameWindow(), originX_, originY_);
    }
    void clickAt(int x, int y)
    {
        // Each of the three calls idles once, so the editor has handled the motion before the
        // press, and the press before the release.
        movePointer(originX_ + x, originY_ + y);
        button(1, true);
        button(1, false);
    }
    void type(std::initializer_list<KeySym> keys)
    {
        for (KeySym k : keys) {
            key(k, true);
            key(k, false);
        }
    }
    // Whether a pop-up window (an override-redirect top level) is on the screen.
    bool popupShown() const
    {
        Display* d = display();
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a{};
                // An override-redirect window that exists but is not mapped does not count as
                // shown.
                shown = XGetWindowAttributes(d, children[i], &a) && a.override_redirect && a.map_state == IsViewable;
            }
            XFree(children);
        }
        return shown;
    }
    // The host's idle until the condition holds (at most a few seconds); answers how many
    // idle calls returned meanwhile.
    int idleUntil(const std::function<bool()>& done)
    {
        int idles = 0;
        // 500 rounds with 10 ms pauses make about five seconds. The answer is 0 if the condition
        // holds at the start, so a result above 1 shows that the host's loop kept running while
        // the pop-up was still up.
        for (int i = 0; i < 500 && !done(); ++i) {
            idle();
            ++idles;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return idles;
    }
    int menuIndex() const { return probe<x11probe::MenuIndexProc>("zxX11ProbeMenuIndex")(plugin_effect()); }
    // The fixture's plugin() is not const, while menuIndex() is.
    AEffect* plugin_effect() const { return const_cast<ControlInteraction*>(this)->plugin().effect(); }

    int originX_ = 0;
    int originY_ = 0;
};

// The double click opens the field for typing, and Return commits: the text 25 has to arrive as
// the normalized value 0.25.
TEST_F(ControlInteraction, DoubleClickTypedTextAndReturnSetTheFieldsParameter)
{
    const int x = x11probe::kFieldLeft + x11probe::kFieldWidth / 2;
    const int y = x11probe::kFieldTop + x11probe::kFieldHeight / 2;
    clickAt(x, y);
    clickAt(x, y);
    type({XK_2, XK_5, XK_Return});
    idle(2);
    EXPECT_NEAR(plugin().getParameter(x11probe::kFieldParameter), 0.25f, 1e-4f);
}

// The value is read before the typing and compared afterwards. Return is sent once the focus has
// moved to the parent, so it must not commit the 75 left in the field either.
TEST_F(ControlInteraction, LosingTheFocusDiscardsTheTypedText)
{
    const float before = plugin().getParameter(x11probe::kFieldParameter);
    const int x = x11probe::kFieldLeft + x11probe::kFieldWidth / 2;
    const int y = x11probe::kFieldTop + x11probe::kFieldHeight / 2;
    clickAt(x, y);
    clickAt(x, y);
    type({XK_7, XK_5});
    // The host takes the keyboard back.
    XSetInputFocus(display(), parent(), RevertToParent, CurrentTime);
    idle(3);
    type({XK_Return});
    idle(2);
    EXPECT_FLOAT_EQ(plugin().getParameter(x11probe::kFieldParameter), before);
}

TEST_F(ControlInteraction, APopupChoiceReachesTheMenu)
{
    ASSERT_EQ(menuIndex(), 0);
    const int entryX = originX_ + x11probe::kMenuLeft + 30;
    // The pop-up opens below the control; its third entry lies two entry heights further.
    const int entryY = originY_ + x11probe::kMenuTop + x11probe::kMenuHeight + 2 * 18 + 9;
    // The other client bypasses clickAt, so its coordinates are screen coordinates with the origin
    // already added. The motion is synced and followed by 50 ms, so the pop-up can see the pointer
    // on the entry before the press comes.
    laterFromAnotherClient([=](Display* d) {
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XTestFakeMotionEvent(d, DefaultScreen(d), entryX, entryY, CurrentTime);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    });
    clickAt(x11probe::kMenuLeft + 20, x11probe::kMenuTop + 10);
    // The idle that opened the menu returns with it open: the choice is yet to come.
    idle();
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(menuIndex(), 0);
    // The index counts from zero, so the third entry is 2.
    EXPECT_GT(idleUntil([&] { return menuIndex() == 2; }), 1);
    EXPECT_EQ(menuIndex(), 2);
    // The index may change before the pop-up's window is gone, hence a wait of its own.
    idleUntil([&] { return !popupShown(); });
    EXPECT_FALSE(popupShown());
}

// Both ways of dismissing must leave the index at 0. Opening the menu a second time also shows
// that Escape left the control usable.
TEST_F(ControlInteraction, EscapeOrAClickOutsideDismissesThePopup)
{
    laterFromAnotherClient([](Display* d) {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), True, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), False, CurrentTime);
    });
    clickAt(x11probe::kMenuLeft + 20, x11probe::kMenuTop + 10);
    idle();
    EXPECT_TRUE(popupShown());
    EXPECT_GT(idleUntil([&] { return !popupShown(); }), 1);
    EXPECT_EQ(menuIndex(), 0);
    const int farX = originX_ + 500;
    const int farY = originY_ + 450;
    laterFromAnotherClient([=](Display* d) {
        // The button that opened the menu goes up first, as a hand's would.
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XTestFakeMotionEvent(d, DefaultScreen(d), farX, farY, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    });
    clickAt(x11probe::kMenuLeft + 20, x11probe::kMenuTop + 10);
    idle();
    EXPECT_TRUE(popupShown());
    EXPECT_GT(idleUntil([&] { return !popupShown(); }), 1);
    EXPECT_EQ(menuIndex(), 0);
}

TEST_F(ControlInteraction, ASecondClickOnTheMenuEndsThePopupWithoutOpeningItAgain)
{
    const int menuX = originX_ + x11probe::kMenuLeft + 20;
    const int menuY = originY_ + x11probe::kMenuTop + 10;
    clickAt(x11probe::kMenuLeft + 20, x11probe::kMenuTop + 10);
    idle();
    ASSERT_TRUE(popupShown());
    // The pointer is put on the very spot that opened the menu. The click that ends the pop-up
    // must not also reach the control beneath as a new press.
    laterFromAnotherClient([=](Display* d) {
        XTestFakeMotionEvent(d, DefaultScreen(d), menuX, menuY, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    });
    idleUntil([&] { return !popupShown(); });
    EXPECT_FALSE(popupShown());
    // A pop-up opened again by mistake might appear a little late; five more idles give it the
    // chance to show.
    idle(5);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(menuIndex(), 0);
}

} // namespace
