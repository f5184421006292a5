/*
 * Tests how the keyboard focus moves with tab and clicks, and how a modal view takes over input.
 * The Focus fixture builds five fields, two of them in a box, and tab() sends the key through the
 * frame as a real key press would. A key answer of 1 means the key was used and -1 that it was
 * not. Modal tests start from an empty frame and hand their own views to setModalView().
 */
#include "ViewFixtures.h"

namespace velmotest {
namespace {

// Five focusable fields: a, b at the top level, c, d inside a box, e after it.
class Focus : public FrameTest {
protected:
    // The order of creation is the tab order the tests expect. Fields in the box have box
    // coordinates: "c" at y 0 lies at y 100 in the frame.
    Focus()
    {
        a = field(frame, 0, "a");
        b = field(frame, 20, "b");
        box = addContainer(frame, CRect(0, 100, 200, 200));
        c = field(box, 0, "c");
        d = field(box, 20, "d");
        e = field(frame, 300, "e");
    }
    RecordingView* field(CViewContainer* to, double y, const char* name)
    {
        RecordingView* v = addRecorder(to, CRect(0, y, 100, y + 15), name);
        v->setWantsFocus(true);
        return v;
    }
    // Tab (or shift+tab) through the frame's key handling.
    int32_t tab(bool back = false) { return frame->keyDown(KeyRecord{0, kKeyTab, static_cast<uint8_t>(back ? kModifierShift : 0)}); }

    RecordingView *a, *b, *c, *d, *e;
    CViewContainer* box;
};

TEST_F(Focus, TabWalksForwardIntoAndOutOfContainersThenClears)
{
    std::vector<CView*> seen;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tab(), 1);
        seen.push_back(frame->getFocusView());
    }
    EXPECT_EQ(seen, (std::vector<CView*>{a, b, c, d, e}));
    // Tab does not wrap around: after "e" the focus is cleared and the key counts as unused.
    EXPECT_EQ(tab(), -1);
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(Focus, ShiftTabWalksBackward)
{
    frame->setFocusView(e);
    std::vector<CView*> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tab(true), 1);
        seen.push_back(frame->getFocusView());
    }
    // Going backward, the box is entered at its last field, so "d" comes before "c".
    EXPECT_EQ(seen, (std::vector<CView*>{d, c, b, a}));
}

TEST_F(Focus, AViewThatUsesTabKeepsTheFocus)
{
    frame->setFocusView(a);
    // The focus view is offered the key first, and the focus moves on only when the view declines
    // it.
    a->keyAnswer = 1;
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(frame->getFocusView(), a);
}

TEST_F(Focus, LosingTheFocusRedrawsAndTellsTheOldView)
{
    frame->setFocusView(a);
    pass();
    // Dropping the earlier entries leaves what the second change causes. Gaining the focus logs
    // nothing for "b".
    log.clear();
    frame->setFocusView(b);
    EXPECT_EQ(log, (EventLog{"a:focusLost"}));
    EXPECT_TRUE(a->isDirty());
    EXPECT_TRUE(b->isDirty());
}

TEST_F(Focus, AClickOutsideTheFocusViewClearsTheFocusBeforeItIsDelivered)
{
    frame->setFocusView(a);
    b->downAnswer = 2;
    // (50,25) lies in "b", which spans y 20 to 35. It refuses the click, yet the focus is gone
    // from "a" all the same.
    frame->mouseDown(CPoint(50, 25), kLButton);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (EventLog{"a:focusLost", "b:down"}));
    frame->setFocusView(c);
    // y 105 is 5 inside the box and so within "c". A click inside the focus view keeps the focus,
    // even in a nested container.
    frame->mouseDown(CPoint(50, 105), kLButton);
    EXPECT_EQ(frame->getFocusView(), c);
}

class Modal : public FrameTest {};

TEST_F(Modal, OnlyTheModalViewGetsMouseAndWheel)
{
    RecordingView* under = addRecorder(frame, CRect(0, 0, 534, 488), "under");
    auto* modal = new RecordingView(CRect(100, 100, 200, 200), "modal", log);
    ASSERT_TRUE(frame->setModalView(modal));
    EXPECT_EQ(frame->mouseDown(CPoint(10, 10), kLButton), kMouseNotHandled);
    EXPECT_FALSE(frame->mouseWheel(CPoint(10, 10), 1.0f, 0));
    // The point lies outside the modal view, and yet this move is what logs "modal:moved". Clicks
    // and wheel turns at the same point are refused, and "under" hears nothing at all.
    frame->mouseMoved(CPoint(10, 10), 0);
    EXPECT_EQ(frame->mouseDown(CPoint(150, 150), kLButton), kMouseHandled);
    EXPECT_TRUE(frame->mouseWheel(CPoint(150, 150), 1.0f, 0));
    EXPECT_EQ(log, (EventLog{"modal:moved", "modal:down", "modal:wheel"}));
    (void)under;
}

TEST_F(Modal, AModalViewThatRefusesTheClickAnswersTwo)
{
    auto* modal = new RecordingView(CRect(100, 100, 200, 200), "modal", log);
    modal->downAnswer = 2;
    frame->setModalView(modal);
    EXPECT_EQ(frame->mouseDown(CPoint(150, 150), kLButton), kMouseNotHandled);
}

TEST_F(Modal, ASecondModalViewIsRefusedAndClearingRemovesTheFirst)
{
    auto* first = new RecordingView(CRect(0, 0, 10, 10), "first", log);
    auto* second = new RecordingView(CRect(0, 0, 10, 10), "second", log);
    ASSERT_TRUE(frame->setModalView(first));
    EXPECT_FALSE(frame->setModalView(second));
    EXPECT_EQ(frame->getModalView(), first);
    EXPECT_EQ(frame->viewCount(), 1);
    EXPECT_TRUE(frame->setModalView(nullptr));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->viewCount(), 0);
    // The frame refused this view and did not take it over, so the test still has to release it.
    // The first view needs no such call, because clearing the modal view removed it.
    second->release();
}

// The test never asks for focus on this view, but tab still reaches it as the modal view. A second
// tab finds no further stop and answers -1.
TEST_F(Modal, TabMovesTheFocusToAPlainModalView)
{
    auto* modal = new RecordingView(CRect(0, 0, 10, 10), "modal", log);
    frame->setModalView(modal);
    EXPECT_EQ(frame->keyDown(KeyRecord{0, kKeyTab, 0}), 1);
    EXPECT_EQ(frame->getFocusView(), modal);
    EXPECT_EQ(frame->keyDown(KeyRecord{0, kKeyTab, 0}), -1);
}

} // namespace
} // namespace velmotest
