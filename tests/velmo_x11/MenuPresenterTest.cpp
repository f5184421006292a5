/*
 * Plays both the user and the host around X11MenuPresenter. present() takes a model and a
 * callback, and the menu then lives on the events that idle() dispatches. run() alternates idle
 * rounds with scripted steps that fake pointer and key input through XTEST, and hands back the id
 * the callback got, or -1 for a dismissed menu. Steps are functions because the places they aim at
 * are known only once the menu's window is up.
 */
#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/platform/x11/X11MenuPresenter.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <vector>

namespace {

using namespace x11test;
using namespace Velmo;

Velmo::MenuModel threeChoices()
{
    MenuModel model;
    // The first menu is the one that opens; its entries get the ids 10, 11 and 12.
    model.menus.resize(1);
    for (int i = 0; i < 3; ++i) {
        MenuModelEntry entry;
        entry.text = "Choice " + std::to_string(i);
        entry.id = 10 + i;
        model.menus[0].entries.push_back(entry);
    }
    return model;
}

// Two plain entries and a third that opens a sub-menu of two.
Velmo::MenuModel withSubmenu()
{
    MenuModel model = threeChoices();
    model.menus.resize(2);
    // The index of the sub-menu in model.menus, which is why the list is grown to two first.
    model.menus[0].entries[2].submenu = 1;
    model.menus[0].entries[2].text = "More";
    for (int i = 0; i < 2; ++i) {
        MenuModelEntry entry;
        entry.text = "Deeper " + std::to_string(i);
        entry.id = 20 + i;
        model.menus[1].entries.push_back(entry);
    }
    return model;
}

using Step = std::function<void()>;

// Counts the presses the window under the menu is given.
class PressCounter : public IX11EventHandler {
public:
    void handleEvent(XEvent& event) override
    {
        if (event.type == ButtonPress)
            ++presses;
    }
    int presses = 0;
};

class MenuPresenter : public X11TestWindow {
protected:
    // Differs from the ids in the models and from the -1 of a dismissed menu, so "not answered
    // yet" can be told apart.
    static constexpr int kNoAnswer = -2;
    // Bounds run(), so a menu that never answers fails the test instead of hanging it.
    static constexpr int kMaxRounds = 1000;

    void SetUp() override
    {
        X11TestWindow::SetUp();
        if (IsSkipped())
            return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display(), &event, &error, &major, &minor))
            GTEST_SKIP() << "no XTEST";
        presenter_ = std::make_unique<X11MenuPresenter>(connection());
    }
    void TearDown() override
    {
        // The presenter works on the connection, so it goes before the base class closes that.
        presenter_.reset();
        X11TestWindow::TearDown();
    }
    void fake(std::function<void(Display*)> action)
    {
        action(display());
        // Only sends the input off; the menu sees the resulting events in a later idle().
        XFlush(display());
    }
    void moveTo(int x, int y)
    {
        fake([=](Display* d) { XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime); });
    }
    void click()
    {
        fake([](Display* d) {
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
        });
    }
    void key(KeySym symbol)
    {
        fake([=](Display* d) {
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, symbol), True, CurrentTime);
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, symbol), False, CurrentTime);
        });
    }
    // One round of a host's idle: the connection's events, nothing else.
    void idle()
    {
        XSync(display(), False);
        connection().dispatchPending();
        ++idles_;
    }
    // Opens the menu and plays the host: each step runs after a few idle rounds; answers
    // the menu's answer (kNoAnswer when there was none).
    int32_t run(const MenuModel& model, const CPoint& where, const std::vector<Step>& steps)
    {
        int32_t answer = kNoAnswer;
        presenter_->present(model, where, [&](int32_t id) { answer = id; });
        std::size_t next = 0;
        // Each step comes after three idle rounds, at rounds 2, 5, 8 and so on, so the menu has
        // handled the one before. With three steps all done and no answer, the loop gives up at
        // round 40.
        for (int round = 0; round < kMaxRounds && answer == kNoAnswer; ++round) {
            idle();
            if (round % 3 == 2 && next < steps.size())
                steps[next++]();
            else if (next == steps.size() && round > 3 * static_cast<int>(steps.size()) + 30)
                break; // every step ran and the menu stays open
        }
        return answer;
    }
    XWindowAttributes levelAttributes(std::size_t level = 0)
    {
        // Stays all zero when that level is not open.
        XWindowAttributes a{};
        const std::vector<Window> windows = presenter_->levelWindows();
        if (level < windows.size())
            XGetWindowAttributes(display(), windows[level], &a);
        return a;
    }
    std::unique_ptr<X11MenuPresenter> presenter_;
    int idles_ = 0;
};

TEST_F(MenuPresenter, AClickOnAnEntryChoosesIt)
{
    XWindowAttributes shown{};
    // The tests count on rows 18 pixels high: 18 + 9 below the window's top is the middle of the
    // second row, whose id is 11.
    EXPECT_EQ(run(threeChoices(), CPoint(100, 80),
                  {[&] { shown = levelAttributes(); }, [&] { moveTo(shown.x + 30, shown.y + 18 + 9); },
                   [&] { click(); }}),
              11);
    // Override-redirect keeps a window manager from placing the menu, so it has to be exactly
    // where it was asked for.
    EXPECT_TRUE(shown.override_redirect);
    EXPECT_EQ(shown.x, 100);
    EXPECT_EQ(shown.y, 80);
    EXPECT_EQ(shown.map_state, IsViewable);
    EXPECT_FALSE(presenter_->isOpen());
}

TEST_F(MenuPresenter, PresentReturnsAtOnceAndTheIdleAnswersLater)
{
    int32_t answer = kNoAnswer;
    presenter_->present(threeChoices(), CPoint(100, 80), [&](int32_t id) { answer = id; });
    EXPECT_TRUE(presenter_->isOpen());
    EXPECT_EQ(answer, kNoAnswer);
    for (int i = 0; i < 20; ++i)
        idle();
    EXPECT_EQ(answer, kNoAnswer); // the host's idle keeps returning while the menu is up
    EXPECT_EQ(idles_, 20);
    // A second menu while one is open gets no choice.
    int32_t second = kNoAnswer;
    presenter_->present(threeChoices(), CPoint(10, 10), [&](int32_t id) { second = id; });
    // Checked with no idle() in between: the refusal comes from within present() itself.
    EXPECT_EQ(second, -1);
    presenter_.reset(); // closing the window answers the open menu
    EXPECT_EQ(answer, -1);
}

TEST_F(MenuPresenter, EscapeAndAClickOutsideDismiss)
{
    EXPECT_EQ(run(threeChoices(), CPoint(100, 80), {[&] { key(XK_Escape); }}), -1);
    // Uses the same presenter again, so the dismissal before must have left it ready to open
    // another menu.
    EXPECT_EQ(run(threeChoices(), CPoint(100, 80), {[&] { moveTo(600, 600); }, [&] { click(); }}), -1);
    EXPECT_TRUE(presenter_->levelWindows().empty());
}

// After a sub-menu opened, the grab still holds: keys and clicks far from the menu reach it.
TEST_F(MenuPresenter, AfterASubmenuEscapeClosesOneLevelAndTheNextEndsTheMenu)
{
    XWindowAttributes root{};
    std::vector<Window> whileOpen;
    std::size_t levelsAfterEscape = 0;
    const int32_t answer =
        run(withSubmenu(), CPoint(100, 80),
            {[&] { root = levelAttributes(); }, [&] { moveTo(root.x + 30, root.y + 2 * 18 + 9); },
             [&] { whileOpen = presenter_->levelWindows(); }, [&] { moveTo(700, 700); }, [&] { key(XK_Escape); },
             [&] { levelsAfterEscape = presenter_->levelWindows().size(); }, [&] { key(XK_Escape); }});
    ASSERT_EQ(whileOpen.size(), 2u);
    EXPECT_EQ(levelsAfterEscape, 1u);
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(presenter_->isOpen());
}

TEST_F(MenuPresenter, AfterASubmenuAClickOutsideClosesEveryLevel)
{
    XWindowAttributes root{};
    std::size_t levels = 0;
    const int32_t answer = run(withSubmenu(), CPoint(100, 80),
                               {[&] { root = levelAttributes(); }, [&] { moveTo(root.x + 30, root.y + 2 * 18 + 9); },
                                [&] { levels = presenter_->levelWindows().size(); }, [&] { moveTo(700, 700); },
                                [&] { click(); }});
    EXPECT_EQ(levels, 2u);
    EXPECT_EQ(answer, -1);
    EXPECT_TRUE(presenter_->levelWindows().empty());
}

TEST_F(MenuPresenter, AfterASubmenuTheFirstLevelKeepsItsWindow)
{
    XWindowAttributes root{};
    std::vector<Window> before;
    std::vector<Window> opened;
    std::vector<Window> closed;
    // Going back to the first row closes the sub-menu. The closing Escape ends the menu, so that
    // no callback is left waiting when the test returns.
    run(withSubmenu(), CPoint(100, 80),
        {[&] {
             root = levelAttributes();
             before = presenter_->levelWindows();
         },
         [&] { moveTo(root.x + 30, root.y + 2 * 18 + 9); }, [&] { opened = presenter_->levelWindows(); },
         [&] { moveTo(root.x + 30, root.y + 9); }, [&] { closed = presenter_->levelWindows(); },
         [&] { key(XK_Escape); }});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(closed.size(), 1u);
    // The same window id throughout means the first level was neither closed nor created again.
    EXPECT_EQ(opened.front(), before.front());
    EXPECT_EQ(closed.front(), before.front());
}

// The second click on what opened the menu (here the window under it) ends the menu, and
// that window never sees the click.
TEST_F(MenuPresenter, ASecondClickOnTheOpenerEndsTheMenuAndReachesNothingUnder)
{
    PressCounter counter;
    // Without this mask the window would get no presses at all, and a count of zero would prove
    // nothing.
    XSelectInput(display(), window(), ButtonPressMask);
    connection().addHandler(window(), &counter);
    XWindowAttributes root{};
    // (20, 20) lies inside the 320 by 240 test window and outside the menu at (100, 80).
    const int32_t answer = run(withSubmenu(), CPoint(100, 80),
                               {[&] { root = levelAttributes(); }, [&] { moveTo(root.x + 30, root.y + 2 * 18 + 9); },
                                [&] { moveTo(20, 20); }, [&] { click(); }});
    EXPECT_EQ(answer, -1);
    // Gives a press that did slip through the time to arrive before the count is read.
    for (int i = 0; i < 5; ++i)
        idle();
    EXPECT_EQ(counter.presses, 0);
    // The handler is a local, so the connection must let go of its pointer before the test
    // returns.
    connection().removeHandler(window());
}

TEST_F(MenuPresenter, KeysMoveAndChoose)
{
    EXPECT_EQ(run(threeChoices(), CPoint(100, 80), {[&] {
                      // Two Downs end on the second entry, so no entry is selected when the menu
                      // opens and the first Down takes the top one. All three keys are sent in one
                      // step, with no idle round between them.
                      for (KeySym symbol : {XK_Down, XK_Down, XK_Return})
                          key(symbol);
                  }}),
              11);
}

TEST_F(MenuPresenter, AMenuNearTheScreenEdgeStaysOnIt)
{
    XWindowAttributes shown{};
    const int width = DisplayWidth(display(), DefaultScreen(display()));
    const int height = DisplayHeight(display(), DefaultScreen(display()));
    // Asked for 5 pixels from both edges, the menu has to move to fit.
    run(threeChoices(), CPoint(width - 5, height - 5), {[&] { shown = levelAttributes(); }, [&] { key(XK_Escape); }});
    EXPECT_LE(shown.x + shown.width, width);
    EXPECT_LE(shown.y + shown.height, height);
    // Wider than the 5 pixels that were left, so it was moved and not cut; this also fails if no
    // window was measured and the attributes stayed zero.
    EXPECT_GT(shown.width, 5);
}

} // namespace
