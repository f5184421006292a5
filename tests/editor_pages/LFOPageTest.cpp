/*
 * Drags the LFO page's dials and checks the steps they land on, then checks which parameters mark
 * the waveform preview for redrawing. The fixture opens the window first, which also draws the
 * preview once. The last test calls the static waveform mapping directly and needs no window.
 */
#include "tests/editor_pages/PageFixture.h"

#include <cmath>

namespace {

using namespace pagestest;

class LFOPage : public PageTest {
protected:
    void SetUp() override
    {
        window = lfo();
        open(window);
    }
    Orvek::ParameterProperty* rate() const { return parameter(P::kLfoRate); }
    CLFOWindow* window = nullptr;
};

TEST_F(LFOPage, SyncMakesTheRateANoteValueDial)
{
    parameter(P::kLfoSync)->setValue(1.0f);
    ASSERT_TRUE(window->isRateSynced());
    rate()->setNormalizedValue(0.0f);
    // 60 of 600 pixels: 0.1, the nearest of 23 steps is 2.
    drag(centreOf(window->slotDial(CLFOWindow::kRate)), -60.0);
    // 0.1 × 23 = 2.3 rounds to step 2, so the value is 2 / 23, about 0.087, and not the raw 0.1.
    EXPECT_NEAR(rate()->getNormalized(), 2.0f / 23.0f, 1e-6f);

    parameter(P::kLfoSync)->setValue(0.0f);
    ASSERT_FALSE(window->isRateSynced());
    rate()->setNormalizedValue(0.0f);
    drag(centreOf(window->slotDial(CLFOWindow::kRate)), -100.0); // 100 of 400 pixels
    EXPECT_NEAR(rate()->getNormalized(), 0.25f, 1e-6f);
}

TEST_F(LFOPage, TheTempoDialHasAStepPerBeat)
{
    Orvek::ParameterProperty* tempo = parameter(P::kLfoBpm);
    tempo->setNormalizedValue(0.0f);
    drag(centreOf(window->slotDial(CLFOWindow::kTempo)), -7.0); // 7 / 400 × 171 ≈ 3 steps
    EXPECT_NEAR(tempo->getNormalized(), 3.0f / 171.0f, 1e-6f);
}

TEST_F(LFOPage, OnlyWaveformAndShiftRedrawThePreview)
{
    // Opening the window in SetUp() has drawn the preview, so it starts out unmarked.
    ASSERT_FALSE(window->isPreviewDirty());
    parameter(P::kLpStrengthLfo)->setValue(1.0f);
    EXPECT_FALSE(window->isPreviewDirty());
    parameter(P::kLfoShift)->setValue(0.5f);
    EXPECT_TRUE(window->isPreviewDirty());
    draw();
    EXPECT_FALSE(window->isPreviewDirty());
}

TEST(LFOPreview, WaveformValuesRoundAndTheRandomStepDrawsAsSquare)
{
    const struct {
        float value;
        int drawn;
    } cases[] = {{0.0f, 0}, {0.99f, 1}, {2.97f, 2}, {4.0f, 4}, {5.0f, 7}, {4.985f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(CLFOWindow::previewWaveform(c.value), c.drawn) << c.value;
}

} // namespace
