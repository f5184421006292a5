#include "editor/display/LineVUBar.h"

#include "velmo/platform/headless/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using Velmo::CLineVUBar;

struct SegmentCase {
    float db;
    int topLit;
};

TEST(LevelBarSegments, SixtyThreeSegmentsOnTheScaleFromMinus48ToPlus7)
{
    constexpr int n = 63; // a bar 126 pixels high
    ASSERT_EQ(CLineVUBar::segmentCount(126.0), n);
    const SegmentCase cases[] = {
        {7.0f, n - 1},                  // all lit
        {30.0f, n},                     // above the scale: all lit
        {0.0f, 53},                     // segments 0..53 (floor(63 − 7 / (55/63)) − 1)
        {-47.0f, 0},                    // the first segment
        {-48.0f, -1},                   // nothing
        {CLineVUBar::kNoLevel, -1},     // start value
        {CLineVUBar::kNoPeak, -1},      // start peak: no marker
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(CLineVUBar::topSegment(c.db, n), c.topLit) << c.db << " dB";
}

TEST(LevelBarPeakHold, HoldsOneSecondThenFallsTwoDbPer60MsDownToMinus100)
{
    Velmo::ManualClock clock(10000);
    CLineVUBar bar(Velmo::CRect(0, 0, 20, 126), nullptr);
    EXPECT_EQ(bar.level(0), CLineVUBar::kNoLevel);

    bar.setLevels(1.0f, 0.5f); // the follower rises at once
    EXPECT_NEAR(bar.level(0), 0.0f, 1e-3f);
    EXPECT_NEAR(bar.level(1), -6.02f, 1e-2f);
    for (int i = 0; i < 2000; ++i)
        bar.setLevels(0.0f, 0.0f); // ...and falls by 1 % per update
    EXPECT_LT(bar.level(0), -150.0f);
    EXPECT_NEAR(bar.peak(0), 0.0f, 1e-3f);

    struct Step {
        uint32_t advanceMs;
        float peak;
    };
    const Step steps[] = {
        {999, 0.0f},   // held
        {2, 0.0f},     // the fall starts from here
        {30, -1.0f},   // half a step: fractional
        {60, -3.0f},
        {60000, -100.0f},
    };
    for (const Step& s : steps) {
        clock.advance(s.advanceMs);
        bar.setLevels(0.0f, 0.0f);
        EXPECT_NEAR(bar.peak(0), s.peak, 1e-3f) << "after +" << s.advanceMs << " ms";
    }

    bar.reset();
    EXPECT_EQ(bar.level(1), CLineVUBar::kNoLevel);
    EXPECT_EQ(bar.peak(1), CLineVUBar::kNoPeak);
}

} // namespace
