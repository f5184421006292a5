#include "effect/HostParameters.h"
#include "effect/ParameterFormatters.h"
#include "effect/ParameterTable.h"
#include "orvek/ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace ZentraParameter;

struct TextCase {
    int32_t row;
    float value;
    bool withUnit;
    const char* text;
};

constexpr TextCase kTexts[] = {
    {kFilterMode, 0.0f, true, "Bandpass"},
    {kFilterMode, 0.2f, true, "Notch"},
    {kFilterMode, 1.0f, false, "Notch"},
    {kMeasurePoint, 100.0f, true, "All"},
    {kMeasurePoint, 999.0f, true, "999.00Hz"},
    {kMeasurePoint, 999.0f, false, "999.00"},
    {kMeasurePoint, 4000.0f, true, "4.00kHz"},
    {kMeasurePoint, 4000.0f, false, "4.00k"},
    {kLfoShape, 0.0f, true, "Sine"},
    {kLfoShape, 0.95f, true, "Triangle"},
    {kLfoShape, 2.0f, true, "Saw"},
    {kLfoShape, 3.0f, true, "Dbl Sine"},
    {kLfoShape, 4.0f, true, "Mod. Sine"},
    {kLfoShape, 5.0f, true, "Square"},
    {kLfoBpm, 29.5f, true, "Host"},
    {kLfoBpm, 120.0f, true, "120"},
    {kLfoBpm, 119.95f, false, "120"},
    {kDistPrePost, 0.0f, true, "pre Filter"},
    {kDistPrePost, 1.0f, true, "post Filter"},
    {kRatePrePost, 0.0f, false, "pre Filter"},
    {kRatePrePost, 0.5f, false, "post Filter"},
    {kLimitRelease, 1.0f, true, "Auto"},
    {kLimitRelease, 250.96f, true, "251 ms"},
    {kLimitRelease, 250.96f, false, " 251"},
    {kRingModLinkFreqPercent, 0.0f, true, "Off"},
    {kFreqModLinkFreqPercent, -0.5f, true, "-50.00%"},
    {kFreqModLinkFreqPercent, 0.25f, true, "+25.00%"},
    {kFreqModLinkFreqPercent, 0.0f, true, "Off"},
    {kFreqModLinkMixPercent, 1.0f, false, "+100.00%"},
    {kFreqModLinkMixPercent, -1.0f, false, "-100.00%"},
};

std::string textOf(Orvek::ParameterProperty& parameter, float value, bool withUnit)
{
    char text[Orvek::ParameterProperty::kTextCapacity];
    parameter.formatValue(value, text, sizeof text, withUnit ? Orvek::ParameterProperty::kWithUnit : 0);
    return text;
}

class ParameterTexts : public ::testing::Test {
protected:
    Orvek::ParameterProperty& row(int32_t index) { return *list->parameter(index); }

    std::unique_ptr<Orvek::CPropertyManager> list = createHostParameters(nullptr);
};

TEST_F(ParameterTexts, FormattedRowsShowTheirTexts)
{
    for (const TextCase& c : kTexts) {
        EXPECT_EQ(textOf(row(c.row), c.value, c.withUnit), c.text)
            << kParameterTable[c.row].identifier << " at " << c.value << (c.withUnit ? " with unit" : "");
    }
}

TEST_F(ParameterTexts, LfoRateShowsNotesWhileSynced)
{
    Orvek::ParameterProperty& rate = row(kLfoRate);
    row(kLfoSync).setValue(1.0f);
    EXPECT_EQ(textOf(rate, rate.toPlain(0.0), true), "4/1");
    EXPECT_EQ(textOf(rate, rate.toPlain(1.0), true), "1/16D");
    EXPECT_EQ(textOf(rate, rate.toPlain(5.0 / 23.0), true), "1/4");
    EXPECT_EQ(textOf(rate, rate.toPlain(11.0 / 23.0), false), "1/1T");
}

TEST_F(ParameterTexts, LfoRateShowsHertzWhenFree)
{
    Orvek::ParameterProperty& rate = row(kLfoRate);
    row(kLfoSync).setValue(0.0f);
    EXPECT_EQ(textOf(rate, 0.15f, true), "0.150Hz");
    EXPECT_EQ(textOf(rate, 0.15f, false), "0.150");
    EXPECT_EQ(textOf(rate, 2.5f, true), "2.50Hz");
}

TEST_F(ParameterTexts, UnformattedRowsUseTheirUnitKind)
{
    char expected[Orvek::ParameterProperty::kTextCapacity];
    Orvek::ParameterProperty& cutoff = row(kLowPassFreq);
    Orvek::formatUnitValue(cutoff.unitKind(), 1000.0f, cutoff.minimum(), cutoff.maximum(), true, expected,
                           sizeof expected);
    EXPECT_EQ(textOf(cutoff, 1000.0f, false), expected);
}

TEST(LinkedFormatters, WithoutTheirParameterSayWhatIsMissing)
{
    char text[32] = "unchanged";
    formatLfoRate(nullptr, 1.0f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "Error");
    Orvek::ParameterProperty rate;
    rate.setup(kParameterTable[kLfoRate]);
    formatLfoRate(&rate, 1.0f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "Error");
    formatLinkPercent(nullptr, 0.5f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "");
}

TEST(PlainFormatters, GlobalLimiterAndOddValues)
{
    struct Case {
        Orvek::TextFormatter formatter;
        float value;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {formatGlobalLimiter, 1.0f, "Preset"},
        {formatGlobalLimiter, 0.99f, "Gbl.OFF"},
        {formatGlobalLimiter, 0.0f, "Gbl.OFF"},
        {formatLfoShape, 6.0f, ""},
        {formatLfoShape, nan, "Sine"},
        {timeValueToText, 1e30f, "2147483647 ms"},
    };
    for (const Case& c : cases) {
        char text[32] = "unchanged";
        c.formatter(c.value, text, sizeof text, true);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST(PlainFormatters, CutTextsToTheBuffer)
{
    char text[5] = "xxxx";
    formatPrePost(1.0f, text, sizeof text, true);
    EXPECT_STREQ(text, "post");
    char untouched[4] = "abc";
    formatPrePost(1.0f, untouched, 0, true);
    EXPECT_STREQ(untouched, "abc");
}

TEST(SyncNotes, NumberedOneToTwentyFour)
{
    EXPECT_STREQ(syncNoteText(1), "4/1");
    EXPECT_STREQ(syncNoteText(8), "1/16");
    EXPECT_STREQ(syncNoteText(9), "4/1T");
    EXPECT_STREQ(syncNoteText(17), "4/1D");
    EXPECT_STREQ(syncNoteText(24), "1/16D");
    EXPECT_STREQ(syncNoteText(0), "");
    EXPECT_STREQ(syncNoteText(25), "");
}

} // namespace
