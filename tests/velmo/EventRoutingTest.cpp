/*
 * Checks how the frame hands mouse, wheel, hover, key and drag events down to nested views, and
 * which views it remembers in between. RecordingView logs entries of the form "name:event", so a
 * log shows who was asked and in what order. Some tests call the frame directly; others go through
 * window(), which also shows mouse capture and the keys passed on to the host. Points are given in
 * frame coordinates and change at every container on the way down.
 */
#include "ViewFixtures.h"

namespace velmotest {
namespace {

class EventRouting : public FrameTest {};

TEST_F(EventRouting, TheLastChildIsAskedFirstAndBringToFrontReversesTheOrder)
{
    RecordingView* first = addRecorder(frame, CRect(0, 0, 100, 100), "first");
    RecordingView* second = addRecorder(frame, CRect(50, 50, 150, 150), "second");
    // (75,75) lies in the overlap of both rectangles, so the order of the children alone decides
    // who gets the click.
    EXPECT_EQ(frame->mouseDown(CPoint(75, 75), kLButton), kMouseHandled);
    EXPECT_EQ(frame->getMouseDownView(), second);
    // The release ends the first click, so the second press is routed afresh.
    frame->mouseUp(CPoint(75, 75), 0);
    frame->bringToFront(first);
    log.clear();
    frame->mouseDown(CPoint(75, 75), kLButton);
    EXPECT_EQ(log, (EventLog{"first:down"}));
}

TEST_F(EventRouting, AnswersDecideWhoGetsTheFollowingEvents)
{
    struct Case {
        int32_t answer;
        int32_t frameAnswer;
        bool becomesMouseDownView;
        int32_t upAnswer;
    };
    // Answer 1 makes the view the mouse-down view, and the release comes back to it as 1. Answer 3
    // is passed up unchanged but is not remembered, so the release finds nobody and gives 2.
    // Answer 0 counts as a refusal and leaves the frame as 2.
    for (const Case& c : {Case{1, 1, true, 1}, Case{3, 3, false, 2}, Case{2, 2, false, 2}, Case{0, 2, false, 2}}) {
        SCOPED_TRACE(c.answer);
        // Removing the view of the previous case leaves one candidate for the click.
        frame->removeAll();
        RecordingView* view = addRecorder(frame, CRect(10, 10, 60, 60), "v");
        view->downAnswer = c.answer;
        EXPECT_EQ(frame->mouseDown(CPoint(20, 20), kLButton), c.frameAnswer);
        EXPECT_EQ(frame->getMouseDownView() == view, c.becomesMouseDownView);
        EXPECT_EQ(frame->mouseUp(CPoint(20, 20), 0), c.upAnswer);
    }
}

TEST_F(EventRouting, AHandledClickCapturesMovesAndTheReleaseInNestedCoordinates)
{
    CViewContainer* outer = addContainer(frame, CRect(100, 50, 400, 300));
    CViewContainer* inner = addContainer(outer, CRect(20, 10, 200, 200));
    RecordingView* view = addRecorder(inner, CRect(5, 5, 50, 50), "v");
    EXPECT_EQ(window().pressButton(CPoint(130, 70), kLButton), kMouseHandled);
    EXPECT_TRUE(window().isCaptured());
    // Each container's origin is subtracted in turn: (130,70) less (100,50) less (20,10) is
    // (10,10). The view's own origin (5,5) stays in, because a view gets points in its parent's
    // coordinates.
    EXPECT_EQ(view->lastPoint, CPoint(10, 10));
    // Far outside the view: the move still goes to it, in its parent's coordinates.
    window().movePointer(CPoint(500, 400), kLButton);
    // The same sum for the far point: (500,400) less (100,50) less (20,10) is (380,340).
    EXPECT_EQ(view->lastPoint, CPoint(380, 340));
    window().releaseButton(CPoint(500, 400), 0);
    EXPECT_FALSE(window().isCaptured());
    EXPECT_EQ(log, (EventLog{"v:down", "v:moved", "v:up"}));
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
}

// The frame rewrites the button word before delivery, so a view sees kMButton and no trace of the
// control key.
TEST_F(EventRouting, ControlPlusLeftReachesTheViewsAsTheMiddleButton)
{
    RecordingView* view = addRecorder(frame, CRect(0, 0, 50, 50), "v");
    frame->mouseDown(CPoint(10, 10), kControl | kLButton);
    EXPECT_EQ(view->lastButtons, kMButton);
}

TEST_F(EventRouting, DisabledMouseDisabledAndHiddenChildrenTakeNoClicks)
{
    RecordingView* under = addRecorder(frame, CRect(0, 0, 100, 100), "under");
    RecordingView* top = addRecorder(frame, CRect(0, 0, 100, 100), "top");
    const auto disable = [](CView* v) { v->setEnabled(false); };
    const auto mouseOff = [](CView* v) { v->setMouseEnabled(false); };
    const auto hide = [](CView* v) { v->setVisible(false); };
    // Unary plus turns each captureless lambda into a plain function pointer; without it the three
    // would have different types and could not share one list.
    for (auto change : {+disable, +mouseOff, +hide}) {
        // The view is fully restored first, so that one change at a time is in effect.
        top->setEnabled(true);
        top->setMouseEnabled(true);
        top->setVisible(true);
        change(top);
        log.clear();
        frame->mouseDown(CPoint(50, 50), kLButton);
        frame->mouseUp(CPoint(50, 50), 0);
        EXPECT_EQ(log, (EventLog{"under:down", "under:up"}));
    }
    // The last pass left "top" hidden, so "under" is the view found here, and hiding it too leaves
    // nothing to hit.
    EXPECT_TRUE(frame->hitTestSubViews(CPoint(50, 50), kLButton));
    under->setVisible(false);
    EXPECT_FALSE(frame->hitTestSubViews(CPoint(50, 50), kLButton));
}

TEST_F(EventRouting, AWheelTurnTakenByAChildMakesItTheMouseDownView)
{
    CViewContainer* box = addContainer(frame, CRect(100, 100, 300, 300));
    RecordingView* view = addRecorder(box, CRect(0, 0, 50, 50), "v");
    RecordingView* refuses = addRecorder(frame, CRect(0, 0, 50, 50), "refuses");
    refuses->takesWheel = false;
    EXPECT_TRUE(window().turnWheel(CPoint(110, 120), 1.0f, 0));
    EXPECT_EQ(view->lastPoint, CPoint(10, 20));
    EXPECT_FLOAT_EQ(view->lastDistance, 1.0f);
    // Each level remembers its direct child only: the frame knows the box and the box knows the
    // view. The release below follows this chain down.
    EXPECT_EQ(frame->getMouseDownView(), box);
    EXPECT_EQ(box->getMouseDownView(), view);
    EXPECT_EQ(frame->mouseUp(CPoint(110, 120), 0), kMouseHandled);
    EXPECT_EQ(log.back(), "v:up");
    // This point hits the view that declines the wheel, and a declined turn is reported as not
    // taken.
    EXPECT_FALSE(frame->mouseWheel(CPoint(10, 10), 1.0f, 0));
    // The view would still accept a turn if it were asked; the flag keeps the turn from reaching
    // it.
    view->setWantsWheel(false);
    EXPECT_FALSE(frame->mouseWheel(CPoint(110, 120), 1.0f, 0));
}

// A view hears of the move before it hears of being entered: the first move gives "a:moved" and
// "a:entered". The second stays inside and gives "a:moved" alone. The last one hits no child, so
// "b" is left.
TEST_F(EventRouting, HoverEntersAndExitsAsThePointerCrossesChildren)
{
    addRecorder(frame, CRect(0, 0, 50, 50), "a");
    CViewContainer* box = addContainer(frame, CRect(100, 0, 200, 100));
    addRecorder(box, CRect(0, 0, 50, 50), "b");
    window().movePointer(CPoint(10, 10), 0);
    window().movePointer(CPoint(20, 10), 0);
    window().movePointer(CPoint(110, 10), 0);
    window().movePointer(CPoint(300, 300), 0);
    // The nested container updates its own hover before the frame leaves "a".
    EXPECT_EQ(log, (EventLog{"a:moved", "a:entered", "a:moved", "b:moved", "b:entered", "a:exited", "b:exited"}));
    EXPECT_EQ(frame->getMouseOverView(), nullptr);
    frame->mouseExited(CPoint(300, 300), 0);
}

TEST_F(EventRouting, AModifierClickTakenByTheListenerNeverReachesTheControl)
{
    struct TakesShiftClicks : CControlListener {
        void valueChanged(CControl*) override {}
        // Answering 1 means the listener has used the click, so the control is not asked.
        int32_t controlModifierClicked(CControl*, int32_t) override { return 1; }
    } listener;
    struct CountingControl : PlainControl {
        using PlainControl::PlainControl;
        // The comma expression counts the call and then answers 1, which is a handled click.
        int32_t mouseDown(const CPoint&, int32_t) override { return ++downs, 1; }
        int downs = 0;
    };
    auto* control = new CountingControl(CRect(0, 0, 50, 50), &listener);
    frame->addView(control);
    EXPECT_EQ(frame->mouseDown(CPoint(10, 10), kLButton | kShift), kMouseHandled);
    EXPECT_EQ(control->downs, 0);
    // The shifted click counts as handled, yet no view is remembered for the release.
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    frame->mouseDown(CPoint(10, 10), kLButton);
    EXPECT_EQ(control->downs, 1);
}

// "b" was added last and is asked first; it declines, so the key moves on to "a". With both
// declining, pressKey answers false and the key appears in the list passed to the host.
TEST_F(EventRouting, KeysGoToTheLastChildThatUsesThemAndTheRestToTheHost)
{
    RecordingView* a = addRecorder(frame, CRect(0, 0, 10, 10), "a");
    addRecorder(frame, CRect(0, 0, 10, 10), "b");
    a->keyAnswer = 1;
    EXPECT_TRUE(window().pressKey(KeyRecord{0, kKeyReturn, 0}));
    EXPECT_EQ(log, (EventLog{"b:key", "a:key"}));
    a->keyAnswer = -1;
    EXPECT_FALSE(window().pressKey(KeyRecord{0, kKeyEscape, 0}));
    ASSERT_EQ(window().passedKeys().size(), 1u);
    EXPECT_EQ(window().passedKeys()[0].key.virtualKey, kKeyEscape);
}

TEST_F(EventRouting, DeepLookupsFollowNestedOrigins)
{
    CViewContainer* nested = addContainer(frame, CRect(100, 50, 300, 250));
    RecordingView* child = addRecorder(nested, CRect(10, 5, 40, 30), "child");
    EXPECT_EQ(frame->viewAtPoint(CPoint(120, 60), true), child);
    // Without the deep flag viewAtPoint stops at the direct child. containerAtPoint without it
    // stays at the frame itself.
    EXPECT_EQ(frame->viewAtPoint(CPoint(120, 60), false), nested);
    EXPECT_EQ(frame->containerAtPoint(CPoint(120, 60), false), frame);
    EXPECT_EQ(frame->containerAtPoint(CPoint(120, 60), true), nested);
    CPoint p(120, 60);
    child->frameToLocal(p);
    // Only the container's origin is subtracted: (120,60) less (100,50). The child's own origin
    // (10,5) is not, so local means the parent's coordinates here.
    EXPECT_EQ(p, CPoint(20, 10));
}

// Three references to the view exist at once: the mouse-down and hover views in the box and the
// focus view in the frame. Removal has to clear all of them, or later events would reach a
// destroyed object.
TEST_F(EventRouting, RemovingAViewClearsEveryReferenceToIt)
{
    CViewContainer* box = addContainer(frame, CRect(0, 0, 200, 200));
    RecordingView* view = addRecorder(box, CRect(0, 0, 50, 50), "v");
    view->setWantsFocus(true);
    window().movePointer(CPoint(10, 10), 0);
    frame->mouseDown(CPoint(10, 10), kLButton);
    frame->setFocusView(view);
    ASSERT_EQ(box->getMouseDownView(), view);
    ASSERT_EQ(box->getMouseOverView(), view);
    EXPECT_TRUE(box->removeView(view, true));
    EXPECT_EQ(box->getMouseDownView(), nullptr);
    EXPECT_EQ(box->getMouseOverView(), nullptr);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    // The release goes nowhere instead of to a destroyed view.
    EXPECT_EQ(frame->mouseUp(CPoint(10, 10), 0), kMouseHandled);
    // Asked directly, the box has no mouse-down view left and reports the release as not handled,
    // although the frame above answered handled.
    EXPECT_EQ(box->mouseUp(CPoint(10, 10), 0), kMouseNotHandled);
}

TEST_F(EventRouting, RemovingAStrangerChangesNothingAndRemoveAllWithoutReleaseKeepsChildrenAlive)
{
    RecordingView* kept = addRecorder(frame, CRect(0, 0, 10, 10), "kept");
    RecordingView stranger(CRect(), "stranger", log);
    EXPECT_FALSE(frame->removeView(&stranger, false));
    EXPECT_EQ(frame->viewCount(), 1);
    kept->retain();
    EXPECT_TRUE(frame->removeAll(false));
    EXPECT_EQ(frame->viewCount(), 0);
    // retain() added one reference and removeAll(false) did not drop the frame's, which makes two.
    // The two release() calls below balance them.
    EXPECT_EQ(kept->referenceCount(), 2);
    EXPECT_FALSE(kept->isAttached());
    kept->release();
    kept->release();
}

TEST_F(EventRouting, DragEventsNeedAFrame)
{
    CViewContainer loose(CRect(0, 0, 100, 100));
    loose.addView(new RecordingView(CRect(0, 0, 50, 50), "v", log));
    // The point lies inside the child, so the missing frame is what makes the drop fail.
    EXPECT_FALSE(loose.onDrop(nullptr, CPoint(10, 10)));
    loose.onDragEnter(nullptr, CPoint(10, 10));
    EXPECT_EQ(loose.getDragOverView(), nullptr);
}

TEST_F(EventRouting, MessagesAndClassNames)
{
    CViewContainer* box = addContainer(frame, CRect(0, 0, 10, 10));
    EXPECT_EQ(box->handleMessage(nullptr, CViewContainer::kMsgCheckIfViewContainer), 1);
    EXPECT_TRUE(frame->isKindOf("CFrame"));
    EXPECT_TRUE(frame->isKindOf("CView"));
    EXPECT_FALSE(box->isKindOf("CFrame"));
    EXPECT_STREQ(box->className(), "CViewContainer");
    PlainControl control(CRect(0, 0, 1, 1));
    // className() can name a base class: this control reports "CView", although isKindOf() knows
    // it as a CControl. Use isKindOf() to test for a type.
    EXPECT_STREQ(control.className(), "CView");
    EXPECT_TRUE(control.isKindOf("CControl"));
    EXPECT_FALSE(control.isKindOf("CViewContainer"));
}

} // namespace
} // namespace velmotest
