#include "tests/velmo_x11/X11TestWindow.h"

#include "velmo/SharedTimer.h"
#include "velmo/x11/X11MenuPresenter.h"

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
    model.menus.resize(1);
    for (int i = 0; i < 3; ++i) {
        MenuModelEntry entry;
        entry.text = "Choice " + std::to_string(i);
        entry.id = 10 + i;
        model.menus[0].entries.push_back(entry);
    }
    return model;
}

// Runs one step on each tick of the shared timer, which the menu's loop keeps pumping:
// the way to act while present() has not returned.
class Script : public CTimerObject {
public:
    explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) { addTimer(this, 30); }
    ~Script() override { removeTimer(this); }
    void onTimer(unsigned) override
    {
        if (next_ < steps_.size())
            steps_[next_++]();
    }

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

class MenuPresenter : public X11TestWindow {
protected:
    void SetUp() override
    {
        X11TestWindow::SetUp();
        if (IsSkipped())
            return;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display(), &event, &error, &major, &minor))
            GTEST_SKIP() << "no XTEST";
        presenter_ = std::make_unique<X11MenuPresenter>(connection(), nullptr);
    }
    void fake(std::function<void(Display*)> action)
    {
        action(display());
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
    XWindowAttributes levelAttributes()
    {
        XWindowAttributes a{};
        const std::vector<Window> windows = presenter_->levelWindows();
        if (!windows.empty())
            XGetWindowAttributes(display(), windows.front(), &a);
        return a;
    }
    std::unique_ptr<X11MenuPresenter> presenter_;
};

TEST_F(MenuPresenter, AClickOnAnEntryChoosesIt)
{
    XWindowAttributes shown{};
    Script script({[&] { shown = levelAttributes(); },
                   [&] { moveTo(shown.x + 30, shown.y + 18 + 9); },
                   [&] { click(); }});
    EXPECT_EQ(presenter_->present(threeChoices(), CPoint(100, 80)), 11);
    EXPECT_TRUE(shown.override_redirect);
    EXPECT_EQ(shown.x, 100);
    EXPECT_EQ(shown.y, 80);
    EXPECT_EQ(shown.map_state, IsViewable);
    EXPECT_FALSE(presenter_->isOpen());
}

TEST_F(MenuPresenter, EscapeAndAClickOutsideDismiss)
{
    {
        Script script({[&] {
            fake([](Display* d) {
                XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), True, CurrentTime);
                XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), False, CurrentTime);
            });
        }});
        EXPECT_EQ(presenter_->present(threeChoices(), CPoint(100, 80)), -1);
    }
    Script script({[&] { moveTo(600, 600); }, [&] { click(); }});
    EXPECT_EQ(presenter_->present(threeChoices(), CPoint(100, 80)), -1);
    EXPECT_TRUE(presenter_->levelWindows().empty());
}

TEST_F(MenuPresenter, KeysMoveAndChoose)
{
    Script script({[&] {
        fake([](Display* d) {
            for (KeySym key : {XK_Down, XK_Down, XK_Return}) {
                XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, CurrentTime);
                XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, CurrentTime);
            }
        });
    }});
    EXPECT_EQ(presenter_->present(threeChoices(), CPoint(100, 80)), 11);
}

TEST_F(MenuPresenter, AMenuNearTheScreenEdgeStaysOnIt)
{
    XWindowAttributes shown{};
    Script script({[&] { shown = levelAttributes(); }, [&] {
                       fake([](Display* d) {
                           XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), True, CurrentTime);
                           XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), False, CurrentTime);
                       });
                   }});
    const int width = DisplayWidth(display(), DefaultScreen(display()));
    const int height = DisplayHeight(display(), DefaultScreen(display()));
    presenter_->present(threeChoices(), CPoint(width - 5, height - 5));
    EXPECT_LE(shown.x + shown.width, width);
    EXPECT_LE(shown.y + shown.height, height);
    EXPECT_GT(shown.width, 5);
}

} // namespace
