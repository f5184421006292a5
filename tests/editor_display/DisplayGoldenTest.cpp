/*
 * Draws the whole display area over its background and compares the pixels with a stored picture.
 * Parameters, analyser samples and bar levels are all fixed and time comes from the manual clock,
 * so the same picture is expected on each run. The feed must come before the drawing, and the
 * comparison reads the frame's back buffer directly.
 */
#include "DisplayFixture.h"

#include "tests/support/Golden.h"
#include "velmo/drawing/Bitmap.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace displaytest {
namespace {

// A mix of low harmonics over falling noise, so the analyser shows a musical spectrum.
std::vector<float> syntheticBlock(int frames)
{
    std::vector<float> out(static_cast<size_t>(frames));
    // A fixed seed gives the same noise each run, which a stored picture needs.
    uint32_t seed = 12345;
    float low = 0.0f;
    for (int i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give 0 up to just below 1, so the noise lies from −0.5
        // to just below 0.5. A float holds 24 bits exactly.
        const float noise = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        // A one-pole low-pass: each sample moves 8 % of the way to the noise, which weakens the
        // high frequencies.
        low += 0.08f * (noise - low);
        const double t = i / 44100.0;
        const double tone = 0.30 * std::sin(2 * M_PI * 110 * t) + 0.16 * std::sin(2 * M_PI * 220 * t) +
                            0.08 * std::sin(2 * M_PI * 330 * t) + 0.05 * std::sin(2 * M_PI * 1760 * t);
        out[static_cast<size_t>(i)] = 0.12f * (static_cast<float>(tone) + 0.9f * low + 0.02f * noise);
    }
    return out;
}

class DisplayGoldenTest : public DisplayFixture {
protected:
    DisplayGoldenTest() : background(new CBitmap("Background.png", false)) { frame->setBackground(background); }
    ~DisplayGoldenTest() override { background->release(); }

    void feed()
    {
        param(P::kLowPassFreq).setValue(5200.0f);
        param(P::kLowPassQ).setValue(0.45f);
        param(P::kLowPassSlope).setValue(3.0f);
        param(P::kHighPassFreq).setValue(180.0f);
        param(P::kHighPassQ).setValue(0.3f);
        param(P::kHighPassSlope).setValue(2.0f);
        param(P::kLpStrength).setValue(0.6f);
        param(P::kHpStrengthLfo).setValue(0.5f);
        CPlotDisplay* plot = display->plot();
        plot->setModulatedFrequencies(2600.0f, 260.0f);
        plot->setModulatedFrequencies2(8000.0f, 120.0f);
        const std::vector<float> block = syntheticBlock(4096);
        plot->addAnalyserSamples(block.data(), block.data(), 4096);

        display->leftBar()->setLevels(1.25f, 1.1f); // a peak over 0 dB, held
        display->rightBar()->setLevels(0.8f, 0.7f);
        clock.advance(200);
        // The bars sink by small steps towards the quieter input while the clock stands still.
        // Only 200 ms have passed since the peak, within its one-second hold, so its marker stays
        // above the lit part.
        for (int i = 0; i < 60; ++i) {
            display->leftBar()->setLevels(0.35f, 0.3f);
            display->rightBar()->setLevels(0.25f, 0.2f);
        }
    }

    CBitmap* background;
};

TEST_F(DisplayGoldenTest, LitBarsAndMovedCurvesOverASpectrum)
{
    ASSERT_TRUE(background->isLoaded());
    feed();
    frame->setDirty(true);
    frame->drawNow();
    CMemoryBitmap* back = frame->getBackBuffer();
    // Bottom row first: the display area's top row and a negative stride.
    const auto row = static_cast<size_t>(back->height() - 1 - static_cast<int>(kTop));
    // With a buffer 488 rows high this is row 488 − 1 − 53 = 434, and 19 pixels of 4 bytes put the
    // corner 76 bytes into it. The negated stride then walks down the picture.
    const uint8_t* corner = back->bytes() + row * back->stride() + static_cast<size_t>(kLeft) * 4;
    EXPECT_TRUE(zxtest::matchesGolden("editor/display-area", corner, 496, 156, -back->stride()));
}

} // namespace
} // namespace displaytest
