/*
 * Pins down the texts that parameters show and the texts they accept when typed. Tables of cases
 * run through a freshly built parameter list: values go out through formatValue, typed text comes
 * in through setValueFromText, and a round-trip test joins the two directions over the rows. LFO
 * Rate is the special case, since it shows and reads note lengths or hertz depending on LFO Sync,
 * so tests that touch it set the sync first. The last tests call the formatter functions directly,
 * with absent parameters, odd values and short buffers.
 */
#include "effect/HostParameters.h"
#include "effect/ParameterFormatters.h"
#include "effect/ParameterTable.h"
#include "orvek/ParameterText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace ZentraParameter;

// One value of one row and the exact text expected, padding included.
struct TextCase {
    int32_t row;
    float value;
    bool withUnit;
    const char* text;
};

// Many values sit beside a boundary. A filter mode of 0.2 is already Notch, a shape of 0.95 counts
// as 1 and shows Triangle, and 119.95 BPM rounds to 120. Limiter release without its unit is
// padded to four characters, so 250.96 gives " 251". The measure point switches to k at 1000 and
// above in these cases: 999 stays in hertz, 4000 becomes 4.00k.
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
    // Formats the value passed in, not the one the parameter holds, so showing a text leaves the
    // parameter as it was.
    parameter.formatValue(value, text, sizeof text, withUnit ? Orvek::ParameterProperty::kWithUnit : 0);
    return text;
}

class ParameterTexts : public ::testing::Test {
protected:
    // The index must be a table row: parameter() returns null outside the table, and this
    // dereferences it unchecked.
    Orvek::ParameterProperty& row(int32_t index) { return *list->parameter(index); }

    // GoogleTest builds a new fixture for each test, so a sync or value set in one test does not
    // reach the next.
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
    // The 24 notes lie on 23 equal steps of the normalized range, so position k/23 is note k + 1.
    // Here 5/23 is note 6, "1/4"; 0 is note 1 and 1 is note 24. toPlain is needed because the
    // formatter takes plain values.
    EXPECT_EQ(textOf(rate, rate.toPlain(5.0 / 23.0), true), "1/4");
    EXPECT_EQ(textOf(rate, rate.toPlain(11.0 / 23.0), false), "1/1T");
}

TEST_F(ParameterTexts, LfoRateShowsHertzWhenFree)
{
    Orvek::ParameterProperty& rate = row(kLfoRate);
    // Needed because a new list starts with LFO Sync at 1.
    row(kLfoSync).setValue(0.0f);
    // Small rates get three decimals and larger ones two: 0.15 shows 0.150, 2.5 shows 2.50.
    EXPECT_EQ(textOf(rate, 0.15f, true), "0.150Hz");
    EXPECT_EQ(textOf(rate, 0.15f, false), "0.150");
    EXPECT_EQ(textOf(rate, 2.5f, true), "2.50Hz");
}

TEST_F(ParameterTexts, UnformattedRowsUseTheirUnitKind)
{
    char expected[Orvek::ParameterProperty::kTextCapacity];
    Orvek::ParameterProperty& cutoff = row(kLowPassFreq);
    // The expected text comes from the unit formatter, given the row's own kind and range, so this
    // checks that a row without a formatter of its own falls back to it.
    Orvek::formatUnitValue(cutoff.unitKind(), 1000.0f, cutoff.minimum(), cutoff.maximum(), true, expected,
                           sizeof expected);
    EXPECT_EQ(textOf(cutoff, 1000.0f, false), expected);
}

// Whatever a parameter shows, typed back into it, shows again: every row, across its range,
// with its unit and without, the LFO rate synced and free.
TEST_F(ParameterTexts, EveryRowReadsWhatItShows)
{
    for (const float sync : {0.0f, 1.0f}) {
        row(kLfoSync).setValue(sync);
        for (int32_t index = 0; index < kParameterCount; ++index) {
            // Typing into this row would change the sync that the outer loop has set for the
            // others.
            if (index == kLfoSync)
                continue;
            Orvek::ParameterProperty& p = row(index);
            for (const float normalized : {0.0f, 0.3f, 0.77f, 1.0f}) {
                for (const bool withUnit : {true, false}) {
                    const std::string shown = textOf(p, p.toPlain(normalized), withUnit);
                    SCOPED_TRACE(std::string(kParameterTable[index].identifier) + " shows \"" + shown + "\"");
                    // Moves the value away first, so that reading which reports success but sets
                    // nothing does not pass unnoticed.
                    p.setNormalizedValue(0.5f);
                    ASSERT_TRUE(p.setValueFromText(shown.c_str()));
                    // Texts are compared, not values, because showing rounds: a release of 250.96
                    // shows "251 ms", reads back as 251, and shows "251 ms" again.
                    EXPECT_EQ(textOf(p, p.value(), withUnit), shown);
                }
            }
        }
    }
}

// One text typed into one row, with the plain value it must give.
struct TypedCase {
    int32_t row;
    float sync; // "LFO Sync" while typing
    const char* text;
    std::optional<float> plain; // nothing: refused, the value stays
};

// Names match in any letter case, as "bandpass" and "square" show, but "band" is refused, while
// the pre/post rows take the short "post". Suffixes scale the number: "2k" is 2000 and "0.5 s" is
// 500 ms. Percent rows read "30" and "+30%" alike as 0.3, and -3 dB is the gain 10^(-3/20), about
// 0.70795. "Host" gives 29, the bottom of the BPM range. LFO Rate refuses notes while free and
// hertz while synced.
constexpr TypedCase kTyped[] = {
    {kFilterMode, 0.0f, "Notch", 1.0f},
    {kFilterMode, 0.0f, "bandpass", 0.0f},
    {kFilterMode, 0.0f, "band", std::nullopt},
    {kMeasurePoint, 0.0f, "All", 100.0f},
    {kMeasurePoint, 0.0f, "4.00kHz", 4000.0f},
    {kMeasurePoint, 0.0f, "2k", 2000.0f},
    {kMeasurePoint, 0.0f, "500 Hz", 500.0f},
    {kMeasurePoint, 0.0f, "most", std::nullopt},
    {kLfoShape, 0.0f, "Saw", 2.0f},
    {kLfoShape, 0.0f, "square", 5.0f},
    {kLfoShape, 0.0f, "3", 3.0f},
    {kLfoShape, 0.0f, "Wobble", std::nullopt},
    {kLfoBpm, 0.0f, "Host", 29.0f},
    {kLfoBpm, 0.0f, "120", 120.0f},
    {kLfoBpm, 0.0f, "fast", std::nullopt},
    {kDistPrePost, 0.0f, "post Filter", 1.0f},
    {kDistPrePost, 0.0f, "post", 1.0f},
    {kRatePrePost, 0.0f, "pre", 0.0f},
    {kLimitRelease, 0.0f, "Auto", 1.0f},
    {kLimitRelease, 0.0f, "250 ms", 250.0f},
    {kLimitRelease, 0.0f, "0.5 s", 500.0f},
    {kLimitRelease, 0.0f, "later", std::nullopt},
    {kFreqModLinkFreqPercent, 0.0f, "Off", 0.0f},
    {kFreqModLinkFreqPercent, 0.0f, "+30%", 0.3f},
    {kFreqModLinkFreqPercent, 0.0f, "30", 0.3f},
    {kFreqModLinkFreqPercent, 0.0f, "-50.00%", -0.5f},
    {kFreqModLinkFreqPercent, 0.0f, "lots", std::nullopt},
    {kLfoRate, 0.0f, "2.5 Hz", 2.5f},
    {kLfoRate, 0.0f, "1/4", std::nullopt},
    {kLfoRate, 1.0f, "2.5 Hz", std::nullopt},
    {kInputGain, 0.0f, "-3 dB", 0.70795f},
    {kInputGain, 0.0f, "abc", std::nullopt},
    {kLowPassFreq, 0.0f, "1k", 1000.0f},
    {kLowPassFreq, 0.0f, "1 kHz", 1000.0f},
    {kLowPassFreq, 0.0f, "1000 Hz", 1000.0f},
    {kLowPassFreq, 0.0f, "4.00kHz", 4000.0f},
    {kLowPassFreq, 0.0f, "99k", 22050.0f}, // out of range: clamped
    {kDryWetMix, 0.0f, "50 %", 0.5f},
    {kLpAttack, 0.0f, "20 ms", 20.0f},
    {kLpRelease, 0.0f, "1.5 s", 1000.0f}, // clamped to its 1000 ms
};

TEST_F(ParameterTexts, TypedTextsGiveTheirValuesOrAreRefused)
{
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(std::string(kParameterTable[c.row].identifier) + " typed \"" + c.text + "\"");
        // Must come before the text is typed, since it decides how LFO Rate reads it.
        row(kLfoSync).setValue(c.sync);
        Orvek::ParameterProperty& p = row(c.row);
        p.setNormalizedValue(0.4f);
        // Taken after the move to 0.4, as this is the value a refused text must leave in place.
        const float before = p.value();
        EXPECT_EQ(p.setValueFromText(c.text), c.plain.has_value());
        // The tolerance grows with the value: 0.0001 up to 1, but 0.4 at 4000.
        EXPECT_NEAR(p.value(), c.plain.value_or(before), 1e-4f * std::max(1.0f, std::fabs(p.value())));
    }
}

TEST_F(ParameterTexts, SyncedLfoRateReadsEveryNoteLength)
{
    Orvek::ParameterProperty& rate = row(kLfoRate);
    row(kLfoSync).setValue(1.0f);
    for (int note = 1; note <= 24; ++note) {
        SCOPED_TRACE(syncNoteText(note));
        // Starts away from the note under test. Position 0 already is note 1, so that one starts
        // from the top instead.
        rate.setNormalizedValue(note == 1 ? 1.0f : 0.0f);
        ASSERT_TRUE(rate.setValueFromText(syncNoteText(note)));
        EXPECT_EQ(textOf(rate, rate.value(), true), syncNoteText(note));
    }
}

TEST(LinkedFormatters, WithoutTheirParameterSayWhatIsMissing)
{
    char text[32] = "unchanged";
    formatLfoRate(nullptr, 1.0f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "Error");
    // Set up from its table row but placed in no list, so there is no LFO Sync to be found beside
    // it.
    Orvek::ParameterProperty rate;
    rate.setup(kParameterTable[kLfoRate]);
    formatLfoRate(&rate, 1.0f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "Error");
    // The buffer still holds "Error" here, so the empty text proves that it was written.
    formatLinkPercent(nullptr, 0.5f, text, sizeof text, true, nullptr);
    EXPECT_STREQ(text, "");
}

TEST(PlainFormatters, GlobalLimiterAndOddValues)
{
    // A formatter that needs no parameter, with an input and its text.
    struct Case {
        Orvek::TextFormatter formatter;
        float value;
        const char* text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only a full 1 shows Preset; 0.99 is still off. A shape past the last one, 5, gives an empty
    // text, and NaN falls to the first. 1e30 ms stops at the largest 32-bit integer, because
    // converting a float beyond an integer's range is undefined.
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
    // Room for four characters and the terminator, so "post Filter" is cut to "post".
    char text[5] = "xxxx";
    formatPrePost(1.0f, text, sizeof text, true);
    EXPECT_STREQ(text, "post");
    char untouched[4] = "abc";
    // With a capacity of 0 not even a terminator may be written.
    formatPrePost(1.0f, untouched, 0, true);
    EXPECT_STREQ(untouched, "abc");
}

// The lengths from 4/1 to 1/16 take eight numbers and run three times: plain from 1, with T from 9
// and with D from 17. Numbers outside 1 to 24 give an empty text, not null.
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
