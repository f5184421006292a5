/*
 * Feeds gains to the limiter page's meter and checks the length of its bar, how it rises and falls
 * over repeated passes, and where it sits.
 */
#include "tests/editor_pages/PageFixture.h"

#include <cmath>
#include <limits>

namespace {

using namespace pagestest;

class LimiterPage : public PageTest {
protected:
    void SetUp() override { window = limiter(); }
    CLimiterWindow* window = nullptr;
};

TEST_F(LimiterPage, TheBarShowsOnlyReduction)
{
    const struct {
        float gain;
        float fraction;
    } cases[] = {
        {1.0f, 0.0f},    {1.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.5f, 6.0206f / 24.0f},
        {0.063f, 1.0f}, {0.01f, 1.0f}, {0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // The meter keeps state between calls, so each case starts from its own copy.
        CLimiterWindow fresh(*window);
        fresh.setGainReduction(c.gain);
        EXPECT_NEAR(fresh.reductionFraction(), c.fraction, 0.002f) << c.gain;
        fresh.setGainReduction(c.gain); // a gain above 1 never builds up
        EXPECT_NEAR(fresh.reductionFraction(), c.fraction, 0.002f) << c.gain;
    }
}

TEST_F(LimiterPage, ReductionShowsAtOnceAndRecoversSlowly)
{
    window->setGainReduction(0.063f);
    window->setGainReduction(1.0f);
    EXPECT_GT(window->reductionFraction(), 0.9f);
    for (int pass = 0; pass < 100; ++pass)
        window->setGainReduction(1.0f);
    const float recovering = window->reductionFraction();
    EXPECT_GT(recovering, 0.0f);
    EXPECT_LT(recovering, 0.5f);
    // 0.1 is 20 dB, more than the bar still shows, so it jumps up in one call.
    window->setGainReduction(0.1f);
    EXPECT_NEAR(window->reductionFraction(), 20.0f / 24.0f, 0.002f);
}

TEST_F(LimiterPage, TheMeterSitsBetweenTheThirdAndTheFourthDial)
{
    const CRect window0 = CMultiDisplay::pageRects(kLimiter).window;
    CRect meter = window->meterRect();
    // The rectangle is a copy, moved here to be relative to the window's corner.
    meter.offset(-window0.left, -window0.top);
    EXPECT_TRUE(meter == CRect(7, 46, 109, 58));
    EXPECT_EQ(window->dialAt(3)->viewSize().top - window0.top, 66.0);
}

} // namespace
