/*
 * Feeds envelope levels to the page and reads back the curve points that drawing produces. Passes
 * gather into columns, the zoom parameter sets how many passes make one, and finished columns
 * enter at the right end of an 80 point history. The last test leaves the window out and runs a
 * writer and a reader thread on the history itself.
 */
#include "tests/editor_pages/PageFixture.h"

#include <atomic>
#include <thread>

namespace {

using namespace pagestest;

class EnvelopePage : public PageTest {
protected:
    void SetUp() override
    {
        window = envelope();
        open(window);
    }
    // The curve has 80 points and the newest column is the last, index 79. The points are brought
    // up to date by drawing, so call draw() after feeding levels.
    double newestLowPassY() const { return window->lowPassShape()[79].y; }

    CEnvelopeWindow* window = nullptr;
};

TEST_F(EnvelopePage, AColumnComesEveryPassesPerColumnPasses)
{
    for (int passes : {1, 5, 15}) {
        window->resetHistory();
        window->zoomParameter().setValue(static_cast<float>(passes));
        ASSERT_EQ(window->passesPerColumn(), passes);
        // One pass short of a column: at 5 passes, four loud ones leave the newest point at the
        // bottom and the fifth lifts it to the top.
        for (int i = 0; i < passes - 1; ++i)
            window->addEnvelopeValues(1.0f, 0.0f);
        draw();
        EXPECT_EQ(newestLowPassY(), window->lowPassCurveRect().bottom) << passes << " passes";
        window->addEnvelopeValues(1.0f, 0.0f);
        draw();
        EXPECT_EQ(newestLowPassY(), window->lowPassCurveRect().top) << passes << " passes";
    }
}

// A settled page is drawn again only when its curves moved: a column completed or the
// history cleared, not every pass.
TEST_F(EnvelopePage, OnlyAColumnOrAResetMarksTheSettledPage)
{
    window->zoomParameter().setValue(3.0f);
    const struct {
        const char* what;
        int passes;
        bool reset;
        bool marked;
    } cases[] = {
        {"one pass", 1, false, false},
        {"two passes", 2, false, false},
        {"a full column", 3, false, true},
        {"a reset", 0, true, true},
    };
    for (const auto& c : cases) {
        window->resetHistory();
        // Drawing clears the mark left by the reset, so what isDirty() tells below comes from this
        // case alone.
        draw();
        ASSERT_FALSE(window->isDirty()) << c.what;
        for (int i = 0; i < c.passes; ++i)
            window->addEnvelopeValues(0.5f, 0.5f);
        if (c.reset)
            window->resetHistory();
        EXPECT_EQ(window->isDirty(), c.marked) << c.what;
    }
}

TEST_F(EnvelopePage, LevelsMapOntoTheCurveRectangle)
{
    window->zoomParameter().setValue(1.0f);
    const CRect& r = window->lowPassCurveRect();
    const struct {
        float level;
        double y;
    } cases[] = {{2.0f, r.top}, {1.0f, r.top}, {0.5f, r.bottom - 0.5 * r.height()}, {0.0f, r.bottom}};
    for (const auto& c : cases) {
        window->addEnvelopeValues(c.level, c.level);
        draw();
        EXPECT_DOUBLE_EQ(newestLowPassY(), c.y) << c.level;
        // The two curves have separate rectangles, so distances from each top are compared.
        EXPECT_DOUBLE_EQ(window->highPassShape()[79].y - window->highPassCurveRect().top, c.y - r.top) << c.level;
    }
}

TEST_F(EnvelopePage, AColumnKeepsTheHighestLevelAndScrollsTowardTheStart)
{
    window->zoomParameter().setValue(2.0f);
    // Two passes make a column: the first holds max(1, 0) = 1, the second 0. The later column
    // pushes the peak from point 79 to 78.
    window->addEnvelopeValues(1.0f, 0.0f);
    window->addEnvelopeValues(0.0f, 0.0f);
    window->addEnvelopeValues(0.0f, 0.0f);
    window->addEnvelopeValues(0.0f, 0.0f);
    draw();
    EXPECT_EQ(window->lowPassShape()[78].y, window->lowPassCurveRect().top);
    EXPECT_EQ(window->lowPassShape()[79].y, window->lowPassCurveRect().bottom);
}

TEST_F(EnvelopePage, AnEmptySlotTakesNoRow)
{
    CEnvelopeWindow::CInfo record;
    record.parameters = {.lowPassAttack = parameter(P::kLpAttack), .lowPassStrength = parameter(P::kLpStrength)};
    CEnvelopeWindow* sparse = addPage<CEnvelopeWindow>(kEnvelope, record);
    ASSERT_EQ(sparse->dialCount(), 3); // two dials and the zoom
    EXPECT_EQ(sparse->dialAt(1)->getParameter(), parameter(P::kLpStrength));
    EXPECT_EQ(sparse->dialAt(1)->viewSize().top - sparse->dialAt(0)->viewSize().top, 14.0);
}

TEST_F(EnvelopePage, ACopyHasItsOwnZoom)
{
    auto* copy = static_cast<CEnvelopeWindow*>(window->clone());
    copy->zoomParameter().setValue(15.0f);
    EXPECT_EQ(copy->passesPerColumn(), 15);
    EXPECT_NE(window->passesPerColumn(), 15);
    // The copied dial must be bound to the copy's parameter, or turning it would zoom the first
    // window.
    EXPECT_EQ(copy->zoomDial()->getParameter(), &copy->zoomParameter());
    copy->release();
}

TEST(EnvelopeHistory, TheReaderNeverSeesAHalfWrittenHistory)
{
    // Every column holds the count of columns made so far: a complete history rises by
    // exactly one from each column to the next.
    constexpr int kLength = 80;
    Velmo::CEnvelopeHistory history(kLength);
    // With one pass per column each add() completes a column, which makes the column count equal
    // the value stored.
    history.setPassesPerColumn(1);
    std::atomic<bool> done{false};
    std::thread feed([&] {
        for (int column = 1; column <= 200000; ++column)
            history.add(static_cast<float>(column), 0.0f);
        done = true;
    });
    int torn = 0;
    while (!done) {
        if (!history.takeLatest())
            continue;
        const float* lp = history.lowPass();
        // Columns not yet filled are 0 and are skipped, so 0, 0, 1, 2 counts as whole while 5, 7
        // counts as torn.
        for (int i = 1; i < kLength; ++i)
            torn += lp[i - 1] != 0.0f && lp[i] != lp[i - 1] + 1.0f;
    }
    // After the join the last add() has finished, so the final value is certain. A float holds
    // 200000 exactly.
    feed.join();
    EXPECT_EQ(torn, 0);
    history.takeLatest(); // unless the loop took the last one already
    EXPECT_EQ(history.lowPass()[kLength - 1], 200000.0f);
}

} // namespace
