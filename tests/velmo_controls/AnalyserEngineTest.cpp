#include "velmo/controls/analyser/AnalyserEngine.h"
#include "velmo/controls/analyser/Fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using Velmo::CFft;
using Velmo::CAnalyserEngine;

namespace {

constexpr float kRate = 44100.0f;

std::vector<float> sine(float frequency, float amplitude, int count)
{
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / kRate));
    return samples;
}

int loudestBin(const float* levels, int count)
{
    return static_cast<int>(std::max_element(levels, levels + count) - levels);
}

class AnalysisTest : public ::testing::Test {
protected:
    CAnalyserEngine analysis{22.0f, 22050.0f};
};

} // namespace

TEST(FftTest, ForwardIsScaledByOneOverN)
{
    CFft fft(2048);
    std::vector<std::complex<float>> data(2048, {1.0f, 0.0f});
    fft.forward(data.data());
    EXPECT_NEAR(data[0].real(), 1.0f, 1e-6f); // DC of a constant 1 is 1, not N
    EXPECT_NEAR(std::abs(data[1]), 0.0f, 1e-6f);
}

TEST(FftTest, CosineSplitsIntoTwoHalfAmplitudeBins)
{
    CFft fft(2048);
    std::vector<std::complex<float>> data(2048);
    for (int i = 0; i < 2048; ++i)
        data[static_cast<std::size_t>(i)] = {static_cast<float>(std::cos(2.0 * M_PI * 64 * i / 2048)), 0.0f};
    fft.forward(data.data());
    std::vector<float> magnitude(2048);
    CFft::magnitude(data.data(), magnitude.data(), 2048);
    EXPECT_NEAR(magnitude[64], 0.5f, 1e-5f);
    EXPECT_NEAR(magnitude[2048 - 64], 0.5f, 1e-5f);
    EXPECT_NEAR(magnitude[65], 0.0f, 1e-5f);
}

TEST_F(AnalysisTest, SinePeaksInItsBinAtTheWindowedLevel)
{
    // Bin 93 at 44.1 kHz / 2048 is 2002.6 Hz; a sine on its centre keeps all its energy there.
    const float frequency = 93.0f * kRate / 2048.0f;
    const auto samples = sine(frequency, 1.0f, 2048);
    ASSERT_TRUE(analysis.addSamples(samples.data(), nullptr, 2048));
    ASSERT_TRUE(analysis.processPending());
    const float* latest = analysis.latestLevels();
    EXPECT_EQ(loudestBin(latest, 1024), 93);
    // Amplitude 1, Blackman coherent gain 0.42, half in each side: 20 log10(0.21) + 40.
    EXPECT_NEAR(latest[93], 20.0f * std::log10(0.21f) + 40.0f, 0.05f);
    // Blackman side lobes stay below −58 dB relative to the peak, far from it.
    EXPECT_LT(latest[200], latest[93] - 58.0f);
}

TEST_F(AnalysisTest, SilenceAndZeroMagnitudeSitOnTheFloor)
{
    const std::vector<float> silence(2048, 0.0f);
    analysis.addSamples(silence.data(), silence.data(), 2048);
    ASSERT_TRUE(analysis.processPending());
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(analysis.latestLevels()[i], -90.0f) << i;
    analysis.smooth();
    analysis.setSampleRate(kRate);
    for (int x = 0; x < 300; x += 37)
        EXPECT_EQ(analysis.levelAtColumn(analysis.shownLevels(), 1024, x, 300), -90.0f);
}

TEST_F(AnalysisTest, NonFiniteSamplesCountAsSilence)
{
    auto samples = sine(1000.0f, 0.5f, 2048);
    std::vector<float> clean = samples;
    samples[10] = std::numeric_limits<float>::quiet_NaN();
    samples[20] = std::numeric_limits<float>::infinity();
    clean[10] = clean[20] = 0.0f;
    CAnalyserEngine reference(22.0f, 22050.0f);
    analysis.addSamples(samples.data(), nullptr, 2048);
    reference.addSamples(clean.data(), nullptr, 2048);
    analysis.processPending();
    reference.processPending();
    for (int i = 0; i < 2048; ++i)
        ASSERT_FLOAT_EQ(analysis.latestLevels()[i], reference.latestLevels()[i]) << i;
}

TEST_F(AnalysisTest, BlockOfThreeThousandGivesOneTransformAndKeepsTheRest)
{
    const auto samples = sine(500.0f, 0.5f, 3000);
    EXPECT_TRUE(analysis.addSamples(samples.data(), nullptr, 3000));
    EXPECT_EQ(analysis.fillPosition(), 952);
    EXPECT_TRUE(analysis.processPending());
    EXPECT_FALSE(analysis.processPending()); // one transform per completed block
    // 1096 more complete the second block.
    EXPECT_TRUE(analysis.addSamples(samples.data(), nullptr, 1096));
    EXPECT_EQ(analysis.fillPosition(), 0);
}

TEST_F(AnalysisTest, StereoIsMixedToHalfTheSumAndMonoEntersUnscaled)
{
    const auto left = sine(93.0f * kRate / 2048.0f, 1.0f, 2048);
    const std::vector<float> silent(2048, 0.0f);
    analysis.addSamples(left.data(), silent.data(), 2048);
    analysis.processPending();
    const float mixed = analysis.latestLevels()[93];
    analysis.addSamples(left.data(), nullptr, 2048);
    analysis.processPending();
    EXPECT_NEAR(analysis.latestLevels()[93] - mixed, 20.0f * std::log10(2.0f), 0.01f);
}

TEST_F(AnalysisTest, LevelsRiseAtOnceAndFallByATenthOfTheGap)
{
    const auto samples = sine(93.0f * kRate / 2048.0f, 1.0f, 2048);
    analysis.addSamples(samples.data(), nullptr, 2048);
    analysis.processPending();
    analysis.smooth();
    const float peak = analysis.shownLevels()[93];
    EXPECT_FLOAT_EQ(peak, analysis.latestLevels()[93]);
    const std::vector<float> silence(2048, 0.0f);
    analysis.addSamples(silence.data(), nullptr, 2048);
    analysis.processPending();
    analysis.smooth();
    EXPECT_NEAR(analysis.shownLevels()[93], peak + (-90.0f - peak) * 0.1f, 1e-4f);
}

TEST_F(AnalysisTest, ResetPutsShownLevelsBelowTheFloorAndLatestOnIt)
{
    analysis.reset();
    EXPECT_EQ(analysis.shownLevels()[5], -200.0f);
    EXPECT_EQ(analysis.peakLevels()[5], -200.0f);
    EXPECT_EQ(analysis.latestLevels()[5], -90.0f);
}

TEST_F(AnalysisTest, FrequencyAxisEndsAtTheRangeAndZeroWidthDoesNotDivide)
{
    EXPECT_NEAR(analysis.frequencyAtPosition(0.0f, 300.0f), 22.0f, 1e-3f);
    EXPECT_NEAR(analysis.frequencyAtPosition(300.0f, 300.0f), 22050.0f, 1.0f);
    EXPECT_EQ(analysis.frequencyAtPosition(10.0f, 0.0f), 22.0f);
    EXPECT_EQ(analysis.levelAtColumn(analysis.latestLevels(), 1024, 3, 0), -90.0f);
}

TEST_F(AnalysisTest, ColumnsBlendNeighbouringBinsWithARaisedCosine)
{
    std::vector<float> levels(1024, -90.0f);
    levels[10] = 0.0f;
    levels[11] = -60.0f;
    analysis.setSampleRate(kRate);
    // Find the column whose frequency falls between bins 10 and 11 and check the blend.
    const int width = 400;
    for (int x = 0; x < width; ++x) {
        const float fb = analysis.frequencyAtPosition(static_cast<float>(x), width) / (kRate / 2048.0f);
        if (fb > 10.2f && fb < 10.8f) {
            const float t = fb - 10.0f;
            const float expected = -60.0f * static_cast<float>((1.0 - std::cos(M_PI * t)) * 0.5);
            EXPECT_NEAR(analysis.levelAtColumn(levels.data(), 1024, x, width), expected, 0.05f) << x;
        }
    }
    EXPECT_EQ(analysis.interpolationTable()[0], 0.0f);
    EXPECT_NEAR(analysis.interpolationTable()[65534], 1.0f, 1e-6f);
}

TEST(AnalysisWindowTest, WindowIsBlackman)
{
    const float* window = CAnalyserEngine::windowTable();
    EXPECT_NEAR(window[0], 0.0f, 1e-6f);
    EXPECT_NEAR(window[1023], 1.0f, 1e-3f);
    EXPECT_NEAR(window[2047], 0.0f, 1e-6f);
}
