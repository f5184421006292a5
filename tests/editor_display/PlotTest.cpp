/*
 * Checks the numbers behind the plot: its frequency axis, the filter curves, the pushed cut-offs
 * and the analyser's spectrum. The plot reads its parameters through an array of pointers in role
 * order. Curves are recalculated by a call to updateCurves, so a test changes parameters, calls it
 * and then reads points. Curves 0 and 1 show the set low-pass and high-pass, and curve 2 the
 * low-pass at its pushed cut-off.
 */
#include "editor/display/PlotDisplay.h"

#include "effect/ParameterTable.h"
#include "velmo/controls/analyser/AnalyserEngine.h"
#include "velmo/drawing/DrawContext.h"
#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Velmo::CPlotDisplay;
namespace P = ZentraParameter;

// A plot 400 pixels wide over the plot's thirteen parameters from the effect's table.
class PlotTest : public testing::Test {
protected:
    PlotTest()
    {
        // Listed in the order of the plot's role constants, so a role number also indexes the
        // parameters here. A change of order in one place has to be made in the other.
        const int roles[] = {P::kLowPassFreq, P::kHighPassFreq, P::kLowPassSlope, P::kHighPassSlope,
                             P::kLowPassQ, P::kHighPassQ, P::kLowPassQWidth, P::kHighPassQWidth,
                             P::kFilterMode, P::kLpStrength, P::kHpStrength, P::kLpStrengthLfo, P::kHpStrengthLfo};
        for (int i = 0; i < 13; ++i) {
            params[static_cast<size_t>(i)].setup(kParameterTable[roles[i]]);
            pointers[static_cast<size_t>(i)] = &params[static_cast<size_t>(i)];
        }
        plot = std::make_unique<CPlotDisplay>(Velmo::CRect(0, 0, 400, 100), pointers.data(), 13);
    }

    Orvek::ParameterProperty& role(int r) { return params[static_cast<size_t>(r)]; }
    // Curve k's response at the point nearest `hz`.
    double at(int k, double hz)
    {
        int best = 0;
        for (int i = 1; i < plot->pointCount(); ++i) {
            // Distance is measured as a ratio, since the points are spaced evenly in the
            // logarithm. Seen from 1000 Hz, 500 and 2000 are equally far. On a tie the lower point
            // is kept.
            if (std::fabs(std::log(plot->pointFrequency(i) / hz)) < std::fabs(std::log(plot->pointFrequency(best) / hz)))
                best = i;
        }
        return plot->curve(k)[best];
    }

    std::array<Orvek::ParameterProperty, 13> params;
    std::array<Orvek::ParameterProperty*, 13> pointers{};
    std::unique_ptr<CPlotDisplay> plot;
};

TEST_F(PlotTest, FourHundredPixelsMakeTwoHundredPointsOverTheAnalyserAxis)
{
    EXPECT_EQ(plot->pointCount(), 200);
    EXPECT_NEAR(plot->pointFrequency(0), 22.0, 1e-3);
    // The axis is divided into 200 equal ratios from 22 to 22050 Hz, and the last point sits one
    // division before the end, at about 21301 Hz.
    EXPECT_NEAR(plot->pointFrequency(199), 22050.0 * std::pow(22.0 / 22050.0, 1.0 / 200.0), 1.0);
}

TEST(PlotSlopes, IndexIsClampedToOneToFour)
{
    const std::pair<int, int> cases[] = {{-3, 12}, {0, 12}, {1, 12}, {2, 24}, {3, 48}, {4, 96}, {5, 96}, {99, 96}};
    for (auto [index, slope] : cases)
        EXPECT_EQ(CPlotDisplay::slopeForIndex(index), slope) << index;
}

TEST(PlotResonance, PeakScalesWithResonanceAndFadesInBelow100Hz)
{
    EXPECT_NEAR(CPlotDisplay::resonanceDb(1000, 1.0, 1.0, 1000), 24.0, 0.05);
    // The height is 24 dB times the resonance, so half the resonance gives 12 dB.
    EXPECT_NEAR(CPlotDisplay::resonanceDb(1000, 0.5, 1.0, 1000), 12.0, 0.05);
    EXPECT_NEAR(CPlotDisplay::resonanceDb(55, 1.0, 1.0, 55), 12.0, 0.05); // k = (55 − 5) / 100
    EXPECT_NEAR(CPlotDisplay::resonanceDb(1000, 0.0, 1.0, 300), 0.0, 1e-9);
    EXPECT_NEAR(CPlotDisplay::resonanceDb(1000, 1.0, 1.0, 20000), 0.0, 0.5); // far from the peak
}

struct ResponseCase {
    const char* what;
    float cutoff;
    float slopeIndex;
    float filterMode;
    int curve;
    double probe;
    double low;
    double high;
};

TEST_F(PlotTest, ResponsesAtAFewSettings)
{
    // The probes at 4000 and 250 Hz lie two octaves from the cut-off of 1000 Hz. A slope of 96 dB
    // per octave gives about −192 dB there and 12 dB per octave about −24 dB; the bounds are wide
    // enough to test the shape and not the exact formula.
    const ResponseCase cases[] = {
        {"low-pass passes below", 1000, 4, 0, 0, 100, -0.5, 0.5},
        {"low-pass 96 dB/oct far down", 1000, 4, 0, 0, 4000, -400, -80},
        {"low-pass 12 dB/oct gentle", 1000, 1, 0, 0, 4000, -40, -15},
        {"high-pass passes above", 1000, 4, 0, 1, 10000, -0.5, 0.5},
        {"high-pass stops below", 1000, 4, 0, 1, 250, -400, -40},
        {"notch-mode high-pass stops below", 1000, 4, 1, 1, 250, -400, -40},
    };
    // The cases share one plot, so each sets all five parameters and leaves nothing over from the
    // case before.
    for (const ResponseCase& c : cases) {
        role(CPlotDisplay::kLowPassFrequency).setValue(c.cutoff);
        role(CPlotDisplay::kHighPassFrequency).setValue(c.cutoff);
        role(CPlotDisplay::kLowPassSlope).setValue(c.slopeIndex);
        role(CPlotDisplay::kHighPassSlope).setValue(c.slopeIndex);
        role(CPlotDisplay::kFilterMode).setValue(c.filterMode);
        plot->updateCurves();
        const double db = at(c.curve, c.probe);
        EXPECT_GE(db, c.low) << c.what;
        EXPECT_LE(db, c.high) << c.what;
    }
}

TEST_F(PlotTest, PushedCutOffsMoveTheirCurveOnlyWhenShownAndBeyondHalfAHertz)
{
    role(CPlotDisplay::kLowPassFrequency).setValue(4000);
    plot->updateCurves();
    const float stored = plot->modulatedFrequency(0);
    // A step of 0.4 Hz is under the half-hertz threshold, so the stored value must stay exactly as
    // it was.
    plot->setModulatedFrequencies(stored + 0.4f, 100.0f);
    EXPECT_EQ(plot->modulatedFrequency(0), stored);
    plot->setModulatedFrequencies(500.0f, 100.0f);
    EXPECT_EQ(plot->modulatedFrequency(0), 500.0f);

    plot->updateCurves(); // the envelope switch is off: the set frequency
    EXPECT_NEAR(at(2, 2000), at(0, 2000), 1e-9);

    role(CPlotDisplay::kLowPassEnvelope).setValue(0.5f);
    EXPECT_TRUE(plot->isModulationShown(0));
    plot->updateCurves();
    // With modulation shown, curve 2 uses the pushed 500 Hz, two octaves below the probe at 2000
    // Hz, while curve 0 still passes it with its cut-off at 4000 Hz.
    EXPECT_LT(at(2, 2000), at(0, 2000) - 30.0);
}

} // namespace

namespace {

// A loud sine shown, then silence: the spectrum falls one step per frame pass, also when the
// pass draws the plot in two rectangles (a page window's edge across it).
TEST_F(PlotTest, APassMovesTheSpectrumOnceHoweverManyRectanglesItDraws)
{
    std::vector<float> sine(2048);
    // Exactly 93 cycles fit into the 2048 samples, so the block starts and ends at the same phase.
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 93.0 * static_cast<double>(i) / 2048.0));
    const std::vector<float> silence(2048, 0.0f);
    Velmo::CDrawContext context{nullptr};
    // A second plot with the same parameters and input gets one draw per pass, and so shows what
    // the levels should be.
    CPlotDisplay reference(Velmo::CRect(0, 0, 400, 100), pointers.data(), 13);
    for (CPlotDisplay* p : {plot.get(), &reference}) {
        p->addAnalyserSamples(sine.data(), nullptr, 2048);
        p->stepAnimation();
        p->draw(&context);
        p->addAnalyserSamples(silence.data(), nullptr, 2048);
        p->stepAnimation();
        p->draw(&context);
    }
    // Drawn again without stepAnimation. If drawing itself moved the spectrum, this plot would now
    // be a step further down than the reference.
    plot->draw(&context); // the same pass's second rectangle
    const float* shown = plot->analyser().analysis().shownLevels();
    const float* expected = reference.analyser().analysis().shownLevels();
    // Both plots do the same arithmetic on the same samples, so the levels must be equal to the
    // last bit and no tolerance is needed.
    for (int bin = 0; bin < Velmo::CAnalyserEngine::kSize / 2; ++bin)
        ASSERT_EQ(shown[bin], expected[bin]) << bin;
}

} // namespace
