/*
 * Feeds sample blocks to the analyser renderer, lets it draw on a context without a window and
 * reads the pixels back. A column's topmost ink stands for the height of the curve, which is
 * compared with a level worked out by hand. The renderer keeps a grid cache between calls, so the
 * grid tests count its rebuilds and wipe the canvas between draws to control the background it
 * sees.
 */
#include "velmo/controls/analyser/FFTRenderer.h"
#include "velmo/drawing/DrawContext.h"

#include "canvas/VelmoCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Velmo;

namespace {

// A plot of 300 × 100 at (10, 10) on a context of its own, opaque black.
class FFTRendererTest : public ::testing::Test {
protected:
    FFTRendererTest()
    {
        renderer.setSampleRate(44100.0f);
        // Without the peak display the topmost ink in a column can be taken for the current
        // spectrum.
        renderer.setPeakDisplay(false);
        clear();
    }
    void clear() { context.getCanvas()->clearAll(0, 0, 0, 255); }
    // The brightest of the three colours, so a line of any tint counts. Alpha is left out because
    // the cleared canvas is opaque everywhere.
    uint8_t ink(int x, int y) const
    {
        const uint8_t* p = context.getCanvas()->attachedBuffer().row_ptr(y) + x * 4;
        return std::max({p[0], p[1], p[2]});
    }
    // The topmost row with ink in a column of the plot, −1 for none.
    int topInk(int x) const
    {
        // The scan starts above the plot and goes 30 rows below its bottom at 110, so a curve
        // drawn outside it is noticed too. The threshold of 30 skips faint edge pixels.
        for (int y = 0; y < 140; ++y)
            if (ink(x, y) > 30)
                return y;
        return -1;
    }
    void feed(float frequency, float amplitude)
    {
        std::vector<float> samples(2048);
        for (int i = 0; i < 2048; ++i)
            samples[static_cast<std::size_t>(i)] =
                amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / 44100.0));
        renderer.addSamples(samples.data(), nullptr, 2048, nullptr);
    }

    CFFTRenderer renderer{22, 22050};
    CDrawContext context{nullptr};
    const CRect plot{10, 10, 310, 110};
};

} // namespace

// The gap from 50 to 125 Hz is cut into steps of 75 / 6 = 12.5 Hz, which leaves five lines inside
// it. These values are exact in a float, so they can be compared for equality.
TEST(AnalyserGridTest, FineLinesDivideEachGapInSix)
{
    std::vector<float> between;
    for (const auto& line : analyserGridLines())
        if (!line.main && line.frequency > 50.0f && line.frequency < 125.0f)
            between.push_back(line.frequency);
    EXPECT_EQ(between, (std::vector<float>{62.5f, 75.0f, 87.5f, 100.0f, 112.5f}));
    EXPECT_EQ(analyserGridLines().front().frequency, 25.0f); // no fine lines before the first
}

TEST(AnalyserGridTest, LabelsInHertzAndKilohertz)
{
    EXPECT_EQ(analyserLabel(1000.0f), "1 kHz");
    EXPECT_EQ(analyserLabel(16000.0f), "16 kHz");
    EXPECT_EQ(analyserLabel(500.0f), "500 Hz");
    EXPECT_EQ(analyserLabel(25.0f), "25 Hz");
}

// Zero has no finite decibel level, so the curve has to be held at the plot's lower edge, 110,
// give or take one row.
TEST_F(FFTRendererTest, SilenceDrawsAlongTheBottomEdge)
{
    const std::vector<float> silence(2048, 0.0f);
    renderer.addSamples(silence.data(), silence.data(), 2048, nullptr);
    renderer.drawSpectrum(&context, &plot);
    for (int x : {20, 150, 300}) {
        EXPECT_GE(topInk(x), 109) << x;
        EXPECT_LE(topInk(x), 111) << x;
    }
}

TEST_F(FFTRendererTest, SinePeaksAtItsFrequencyAndLevel)
{
    // 1/100 amplitude: 20 log10(0.0021) + 40 = −13.6 dB, 76.4 % up the plot.
    feed(93.0f * 44100.0f / 2048.0f, 0.01f);
    renderer.drawSpectrum(&context, &plot);
    int peakX = -1;
    int peakY = 200;
    for (int x = 10; x < 310; ++x) {
        const int y = topInk(x);
        // The strict comparison keeps the leftmost of several equally high columns.
        if (y >= 0 && y < peakY) {
            peakY = y;
            peakX = x;
        }
    }
    const float shown = renderer.frequencyAtPosition(static_cast<float>(peakX - 10), 300.0f);
    // The axis is logarithmic: one of 300 columns spans ln(22050 / 22) / 300, about 2.3 % in
    // frequency, so 3 % allows for roughly one column.
    EXPECT_NEAR(shown, 2002.6f, 2002.6f * 0.03f);
    // The plot shows 90 dB from its bottom up. −13.6 dB is 76.4 dB above that, or 85 of 100 rows,
    // so y is about 25.
    const double expectedY = 110.0 - (90.0 + 40.0 + 20.0 * std::log10(0.0021)) / 90.0 * 100.0;
    EXPECT_NEAR(peakY, expectedY, 2.0);
}

TEST_F(FFTRendererTest, ZeroWidthDrawsNothing)
{
    const CRect empty(10, 10, 10, 110);
    renderer.drawSpectrum(&context, &empty);
    renderer.drawGrid(&context, &empty, true);
    EXPECT_EQ(renderer.gridRebuilds(), 0);
}

TEST_F(FFTRendererTest, GridCacheIsRebuiltOnlyWhenSizeOrBackgroundChange)
{
    renderer.drawGrid(&context, &plot, false);
    EXPECT_EQ(renderer.gridRebuilds(), 1);
    // The drawn grid would otherwise be part of the background at the next call and make the cache
    // look out of date.
    clear();
    renderer.drawGrid(&context, &plot, false);
    EXPECT_EQ(renderer.gridRebuilds(), 1);
    // A new background under the plot.
    context.getCanvas()->clearAll(0, 40, 0, 255);
    renderer.drawGrid(&context, &plot, false);
    EXPECT_EQ(renderer.gridRebuilds(), 2);
    context.getCanvas()->clearAll(0, 40, 0, 255);
    const CRect wider(10, 10, 410, 110);
    renderer.drawGrid(&context, &wider, false);
    EXPECT_EQ(renderer.gridRebuilds(), 3);
    context.getCanvas()->clearAll(0, 40, 0, 255);
    // Same size and background as before, so this rebuild comes from the last argument alone.
    renderer.drawGrid(&context, &wider, true);
    EXPECT_EQ(renderer.gridRebuilds(), 4);
}

TEST_F(FFTRendererTest, GridDrawsFrameMainLinesAndLevelLines)
{
    renderer.drawGrid(&context, &plot, true);
    // The 1 kHz line: x = floor((L(1000) − L(22)) × 299 / (L(22050) − L(22))) + 0.5.
    const double span = std::log(22050.0 / 22.0);
    const int x = 10 + static_cast<int>(std::floor(std::log(1000.0 / 22.0) * 299.0 / span));
    // x is 10 + 165 = 175, and the column three to the right serves as the reference beside the
    // line.
    EXPECT_GT(ink(x, 60), ink(x + 3, 60));
    // The −12 dB line.
    const int y = 10 + static_cast<int>(std::floor(100.0 - (78.0 / 90.0) * 99.0));
    // y is 10 + floor(100 − 85.8) = 24. Three rows lower the canvas has to be untouched black.
    EXPECT_GT(ink(200, y), 0);
    EXPECT_EQ(ink(200, y + 3), 0);
}
