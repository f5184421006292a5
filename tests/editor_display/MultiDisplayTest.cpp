/*
 * Checks the display area as a whole: its visibility parameter, its shared timer and the views
 * that receive fed values. The timer is stepped by hand, so each step is one tick, and a window
 * that counts its calls shows whether the tick reached it.
 */
#include "DisplayFixture.h"

namespace displaytest {
namespace {

// A page window that counts the timer's hand-overs.
class CountingWindow : public Velmo_AttachedWindow {
public:
    using Velmo_AttachedWindow::Velmo_AttachedWindow;
    // The base method is not called, so this window counts ticks without applying anything.
    void applyDisplayValues() override { ++applied; }
    int applied = 0;
};

using MultiDisplayTest = DisplayFixture;

TEST_F(MultiDisplayTest, InfoPageHidesAndShowsTheWholeArea)
{
    EXPECT_TRUE(display->getVisibleFlag());
    infoPage.setValue(0.0f);
    EXPECT_FALSE(display->getVisibleFlag());
    EXPECT_FALSE(display->plot()->isVisible());
    infoPage.setValue(1.0f);
    EXPECT_TRUE(display->getVisibleFlag());
}

TEST_F(MultiDisplayTest, FifteenMillisecondTimerRedrawsAndLetsWindowsApplyFedValues)
{
    Velmo_AttachedWindow::CInfo record;
    record.viewRect = CRect(100, 20, 300, 120);
    record.titleRect = CRect(100, 20, 300, 35);
    auto* counting = new CountingWindow(record);
    display->addView(counting);

    EXPECT_EQ(timerHost.period(), CMultiDisplay::kTimerMs);
    // Drawing first empties the list of dirty rectangles, so those counted after the step come
    // from the timer alone.
    frame->drawNow();
    ASSERT_EQ(frame->dirtyRectCount(), 0);
    ASSERT_TRUE(timerHost.step());
    EXPECT_EQ(counting->applied, 1);
    EXPECT_GT(frame->dirtyRectCount(), 0);

    infoPage.setValue(0.0f); // hidden: values still applied, nothing to redraw
    frame->drawNow();
    timerHost.step();
    EXPECT_EQ(counting->applied, 2);
}

TEST_F(MultiDisplayTest, FeedTargetsAreInPlace)
{
    ASSERT_NE(display->leftBar(), nullptr);
    ASSERT_NE(display->rightBar(), nullptr);
    ASSERT_NE(display->plot(), nullptr);
    EXPECT_NE(display->envelopeWindow(), nullptr);
    EXPECT_NE(display->limiterWindow(), nullptr);
    EXPECT_NE(display->ringModWindow(), nullptr);
    EXPECT_NE(display->freqModWindow(), nullptr);
    EXPECT_EQ(display->leftBar()->viewSize(), CRect(5, 15, 25, 141));
    EXPECT_EQ(display->rightBar()->viewSize(), CRect(471, 15, 491, 141));
    // The plot fits between the bars with a gap of 2 pixels on the left (25 to 27) and 1 on the
    // right (470 to 471).
    EXPECT_EQ(display->plot()->plotRect(), CRect(27, 15, 470, 131));
}

} // namespace
} // namespace displaytest
