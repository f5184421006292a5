/*
 * Tests the page windows of the display area, as a group inside the fixture's display and singly,
 * made from a record. In the group tests a click goes through the headless frame at the middle of
 * a title bar, so whichever view lies on top there receives it; open flags are read right after
 * the click, while rectangles move with redraws on the manual clock. Windows made from a record
 * belong to the test, which must release them itself.
 */
#include "DisplayFixture.h"

namespace displaytest {
namespace {

using PageWindowTest = DisplayFixture;

TEST_F(PageWindowTest, OpeningAWindowClosesItsPageMatesButNotItsPageSharers)
{
    Velmo_AttachedWindow* envelope = page("Envelope");
    Velmo_AttachedWindow* ring = page("Ring Mod.");
    Velmo_AttachedWindow* freq = page("Freq Mod.");
    Velmo_AttachedWindow* lfo = page("LFO");
    ASSERT_TRUE(envelope && ring && freq && lfo);
    EXPECT_FALSE(envelope->isOpen());

    // The open flag and the page parameter change within the click, so no redraw is needed before
    // the checks.
    clickTitle(envelope);
    EXPECT_TRUE(envelope->isOpen());
    EXPECT_EQ(display->pageLeft().intValue(), 1);

    clickTitle(ring);
    // A click toggles a window, so this one opens the second window of page 2. Had the click on
    // its page sharer already opened it, this click would close it and the check below would fail.
    clickTitle(freq);
    EXPECT_FALSE(envelope->isOpen());
    EXPECT_TRUE(ring->isOpen());
    EXPECT_TRUE(freq->isOpen()); // page 2 too
    EXPECT_FALSE(lfo->isOpen()); // the other page area

    // Going back to page 1 must close both windows of page 2, not just the one clicked last.
    clickTitle(envelope);
    EXPECT_TRUE(envelope->isOpen());
    EXPECT_FALSE(ring->isOpen());
    EXPECT_FALSE(freq->isOpen());
}

TEST_F(PageWindowTest, WindowWithoutPageParameterOpensAndClosesOnlyByItsTitle)
{
    Velmo_AttachedWindow* system = page("System");
    ASSERT_NE(system, nullptr);
    clickTitle(system);
    EXPECT_TRUE(system->isOpen());
    // Open, the system page's title runs centred across its whole top: a click there (over
    // the LFO title it covers) closes the system page and opens nothing underneath.
    clickTitle(page("LFO"));
    EXPECT_FALSE(page("LFO")->isOpen());
    EXPECT_FALSE(system->isOpen());
    clickTitle(system);
    EXPECT_TRUE(system->isOpen());
    clickTitle(system);
    EXPECT_FALSE(system->isOpen());
}

TEST_F(PageWindowTest, OpenSystemPageCoversTheLowerTitleBars)
{
    Velmo_AttachedWindow* system = page("System");
    Velmo_AttachedWindow* limiter = page("Limiter");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(limiter, nullptr);
    clickTitle(system);
    // The limiter's title bar reaches further right than the rest; its arrow must not
    // poke out from under the open system page.
    CRect covered;
    // This size is read right after the click, with no redraw in between, so it doesn't depend on
    // how far the opening animation has come.
    system->getViewSize(covered);
    EXPECT_GE(covered.right, limiter->getTitleRect().right);
    clickTitle(limiter);
    EXPECT_FALSE(limiter->isOpen());
    EXPECT_TRUE(system->isOpen());
}

TEST_F(PageWindowTest, SecondClickReversesTheAnimationFromWhereItIs)
{
    Velmo_AttachedWindow* lfo = page("LFO");
    const CRect title = lfo->getTitleRect();
    const CRect full = lfo->viewSize();
    clickTitle(lfo);
    redrawAfter(60); // half of the 120 ms step
    const double grown = lfo->getCurrentRect().bottom;
    // Growth is linear in time: 60 of 120 ms puts the bottom edge halfway between the title's
    // bottom and the full window's bottom.
    EXPECT_NEAR(grown, title.bottom + (full.bottom - title.bottom) * 0.5, 0.01);
    EXPECT_TRUE(lfo->isAnimating());

    clickTitle(lfo);
    EXPECT_FALSE(lfo->isOpen());
    redrawAfter(60);
    // The way back starts at the height reached, not at the full height, and takes a whole step of
    // its own. After 60 ms half of the distance from there to the title is left.
    EXPECT_NEAR(lfo->getCurrentRect().bottom, grown + (title.bottom - grown) * 0.5, 0.01);
    // One more redraw of 120 ms would cover the rest; twenty leave a wide margin and also show
    // that the window stays put once it has arrived.
    for (int i = 0; i < 20; ++i)
        redrawAfter(120);
    // Compared exactly, so the animation must end on the title rectangle itself and not merely
    // near it.
    EXPECT_EQ(lfo->getCurrentRect(), title);
    EXPECT_FALSE(lfo->isAnimating());
}

TEST_F(PageWindowTest, EveryWindowLiesInsideTheDisplayArea)
{
    // Page rectangles count from the display's own corner, not from the frame, so the area is
    // moved to (0, 0) and keeps just its size, 496 × 156.
    const CRect area(0, 0, display->viewSize().width(), display->viewSize().height());
    for (int i = 0; i < CMultiDisplay::kPageCount; ++i) {
        const CMultiDisplay::PageRects r = CMultiDisplay::pageRects(i);
        for (const CRect& rect : {r.window, r.title}) {
            EXPECT_GE(rect.left, area.left) << i;
            EXPECT_GE(rect.top, area.top) << i;
            EXPECT_LE(rect.right, area.right) << i;
            EXPECT_LE(rect.bottom, area.bottom) << i;
        }
    }
}

TEST_F(PageWindowTest, EachWindowHasTheTitleKindOfItsTitleBar)
{
    using enum TitleKind;
    const struct {
        const char* title;
        TitleKind kind;
    } cases[] = {
        {"Envelope", kTopRight},      {"LFO", kTopLeft},          {"Ring Mod.", kBottomRight},
        {"Freq Mod.", kBottomRight},  {"Distortion", kBottomLeft}, {"Limiter", kBottomRight},
        {"System", kTopRight},
    };
    for (const auto& c : cases) {
        Velmo_AttachedWindow* window = page(c.title);
        ASSERT_NE(window, nullptr) << c.title;
        EXPECT_EQ(window->getTitleKind(), c.kind) << c.title;
    }
}

// Kinds 1 and 3 put the arrow at the title's left end, 0 and 2 at its right end; 2 and 3
// are title bars at the bottom, whose arrow is flipped.
TEST(PageWindowTitle, TheTitleKindPlacesTheArrow)
{
    const struct {
        int32_t number;
        bool atLeft;
        bool atBottom;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        const auto kind = static_cast<TitleKind>(c.number);
        EXPECT_EQ(arrowAtLeft(kind), c.atLeft) << c.number;
        EXPECT_EQ(titleAtBottom(kind), c.atBottom) << c.number;
        Velmo_AttachedWindow::CInfo record;
        record.viewRect = CRect(10, 10, 120, 80);
        record.titleRect = CRect(10, 10, 120, 25);
        record.titleKind = kind;
        auto* window = static_cast<Velmo_AttachedWindow*>(record.create());
        // The arrow box is a square, 4 pixels larger than the title's font size. At the right end
        // it stops 2 pixels short of the title's edge: with font size s its left side is 120 − 2 −
        // (4 + s) = 114 − s. At the left end it starts at 10, with no gap. Its top is the title's
        // top for all four kinds.
        const double side = 4.0 + record.titleFontSize;
        const CRect& title = window->getTitleRect();
        const double left = c.atLeft ? title.left : title.right - 2.0 - side;
        EXPECT_EQ(window->getArrowBox(), CRect(left, title.top, left + side, title.top + side)) << c.number;
        window->release();
    }
}

TEST(PageWindowCopy, ACopyOwnsDialsOfItsOwn)
{
    // The dials keep a pointer to this parameter, so it has to outlive both windows.
    Orvek::ParameterProperty parameter;
    parameter.setup({"AMOUNT", "Amount", "Amount", 0.0f, 1.0f, 0.25f, 0.0f, true, 0.0f, 1, 0});
    Velmo_AttachedWindow::CInfo record;
    record.viewRect = CRect(10, 10, 120, 80);
    record.titleRect = CRect(10, 10, 120, 25);
    record.titleText = "Page";
    auto* original = static_cast<Velmo_AttachedWindow*>(record.create());
    Velmo_MiniDial::CInfo dial;
    dial.viewRect = CRect(5, 20, 105, 32);
    dial.parameter = &parameter;
    Velmo_MiniDial* own = original->addDial(dial);
    // The dial's record is shifted by the window's corner (10, 10): 5 + 10 = 15, 20 + 10 = 30, 105
    // + 10 = 115, 32 + 10 = 42.
    EXPECT_EQ(own->viewSize(), CRect(15, 30, 115, 42)); // relative to the window

    auto* copy = static_cast<Velmo_AttachedWindow*>(original->clone());
    ASSERT_EQ(copy->dialCount(), 1);
    EXPECT_NE(copy->dialAt(0), own);
    // A copied dial has to name the copy as its parent; the old parent is destroyed below while
    // the copy lives on.
    EXPECT_EQ(copy->dialAt(0)->getParentView(), copy);
    EXPECT_EQ(copy->dialAt(0)->getParameter(), &parameter);
    // Released before the parameter changes, so the change is announced when the first dial no
    // longer exists. A listener it left behind would be called here.
    original->release();
    parameter.setValue(0.75f); // the copy's dial still listens; the original's is gone
    EXPECT_TRUE(copy->dialAt(0)->isDirty());
    copy->release();
}

} // namespace
} // namespace displaytest
