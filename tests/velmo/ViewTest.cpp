#include "ViewFixtures.h"

namespace velmotest {
namespace {

class Views : public FrameTest {};

TEST_F(Views, ANewViewIsVisibleEnabledMouseEnabledWantsTheWheelAndIsClean)
{
    CView view(CRect(0, 0, 10, 10));
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.getEnabled());
    EXPECT_TRUE(view.getMouseEnabled());
    EXPECT_TRUE(view.wantsWheel());
    EXPECT_FALSE(view.wantsFocus());
    EXPECT_FALSE(view.needsRedraw());
    EXPECT_FLOAT_EQ(view.getSampleRate(), 44100.0f);
}

TEST_F(Views, HitTestsIncludeEveryEdgeAndKeepTheMouseRectangleAfterAMove)
{
    CView view(CRect(10, 10, 20, 20));
    EXPECT_TRUE(view.hitTest(CPoint(20, 20), 0));
    EXPECT_FALSE(CRect(10, 10, 20, 20).pointInside(CPoint(20, 20)));
    view.setViewSize(CRect(100, 100, 110, 110));
    EXPECT_TRUE(view.hitTest(CPoint(15, 15), 0));
    EXPECT_FALSE(view.hitTest(CPoint(105, 105), 0));
}

TEST_F(Views, VisibilityDependsOnTheParentChain)
{
    CViewContainer* box = addContainer(frame, CRect(0, 0, 100, 100));
    RecordingView* outside = addRecorder(box, CRect(150, 0, 160, 10), "outside");
    RecordingView* inside = addRecorder(box, CRect(10, 10, 20, 20), "inside");
    EXPECT_FALSE(outside->isVisible());
    EXPECT_TRUE(inside->isVisible());
    box->setVisible(false);
    EXPECT_FALSE(inside->isVisible());
}

TEST_F(Views, WheelOnAxisZeroReversesTheDistance)
{
    RecordingView view(CRect(0, 0, 10, 10), "v", log);
    view.mouseWheelOnAxis(CPoint(), 0, 1.0f, 0);
    EXPECT_FLOAT_EQ(view.lastDistance, -1.0f);
    view.mouseWheelOnAxis(CPoint(), 1, 1.0f, 0);
    EXPECT_FLOAT_EQ(view.lastDistance, 1.0f);
}

TEST_F(Views, ACloneStartsVisibleDetachedAndClean)
{
    CView* view = new CView(CRect(0, 0, 10, 10));
    frame->addView(view);
    view->setVisible(false);
    view->setDirty(true);
    CView* copy = view->clone();
    EXPECT_TRUE(copy->getVisibleFlag());
    EXPECT_FALSE(copy->isAttached());
    EXPECT_FALSE(copy->needsRedraw());
    EXPECT_EQ(copy->getFrame(), nullptr);
    EXPECT_EQ(copy->viewSize(), view->viewSize());
    copy->release();
}

TEST_F(Views, AttachedViewsHoldTheFrameAndGiveItBackWhenRemoved)
{
    const int32_t before = frame->referenceCount();
    CView* view = new CView(CRect(0, 0, 10, 10));
    frame->addView(view);
    EXPECT_EQ(frame->referenceCount(), before + 1);
    EXPECT_FALSE(view->attached(frame));
    frame->removeView(view);
    EXPECT_EQ(frame->referenceCount(), before);
}

TEST_F(Views, ContainerClonesCopyTheirChildren)
{
    CViewContainer* box = addContainer(frame, CRect(0, 0, 100, 100));
    addRecorder(box, CRect(0, 0, 10, 10), "a");
    box->setBackgroundColor(CColor{1, 2, 3, 255});
    CView* copy = box->clone();
    auto* copied = static_cast<CViewContainer*>(copy);
    EXPECT_EQ(copied->viewCount(), 1);
    EXPECT_EQ(copied->getBackgroundColor(), (CColor{1, 2, 3, 255}));
    EXPECT_FALSE(copied->viewAt(0)->isAttached());
    copy->release();
}

} // namespace
} // namespace velmotest
