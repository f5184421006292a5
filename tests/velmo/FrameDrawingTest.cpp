#include "ViewFixtures.h"

#include "velmo/drawing/DrawContext.h"
#include "velmo/views/DirtyRectHelper.h"

#include <thread>

namespace velmotest {
namespace {

// Counts its draws and remembers the clip it was drawn with.
class CountingView : public CView {
public:
    using CView::CView;
    void draw(CDrawContext* context) override
    {
        ++draws;
        lastClip = context->getClipRect();
        CView::draw(context);
    }
    int draws = 0;
    CRect lastClip;
};

class FrameDrawing : public FrameTest {
protected:
    FrameDrawing()
    {
        pass(); // the first pass draws everything
        window().clearInvalidations();
    }
    CountingView* addCounter(CViewContainer* to, const CRect& rect)
    {
        auto* view = new CountingView(rect);
        to->addView(view);
        return view;
    }
};

TEST_F(FrameDrawing, ANewFrameDrawsEverythingOnItsFirstPass)
{
    CFrame* fresh = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
    auto* view = new CountingView(CRect(10, 10, 20, 20));
    fresh->addView(view);
    EXPECT_TRUE(fresh->needsRedraw());
    fresh->drawNow();
    EXPECT_EQ(view->draws, 1);
    EXPECT_FALSE(fresh->needsRedraw());
    fresh->removeAll();
    fresh->release();
}

TEST_F(FrameDrawing, EqualAndContainedRectanglesAreNotListedAgain)
{
    frame->addDirtyRect(CRect(10, 10, 50, 50));
    frame->addDirtyRect(CRect(10, 10, 50, 50));
    frame->addDirtyRect(CRect(20, 20, 30, 30));
    EXPECT_EQ(frame->dirtyRectCount(), 1);
    frame->addDirtyRect(CRect(40, 40, 60, 60));
    EXPECT_EQ(frame->dirtyRectCount(), 2);
}

TEST_F(FrameDrawing, TheSixtyFifthRectangleTurnsIntoOneWholeRedraw)
{
    CountingView* view = addCounter(frame, CRect(500, 400, 530, 480));
    pass();
    view->draws = 0;
    window().clearInvalidations();
    for (int i = 0; i < CDirtyRectHelper::kDefaultCapacity; ++i)
        frame->addDirtyRect(CRect(i * 5, 0, i * 5 + 4, 4));
    EXPECT_EQ(frame->dirtyRectCount(), 64);
    EXPECT_FALSE(frame->needsRedraw());
    frame->addDirtyRect(CRect(0, 10, 4, 14));
    EXPECT_TRUE(frame->needsRedraw());
    pass();
    // The view lies outside every listed rectangle: only the whole redraw reaches it.
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(frame->dirtyRectCount(), 0);
    EXPECT_FALSE(frame->needsRedraw());
    ASSERT_EQ(window().invalidations().size(), 1u);
    EXPECT_EQ(window().invalidations()[0], CRect(0, 0, 534, 488));
}

TEST_F(FrameDrawing, APassRedrawsOnlyWhatIsDirtyClippedToItAndInvalidatesTheWindow)
{
    CountingView* left = addCounter(frame, CRect(0, 0, 100, 100));
    CountingView* right = addCounter(frame, CRect(200, 0, 300, 100));
    pass();
    left->draws = right->draws = 0;
    window().clearInvalidations();
    frame->addDirtyRect(CRect(10, 10, 20, 20));
    pass();
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 0);
    EXPECT_EQ(left->lastClip, CRect(10, 10, 20, 20));
    EXPECT_EQ(window().invalidations().size(), 1u);
    pass(); // nothing dirty: nothing drawn, nothing invalidated
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(window().invalidations().size(), 1u);
}

TEST_F(FrameDrawing, DirtyMarksTravelInFrameCoordinatesClippedByTheAncestors)
{
    CViewContainer* box = addContainer(frame, CRect(100, 50, 200, 150));
    CountingView* view = addCounter(box, CRect(80, 10, 150, 30));
    pass();
    view->setDirty(true);
    ASSERT_EQ(frame->dirtyRectCount(), 1);
    view->draws = 0;
    pass();
    EXPECT_EQ(view->draws, 1);
    // Only the part inside the box is redrawn, in the view's parent's coordinates.
    EXPECT_EQ(view->lastClip, CRect(80, 10, 100, 30));
}

TEST_F(FrameDrawing, HidingAViewMarksTheAreaItCovered)
{
    CountingView* view = addCounter(frame, CRect(10, 10, 40, 40));
    pass();
    view->setVisible(false);
    EXPECT_EQ(frame->dirtyRectCount(), 1);
    view->draws = 0;
    pass();
    EXPECT_EQ(view->draws, 0);
}

TEST_F(FrameDrawing, ADetachedViewOnlyStoresItsDirtyFlag)
{
    CountingView loose(CRect(0, 0, 10, 10));
    loose.setDirty(true);
    EXPECT_TRUE(loose.needsRedraw());
    EXPECT_EQ(frame->dirtyRectCount(), 0);
}

TEST_F(FrameDrawing, ContainerOriginsAreRoundedDownWhenTheyMoveTheContext)
{
    struct OffsetProbe : CView {
        using CView::CView;
        void draw(CDrawContext* context) override { offset = context->getOffset(); }
        CPoint offset;
    };
    CViewContainer* box = addContainer(frame, CRect(10.6, 20.2, 100, 100));
    auto* probe = new OffsetProbe(CRect(0, 0, 10, 10));
    box->addView(probe);
    frame->setDirty(true);
    pass();
    EXPECT_EQ(probe->offset, CPoint(10, 20));
}

TEST_F(FrameDrawing, AContainerDrawsItsBackgroundColourIntoTheBackBuffer)
{
    CViewContainer* box = addContainer(frame, CRect(10, 10, 20, 20));
    box->setBackgroundColor(CColor{255, 0, 0, 255});
    pass();
    // Bottom row first in memory: surface row y is buffer row height - 1 - y.
    CMemoryBitmap* buffer = frame->getBackBuffer();
    const uint8_t* pixel = buffer->bytes() + (buffer->height() - 1 - 15) * buffer->stride() + 15 * 4;
    EXPECT_EQ(pixel[2], 255); // red
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(FrameDrawing, NeedsRedrawIgnoresDirtyChildrenOutsideTheContainer)
{
    CViewContainer* box = addContainer(frame, CRect(0, 0, 50, 50));
    CountingView* outside = addCounter(box, CRect(60, 60, 70, 70));
    pass();
    outside->setDirty(true);
    EXPECT_FALSE(box->needsRedraw());
}

TEST_F(FrameDrawing, AnotherThreadMarksViewsDirtyWithoutLosingAMark)
{
    CountingView* view = addCounter(frame, CRect(0, 0, 10, 10));
    pass();
    view->draws = 0;
    std::thread feed([&] {
        for (int i = 0; i < 1000; ++i)
            view->setDirty(true);
    });
    for (int i = 0; i < 50; ++i)
        pass();
    feed.join();
    pass();
    EXPECT_GE(view->draws, 1);
    EXPECT_FALSE(frame->needsRedraw());
    EXPECT_EQ(frame->dirtyRectCount(), 0);
}

TEST_F(FrameDrawing, AFrameReleasedLastOnAnotherThreadIsDestroyedOnItsOwnThread)
{
    const int before = IFrame::liveCount();
    CFrame* other = new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr);
    EXPECT_EQ(IFrame::liveCount(), before + 1);
    std::thread([other] { other->release(); }).join();
    EXPECT_EQ(IFrame::liveCount(), before + 1);
    CFrame::collectReleasedFrames();
    EXPECT_EQ(IFrame::liveCount(), before);
}

} // namespace
} // namespace velmotest
