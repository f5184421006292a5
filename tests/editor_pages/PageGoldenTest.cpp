/*
 * Golden tests for single editor pages: parameters or display values are set, the page's window is
 * opened and the result is compared with the stored golden of that page. Values go in before the
 * window opens, so the compared page already holds them.
 */
#include "tests/editor_pages/PageFixture.h"

#include <cmath>

namespace {

using namespace pagestest;

class PageGolden : public PageTest {};

TEST_F(PageGolden, EnvelopeWithAHistory)
{
    CEnvelopeWindow* window = envelope();
    window->zoomParameter().setValue(1.0f);
    for (int i = 0; i < 80; ++i) {
        // The decay restarts at 1.0 every 20 values and has fallen to about 0.25 by the 20th, so
        // the 80 values make four beats.
        const float beat = std::pow(0.93f, static_cast<float>(i % 20));
        // The second value adds 0, 0.1 or 0.2 in turn, which gives it a ripple that the first one
        // lacks.
        window->addEnvelopeValues(0.9f * beat, 0.55f * beat + 0.1f * static_cast<float>(i % 3));
    }
    open(window);
    EXPECT_TRUE(matchesGolden("page-envelope"));
}

TEST_F(PageGolden, LfoOnATriangleShifted)
{
    parameter(P::kLfoShape)->setValue(1.0f);
    parameter(P::kLfoShift)->setValue(0.25f);
    open(lfo());
    EXPECT_TRUE(matchesGolden("page-lfo"));
}

TEST_F(PageGolden, RingModLinkedShowsTheFedFrequency)
{
    parameter(P::kRingModLinkFreqPercent)->setValue(0.5f);
    CRingModWin* window = ringMod();
    window->setRootFrequency(1234.0f);
    window->applyDisplayValues();
    open(window);
    EXPECT_TRUE(matchesGolden("page-ringmod"));
}

TEST_F(PageGolden, FreqModWithTheFrequencyLinked)
{
    parameter(P::kFreqModLinkFreqPercent)->setValue(-0.4f);
    CFreqModWindow* window = freqMod();
    window->setLinkedValues(880.0f, 0.3f);
    window->applyDisplayValues();
    open(window);
    EXPECT_TRUE(matchesGolden("page-freqmod"));
}

TEST_F(PageGolden, DistortionWithTheRateLocked)
{
    parameter(P::kDistLevel)->setValue(0.6f);
    parameter(P::kRateLpLink)->setValue(1.0f);
    open(distortion());
    EXPECT_TRUE(matchesGolden("page-distortion"));
}

TEST_F(PageGolden, LimiterReducing)
{
    CLimiterWindow* window = limiter();
    window->setGainReduction(0.25f); // about −12 dB
    open(window);
    EXPECT_TRUE(matchesGolden("page-limiter"));
}

} // namespace
