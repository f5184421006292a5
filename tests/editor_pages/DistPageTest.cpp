/*
 * Clicks and drags the distortion page's dials through the headless frame. One test locks and
 * unlocks the rate dial through its link parameter, the other builds the page from a record with
 * only three parameters. Each test adds its own window and opens it before sending mouse events.
 */
#include "tests/editor_pages/PageFixture.h"

namespace {

using namespace pagestest;

class DistPage : public PageTest {};

TEST_F(DistPage, TheLinkedRateDialTakesNoClick)
{
    CDistWindow* window = distortion();
    open(window);
    parameter(P::kRateLpLink)->setValue(1.0f);
    ASSERT_TRUE(window->isDialLocked());
    // Starting at the middle leaves room both ways, so a drag in either direction would show.
    parameter(P::kRateReduceLevel)->setNormalizedValue(0.5f);
    drag(centreOf(window->slotDial(2)), -40.0);
    EXPECT_FLOAT_EQ(parameter(P::kRateReduceLevel)->getNormalized(), 0.5f);
    // An empty log means the locked dial did not even begin an edit.
    EXPECT_TRUE(editor.log.empty());
    EXPECT_TRUE(window->isOpen());

    parameter(P::kRateLpLink)->setValue(0.0f);
    drag(centreOf(window->slotDial(2)), -40.0);
    EXPECT_GT(parameter(P::kRateReduceLevel)->getNormalized(), 0.6f);
}

TEST_F(DistPage, ThreeParametersGiveThreeDialsAndTheRestIsWindow)
{
    CDistWindow::CInfo record;
    record.parameters = {.level = parameter(P::kDistLevel),
                         .levelPrePost = parameter(P::kDistPrePost),
                         .rate = parameter(P::kRateReduceLevel)};
    CDistWindow* window = addPage<CDistWindow>(kDistortion, record);
    open(window);
    ASSERT_EQ(window->dialCount(), 3);
    // A point 20 pixels under the last dial, where a further row would be.
    const CPoint below(window->slotDial(2)->viewSize().getCenter().x, window->slotDial(2)->viewSize().bottom + 20);
    EXPECT_EQ(window->mouseDown(below, kLButton), kMouseNotHandled);
    EXPECT_EQ(window->capturedDial(), nullptr);
    EXPECT_TRUE(window->isOpen());
}

} // namespace
