/*
 * Checks the way from a displayed value back to the normalised one a plug-in stores.
 * parseDisplayNumber turns display text into a number, and findNormalisedForPlain searches 0 to 1
 * through a DisplayReader until the display shows the wanted value. Artificial displays cover the
 * search itself; the gain plug-in then covers setPlainValue, which works on real parameter text.
 */
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"

#include "hosts/vst2/sdk/VstOpcodes.h"
#include "tools/zentra-host/PlainValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using ZentraHost::DisplayReader;
using ZentraHost::findNormalisedForPlain;
using ZentraHost::parseDisplayNumber;

TEST(DisplayNumber, LeadingNumberWithKiloMultiplier)
{
    // The number must come first, so "dB 3" gives nothing, and a k after it multiplies by 1000
    // with or without a space or unit. "-inf dB" counts as having no number, not as an infinite
    // one.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"4.00kHz", 4000.0}, {"4.00k", 4000.0},     {"4.00k Hz", 4000.0}, {"1.5 kHz", 1500.0},
        {"22050.0", 22050.0}, {" -6.0 dB", -6.0},   {"+12", 12.0},        {"0.00 %", 0.0},
        {"50 ms", 50.0},     {"Off", std::nullopt}, {"", std::nullopt},   {"-inf dB", std::nullopt},
        {"+", std::nullopt},  {"dB 3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDisplayNumber(c.text), c.number) << c.text;
}

TEST(DisplayNumber, TypedPlainValuesReadAsTheDisplays)
{
    // Typed text may carry a unit just as a display does, but "1.5/2" is refused rather than read
    // as 1.5.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"1k", 1000.0},     {"1 kHz", 1000.0}, {"1000 Hz", 1000.0}, {"4.00kHz", 4000.0}, {"-3 dB", -3.0},
        {"50 %", 50.0},     {"20 ms", 20.0},   {"1.5", 1.5},        {"loud", std::nullopt},
        {"1.5/2", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZentraHost::parsePlainText(c.text), c.number) << c.text;
}

// A display as plug-ins write it: the plain value printed with two decimals.
DisplayReader printedDisplay(double (*plainAt)(double), int* reads = nullptr)
{
    // Rounding to two decimals makes the display a staircase: neighbouring inputs can print the
    // same text, and the search has to cope with that. The counter is held by pointer and must
    // outlive the reader.
    return [plainAt, reads](float normalised) {
        if (reads)
            ++*reads;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", plainAt(normalised));
        return parseDisplayNumber(text);
    };
}

double percent(double x) { return 100.0 * x; }
double fallingDecibels(double x) { return 12.0 - 72.0 * x; }
double logFrequency(double x) { return 20.0 * std::pow(1000.0, x); }

TEST(PlainSearch, FindsTheValueOnRisingFallingAndLogarithmicDisplays)
{
    // The falling display runs from 12 down to -60, so -6 lies at 18 / 72 = 0.25. The logarithmic
    // one runs from 20 to 20000, which puts 1000 at ln 50 / ln 1000, about 0.566.
    const struct {
        double (*plainAt)(double);
        double plain;
        double expected;
    } cases[] = {
        {percent, 25.0, 0.25},        {percent, 0.0, 0.0},
        {percent, 100.0, 1.0},        {fallingDecibels, -6.0, 0.25},
        {fallingDecibels, 12.0, 0.0}, {logFrequency, 1000.0, std::log(50.0) / std::log(1000.0)},
    };
    for (const auto& c : cases) {
        int reads = 0;
        float normalised = -1.0f;
        std::string error;
        ASSERT_TRUE(findNormalisedForPlain(printedDisplay(c.plainAt, &reads), c.plain, normalised, error)) << error;
        EXPECT_NEAR(normalised, c.expected, 1e-3) << c.plain;
        // The stricter of the two checks: on the logarithmic display near 1000, an error of 0.01
        // is only about 0.0000014 in the normalised value.
        EXPECT_NEAR(c.plainAt(normalised), c.plain, 0.01) << c.plain;
        // Limits the cost of a search, as each read asks the display for its text once.
        EXPECT_LE(reads, 42);
    }
}

TEST(PlainSearch, RefusesWhatTheDisplayCannotShow)
{
    // Only the lower half lacks a number. The search is refused even though 3 is shown in the
    // upper half.
    const DisplayReader words = [](float normalised) {
        return normalised < 0.5f ? parseDisplayNumber("Off") : parseDisplayNumber("3");
    };
    const struct {
        DisplayReader reader;
        double plain;
        const char* message;
    } cases[] = {
        {printedDisplay(percent), 100.5, "outside the displayed range 0 to 100"},
        {printedDisplay(fallingDecibels), -61.0, "outside"},
        {printedDisplay(percent), NAN, "outside"},
        {words, 3.0, "no number"},
    };
    for (const auto& c : cases) {
        float normalised = 0.75f;
        std::string error;
        EXPECT_FALSE(findNormalisedForPlain(c.reader, c.plain, normalised, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The output argument keeps its old value on refusal, so a caller can go on using it.
        EXPECT_EQ(normalised, 0.75f);
    }
}

using PlainOnPlugin = hosttest::GainPluginTest;

TEST_F(PlainOnPlugin, SetsTheNormalisedValueThatShowsThePlainOne)
{
    std::string error;
    // The gain display shows twice the normalised value, so a plain 0.5 needs 0.25.
    ASSERT_TRUE(ZentraHost::setPlainValue(plugin(), TestGain::kGain, 0.5, error)) << error;
    EXPECT_NEAR(plugin().getParameter(TestGain::kGain), 0.25f, 1e-3f);
    EXPECT_EQ(plugin().text(effGetParamDisplay, TestGain::kGain), "0.50");
}

TEST_F(PlainOnPlugin, RefusalKeepsTheValue)
{
    plugin().setParameter(TestGain::kInvert, 0.0f);
    const float gain = plugin().getParameter(TestGain::kGain);
    // 2.5 is above the highest displayed gain of 2, and Invert shows a word instead of a number.
    const struct {
        int32_t index;
        double plain;
        float kept;
    } cases[] = {{TestGain::kGain, 2.5, gain}, {TestGain::kInvert, 1.0, 0.0f}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ZentraHost::setPlainValue(plugin(), c.index, c.plain, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(plugin().getParameter(c.index), c.kept) << c.index;
    }
}

} // namespace
