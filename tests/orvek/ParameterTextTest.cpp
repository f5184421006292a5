/*
 * Covers the text and number conversions of a parameter. Values are shown as text according to the
 * unit kind and range, typed text is parsed back or refused, and normalized positions are mapped
 * to plain values through a curve. Tables of cases pin the exact strings and numbers per kind, and
 * a round-trip test then joins display and parser. The other tests hold the edges: buffer
 * capacity, NaN, null, one-point and inverted ranges.
 */
#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"
#include "orvek/ParameterText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

using Orvek::ParameterProperty;

ParameterDescriptor descriptor(int unitKind, float minimum, float maximum, float curve = 0.0f)
{
    // The minimum is passed three times, as lower bound, starting value and default, so a new
    // parameter starts at the bottom of its range.
    return {"ID", "Short", "Long", minimum, maximum, minimum, minimum, true, curve, unitKind, 0};
}

struct DisplayCase {
    int kind;
    float minimum;
    float maximum;
    float value;
    const char* coarse;
    const char* precise;
};

class UnitDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(UnitDisplay, ShowsCoarseAndPreciseText)
{
    const DisplayCase& c = GetParam();
    ParameterProperty p;
    p.setup(descriptor(c.kind, c.minimum, c.maximum));
    char text[64];
    p.formatValue(c.value, text, sizeof text, ParameterProperty::kCoarse);
    EXPECT_STREQ(text, c.coarse);
    // Zero means no flags: the precise form without name or unit.
    p.formatValue(c.value, text, sizeof text, 0);
    EXPECT_STREQ(text, c.precise);
}

// The sign depends on the range: 0.5 shows as 50 in 0..1 but as +50 in -1..1. Gain is 20 *
// log10(value), so 0.5 gives -6.02, and a value as small as 1e-6 already shows as -oo. Notes count
// from C -2 at 0: 60 is five octaves up, C 3, and 71.99 is cut down to B 3 and not rounded to the
// next note. Whole numbers do round, 2.99 to 3. A ratio at its maximum shows inf, and an unknown
// kind such as 99 shows a plain number.
INSTANTIATE_TEST_SUITE_P(EveryKind, UnitDisplay,
                         testing::Values(DisplayCase{0, 0, 1000, 12.34f, "12", "12.3"},
                                         DisplayCase{1, 0, 1, 0.5f, "50", "50.00"},
                                         DisplayCase{1, -1, 1, 0.5f, "+50", "+50.00"},
                                         DisplayCase{1, -1, 1, -0.25f, "-25", "-25.00"},
                                         DisplayCase{2, 0, 100, 7.25f, "7", "7.2"},
                                         DisplayCase{3, 0, 2, 0.0f, "-oo", "-oo"},
                                         DisplayCase{3, 0, 2, 1.0f, "+ 0", "+0.00"},
                                         DisplayCase{3, 0, 2, 0.5f, "-6", "-6.02"},
                                         DisplayCase{3, 0, 2, 1e-6f, "-oo", "-oo"},
                                         DisplayCase{4, -24, 24, -3.0f, "-3", "-3.0"},
                                         DisplayCase{5, 20, 20000, 440.0f, "440", "440.0"},
                                         DisplayCase{6, -1, 1, 0.5f, "+50%", "+50.00%"},
                                         DisplayCase{6, -1, 1, -0.5f, "-50%", "-50.00%"},
                                         DisplayCase{6, 0, 1, 0.0f, "0%", "0.00%"},
                                         DisplayCase{7, -12, 12, 1.5f, "+1 +50 cent", "+1 +50 cent"},
                                         DisplayCase{7, -12, 12, -1.5f, "-1 -50 cent", "-1 -50 cent"},
                                         DisplayCase{8, 0, 1, 0.5f, "On", "On"},
                                         DisplayCase{8, 0, 1, 0.4f, "Off", "Off"},
                                         DisplayCase{9, -1, 1, 0.0f, "Center", "Center"},
                                         DisplayCase{9, -1, 1, 0.5f, "Right 50", "Right 50"},
                                         DisplayCase{9, -1, 1, -0.25f, "Left 25", "Left 25"},
                                         DisplayCase{10, 0, 10, 3.0f, "3", "3.0"},
                                         DisplayCase{11, 0, 10, 3.0f, "3", "3.0"},
                                         DisplayCase{12, 0, 127, 60.0f, "C 3", "C 3"},
                                         DisplayCase{12, 0, 127, 61.02f, "C#3", "C#3"},
                                         DisplayCase{12, 0, 127, 12.02f, "C -1", "C -1"},
                                         DisplayCase{12, 0, 127, 61.0f, "C#3", "C#3"},
                                         DisplayCase{12, 0, 127, 71.0f, "B 3", "B 3"},
                                         DisplayCase{12, 0, 127, 71.99f, "B 3", "B 3"},
                                         DisplayCase{13, -5, 5, 2.99f, "3", "3"},
                                         DisplayCase{13, -5, 5, -1.99f, "-2", "-2"},
                                         DisplayCase{14, 1, 10, 4.0f, " 1 : 4.00", " 1 : 4.00"},
                                         DisplayCase{14, 1, 10, 10.0f, " 1 : inf", " 1 : inf"},
                                         DisplayCase{99, 0, 10, 2.5f, "2", "2.5"}));

struct ParseCase {
    int kind;
    float minimum;
    float maximum;
    const char* text;
    std::optional<float> expected; // nothing: refused
};

class UnitParse : public testing::TestWithParam<ParseCase> {};

TEST_P(UnitParse, ReadsTypedTextOrRefusesIt)
{
    const ParseCase& c = GetParam();
    const std::optional<float> read = Orvek::parseUnitText(c.kind, c.text, c.minimum, c.maximum);
    // Stops here on a mismatch, so a refused text is not dereferenced below.
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
    if (read) {
        // The tolerance grows with the value but stays at 1e-4 or more. For the note 61.02 it is
        // about 0.006, tight enough to tell it from 61.
        EXPECT_NEAR(*read, *c.expected, 1e-4f * std::max(1.0f, std::fabs(*c.expected))) << c.text;
    }
}

// Converts to an empty optional in the table, which the test reads as "must be refused".
constexpr std::nullopt_t kRefused = std::nullopt;

// Percent takes the range's end on the value's side as 100: -50 in -3..3 gives -1.5, and 66.67 in
// 0.54..1.5 gives about 1.0. Typed notes land 0.02 above the semitone, so A-1 is 12 + 9 + 0.02 =
// 21.02, while a bare number is taken as it stands. A ratio of inf means the maximum and -inf the
// minimum. A wrong unit, a decimal comma or a doubled sign refuses the whole text instead of using
// the part that could be read.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, UnitParse,
    testing::Values(
        // Milliseconds: "ms", seconds, or none.
        ParseCase{0, 0, 1000, "12.5", 12.5f}, ParseCase{0, 0, 1000, "20 ms", 20.0f},
        ParseCase{0, 0, 1000, "20ms", 20.0f}, ParseCase{0, 0, 1000, "1.5 s", 1500.0f},
        ParseCase{0, 0, 1000, ".5s", 500.0f}, ParseCase{0, 0, 1000, "20 Hz", kRefused},
        ParseCase{0, 0, 1000, "soon", kRefused},
        // Percent: the share of the range's end on the value's side.
        ParseCase{1, 0, 1, "50", 0.5f}, ParseCase{1, 0, 1, "50 %", 0.5f}, ParseCase{1, 0, 1, "50%", 0.5f},
        ParseCase{1, 0, 1, "12.34", 0.1234f}, ParseCase{1, -1, 1, "+30.00", 0.3f},
        ParseCase{1, -1, 1, "-50", -0.5f}, ParseCase{1, -3, 3, "-50", -1.5f}, ParseCase{1, 0.54f, 1.5f, "66.67", 1.0f},
        ParseCase{1, 0, 1, "50 dB", kRefused}, ParseCase{1, 0, 1, "half", kRefused},
        ParseCase{2, 0, 100, "50", 50.0f}, ParseCase{2, 0, 100, "50 %", 50.0f}, ParseCase{2, 0, 100, "x", kRefused},
        // Gain in decibels.
        ParseCase{3, 0, 2, "0", 1.0f}, ParseCase{3, 0, 2, "+0.00", 1.0f}, ParseCase{3, 0, 2, "-6.0206", 0.5f},
        ParseCase{3, 0, 2, "-6.0206 dB", 0.5f}, ParseCase{3, 0, 2, "+6.02dB", 2.0f}, ParseCase{3, 0, 2, "-oo", 0.0f},
        ParseCase{3, 0, 2, "-inf dB", 0.0f}, ParseCase{3, 0, 2, "loud", kRefused}, ParseCase{3, 0, 2, "abc", kRefused},
        ParseCase{3, 0, 2, "3 Hz", kRefused}, ParseCase{3, 0, 2, "", kRefused},
        ParseCase{4, -12, 12, "-3 dB", -3.0f}, ParseCase{4, -12, 12, "+1.5", 1.5f}, ParseCase{4, -12, 12, "dB", kRefused},
        // Hertz, with the thousands the displays write as k.
        ParseCase{5, 40, 22050, "1k", 1000.0f}, ParseCase{5, 40, 22050, "1 kHz", 1000.0f},
        ParseCase{5, 40, 22050, "1000 Hz", 1000.0f}, ParseCase{5, 40, 22050, "4.00kHz", 4000.0f},
        ParseCase{5, 40, 22050, "1.5K", 1500.0f}, ParseCase{5, 40, 22050, " 440.5 hz ", 440.5f},
        ParseCase{5, 40, 22050, "abc", kRefused}, ParseCase{5, 40, 22050, "1 kdB", kRefused},
        ParseCase{5, 40, 22050, "1,5k", kRefused}, ParseCase{5, 40, 22050, "+-5", kRefused},
        // Signed percent, semitones, switches, pan.
        ParseCase{6, -1, 1, "+25%", 0.25f}, ParseCase{6, -1, 1, "-40%", -0.4f}, ParseCase{6, -1, 1, "%", kRefused},
        ParseCase{7, -12, 12, "+1 +50 cent", 1.5f}, ParseCase{7, -12, 12, "-2", -2.0f},
        ParseCase{7, -12, 12, "2 apples", kRefused},
        ParseCase{8, 0, 1, "1", 1.0f}, ParseCase{8, 0, 1, "On", 1.0f}, ParseCase{8, 0, 1, "off", 0.0f},
        ParseCase{8, 0, 1, "maybe", kRefused},
        ParseCase{9, -1, 1, "-50", -0.5f}, ParseCase{9, -1, 1, "Center", 0.0f}, ParseCase{9, -1, 1, "Left 25", -0.25f},
        ParseCase{9, -1, 1, "Right 50", 0.5f}, ParseCase{9, -1, 1, "Up 5", kRefused},
        ParseCase{10, 0, 10, "3", 3.0f}, ParseCase{10, 0, 10, "3 ms", kRefused}, ParseCase{11, 0, 1, "text", kRefused},
        // Notes and ratios.
        ParseCase{12, 0, 127, "C#3", 61.02f}, ParseCase{12, 0, 127, "C 3", 60.02f}, ParseCase{12, 0, 127, "A-1", 21.02f},
        ParseCase{12, 0, 127, "H4", 72.02f}, ParseCase{12, 0, 127, "5", 5.0f}, ParseCase{12, 0, 127, "C#", kRefused},
        ParseCase{12, 0, 127, "abc", kRefused},
        ParseCase{13, -5, 5, "3", 3.0f}, ParseCase{13, -5, 5, "three", kRefused},
        ParseCase{14, 1, 10, " 1 : inf", 10.0f}, ParseCase{14, 1, 10, " 1 : -inf", 1.0f},
        ParseCase{14, 1, 10, " 1 : 4.00", 4.0f}, ParseCase{14, 1, 10, "1:3", 3.0f}, ParseCase{14, 1, 10, "7", 7.0f},
        ParseCase{14, 1, 10, "1 : many", kRefused},
        ParseCase{99, 0, 10, "2.5", 2.5f}, ParseCase{99, 0, 10, "2.5x", kRefused}));

// What each kind shows, with its unit, reads back as the value shown.
TEST(ParameterText, EveryKindReadsItsOwnDisplay)
{
    struct Case {
        int kind;
        float minimum;
        float maximum;
        float value;
    };
    // No value equals its range's minimum, where the parameter starts, so a parse that changed
    // nothing would fail the comparison.
    constexpr Case kCases[] = {
        {0, 1, 1000, 20.0f},   {1, 0, 1, 0.25f},  {1, -1, 1, -0.5f},   {1, 0.54f, 1.5f, 1.2f}, {2, 0, 100, 50.0f},
        {3, 0, 2, 1.4125f},    {3, 0, 2, 0.5f},   {4, -12, 12, -3.0f}, {5, 40, 22050, 4000.0f}, {6, -1, 1, -0.3f},
        {8, 0, 1, 1.0f},       {9, -1, 1, -0.25f}, {10, 0, 10, 3.5f},  {12, 0, 127, 61.02f},  {13, -5, 5, 3.0f},
        {14, 1, 10, 4.0f},
    };
    for (const Case& c : kCases) {
        ParameterProperty p;
        p.setup(descriptor(c.kind, c.minimum, c.maximum));
        char shown[64];
        // Shows the precise form with its unit, because the parser has to accept the unit as well
        // as the number.
        p.formatValue(c.value, shown, sizeof shown, ParameterProperty::kWithUnit);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " shows \"" << shown << "\"");
        ASSERT_TRUE(p.setValueFromText(shown));
        // Allows one percent, at least 0.01, because the display has already rounded the value: a
        // gain of 1.4125 is shown with two decimals of a decibel.
        EXPECT_NEAR(p.value(), c.value, 0.01f * std::max(1.0f, std::fabs(c.value)));
    }
}

// Refused text changes nothing and tells nobody.
TEST(ParameterText, RefusedTextLeavesTheValueAndTellsNobody)
{
    struct Counter : Orvek::ParameterChangeListener {
        void parameterChanged(ParameterProperty*) override { ++calls; }
        int calls = 0;
    } counter;
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitGainDb, 0, 2));
    // Set before the listener is added, so the counter starts at 0 and only the typed texts can
    // raise it.
    p.setValue(1.4125f);
    p.addListener(&counter, false);
    for (const char* text : {"abc", "", "3 Hz", "+", "dB"}) {
        EXPECT_FALSE(p.setValueFromText(text)) << text;
        EXPECT_FLOAT_EQ(p.value(), 1.4125f) << text;
    }
    EXPECT_EQ(counter.calls, 0);
    // A valid text at the end proves that the listener was connected all along, so the zero above
    // means something.
    EXPECT_TRUE(p.setValueFromText("-3 dB"));
    EXPECT_EQ(counter.calls, 1);
    p.removeListener(&counter);
}

TEST(ParameterText, NoteShowsAgainAsItWasTyped)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitNote, 0, 127));
    p.setValueFromText("C#3");
    // The display cuts down to the semitone, so the extra 0.02 keeps the typed note clear of the
    // one below.
    EXPECT_FLOAT_EQ(p.value(), 61.02f);
    char text[16];
    p.formatValue(p.value(), text, sizeof text, 0);
    EXPECT_STREQ(text, "C#3");
}

TEST(ParameterText, TypedTextIsClampedAndNullIgnored)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitMilliseconds, 0, 100));
    // A readable number outside the range is not refused but moved to the nearer bound.
    p.setValueFromText("250");
    EXPECT_FLOAT_EQ(p.value(), 100.0f);
    p.setValueFromText(nullptr);
    EXPECT_FLOAT_EQ(p.value(), 100.0f);
}

TEST(ParameterText, TextKindCopiesIntoTheOwnersBufferWithinItsCapacity)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitText, 0, 1));
    char owned[8];
    std::memset(owned, 'x', sizeof owned);
    char guard[4] = {'g', 'g', 'g', 'g'};
    p.setTextBuffer(owned, sizeof owned);
    // Starts at 1 so that the drop to 0 after the text is copied can be seen.
    p.setValue(1.0f);
    p.setValueFromText("ABCDEFGHIJ");
    // Eight bytes hold seven characters and the terminator, so the text is cut after G. This kind
    // takes any characters, although parseUnitText() refuses kind 11.
    EXPECT_STREQ(owned, "ABCDEFG");
    EXPECT_EQ(guard[0], 'g');
    EXPECT_FLOAT_EQ(p.value(), 0.0f);
}

TEST(ParameterText, NameAndUnitFlagsFrameTheValue)
{
    ParameterProperty p;
    p.setup({"LP_ATTACK", "LP Atk", "Env.LP Attack", 0, 1000, 12.34f, 0, true, 0, 0, 3});
    char text[64];
    p.formatValue(p.value(), text, sizeof text, ParameterProperty::kWithName | ParameterProperty::kWithUnit);
    // The name part is the short name followed by a colon, and the unit follows the number without
    // a space.
    EXPECT_STREQ(text, "LP Atk: 12.3ms");
    ParameterProperty::getValueText(&p, text, sizeof text, true, false, true);
    EXPECT_STREQ(text, "12.3");
    // Without a parameter the call leaves the buffer as it was, so the text of the call before is
    // still there.
    ParameterProperty::getValueText(nullptr, text, sizeof text, true, false, true);
    EXPECT_STREQ(text, "12.3");
}

TEST(ParameterText, FormattingNeverWritesPastTheCallersCapacity)
{
    ParameterProperty p;
    p.setup({"ID", "A rather long short name", "", 0, 1000, 123.4f, 0, true, 0, 0, 0});
    char text[12];
    std::memset(text, 'x', sizeof text);
    char guard = 'g';
    // Passes 8 although the array has 12 bytes, so a write past the stated capacity would hit
    // text[8] and be seen without leaving the array.
    p.formatValue(p.value(), text, 8, ParameterProperty::kWithName | ParameterProperty::kWithUnit);
    EXPECT_EQ(std::strlen(text), 7u);
    EXPECT_EQ(text[8], 'x');
    EXPECT_EQ(guard, 'g');
}

void hookFormatter(float value, char* buffer, std::size_t capacity, bool withUnit)
{
    // Bounds the output to the capacity and ends it with a terminator, as a hook has to, since it
    // gets the caller's buffer directly.
    std::snprintf(buffer, capacity, "hook %.1f%s", value, withUnit ? " u" : "");
}

TEST(ParameterText, FormatterHookReplacesTheUnitText)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitMilliseconds, 0, 10));
    p.setTextFormatter(hookFormatter);
    char text[32];
    // The hook receives the plain value and the unit flag, and its text replaces the milliseconds
    // display as a whole.
    p.formatValue(2.0f, text, sizeof text, ParameterProperty::kWithUnit);
    EXPECT_STREQ(text, "hook 2.0 u");
}

TEST(ParameterText, CopiesFillTheCallersCapacity)
{
    ParameterProperty p;
    p.setup({"ID", "Short", "Long name", 0, 1, 0, 0, true, 0, 1, 0});
    char name[8];
    std::memset(name, 'x', sizeof name);
    // A capacity of 6 leaves room for five characters, "Long" and the space, and the byte after it
    // has to stay untouched.
    p.copyLongName(name, 6);
    EXPECT_STREQ(name, "Long ");
    EXPECT_EQ(name[6], 'x');
    char unit[16];
    std::memset(unit, 'x', sizeof unit);
    p.copyUnit(unit, sizeof unit);
    EXPECT_STREQ(unit, "%");
    // The rest of the unit buffer is filled with zeros up to its capacity, not just ended after
    // the percent sign.
    for (std::size_t i = 1; i < sizeof unit; ++i)
        EXPECT_EQ(unit[i], '\0');
}

TEST(ParameterScale, WarpMatchesTheCurveFormula)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitPlain, 0, 1, 0.5f));
    // A curve of 0.5 bends the middle of 0..1 down from 0.5 to 0.4; a curve of 0 leaves the
    // mapping linear.
    EXPECT_NEAR(p.toPlain(0.5), 0.4f, 1e-6f);
    ParameterProperty linear;
    linear.setup(descriptor(Orvek::kUnitPlain, 0, 1));
    EXPECT_FLOAT_EQ(linear.toNormalized(linear.toPlain(0.25)), 0.25f);
}

class WarpRoundTrip : public testing::TestWithParam<float> {};

TEST_P(WarpRoundTrip, NormalisedToPlainAndBack)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitHertz, 20, 20000, GetParam()));
    // Includes both ends, where the bend must not move the value, and curves of either sign up to
    // 0.9.
    for (const double x : {0.0, 0.1, 0.25, 0.5, 0.9, 1.0})
        EXPECT_NEAR(p.toNormalized(p.toPlain(x)), x, 1e-4) << "curve " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Curves, WarpRoundTrip, testing::Values(-0.9f, -0.5f, 0.0f, 0.3f, 0.9f));

TEST(ParameterScale, OnePointRangeAndNaNNeverGiveNaN)
{
    ParameterProperty p;
    // Minimum and maximum are both 5, so dividing by the width of the range would be a division by
    // zero. The normalized value is expected to be 0, and any position gives 5.
    p.setup({"ID", "", "", 5, 5, 5, 5, true, 0.4f, Orvek::kUnitNote, 0});
    EXPECT_FLOAT_EQ(p.normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(p.getDefaultNormalized(), 0.0f);
    p.setNormalizedValue(0.7f);
    EXPECT_FLOAT_EQ(p.value(), 5.0f);
    p.setNormalized(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ(p.value(), 5.0f);
    char text[16];
    p.formatValue(p.value(), text, sizeof text, 0);
    // Note 5 is F in the lowest octave, which is numbered -2.
    EXPECT_STREQ(text, "F -2");
}

TEST(ParameterScale, NaNCountsAsTheDefault)
{
    ParameterProperty p;
    p.setup({"ID", "", "", 0, 10, 8, 3, true, 0, Orvek::kUnitPlain, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.setValue(nan);
    EXPECT_FLOAT_EQ(p.value(), 3.0f);
    // Moves away from the default again; otherwise the second NaN could be ignored and the check
    // would still pass.
    p.setValue(8.0f);
    p.setNormalizedValue(nan);
    EXPECT_FLOAT_EQ(p.value(), 3.0f);
    // A NaN default has nothing to fall back on but the present one, so 3 stays.
    p.setDefault(nan);
    EXPECT_FLOAT_EQ(p.defaultValue(), 3.0f);
}

TEST(ParameterScale, ValuesAreClampedIntoPlainAndInvertedRanges)
{
    ParameterProperty inverted;
    // The minimum of 1 lies above the maximum of 0, so clamping has to sort the bounds first: 2
    // becomes 1 and -1 becomes 0.
    inverted.setup(descriptor(Orvek::kUnitPlain, 1, 0));
    inverted.setValue(2.0f);
    EXPECT_FLOAT_EQ(inverted.value(), 1.0f);
    inverted.setValue(-1.0f);
    EXPECT_FLOAT_EQ(inverted.value(), 0.0f);
    ParameterProperty plain;
    plain.setup(descriptor(Orvek::kUnitPlain, 0, 10));
    plain.setNormalizedValue(3.0f);
    EXPECT_FLOAT_EQ(plain.value(), 10.0f);
    // Only the setters clamp. The bare conversion continues the line past the range, so position 2
    // in 0..10 gives 20.
    EXPECT_FLOAT_EQ(plain.toPlain(2.0), 20.0f); // not clamped
}

TEST(ParameterScale, SteppedReadingsAndUnitLabels)
{
    ParameterProperty p;
    p.setup(descriptor(Orvek::kUnitInteger, -5, 5));
    p.setValue(-2.99f);
    // Rounds to the nearest whole number; cutting off the fraction would give -2.
    EXPECT_EQ(p.intValue(), -3);
    p.setValue(0.5f);
    // Exactly one half already counts as on, which agrees with the switch display.
    EXPECT_TRUE(p.boolValue());
    p.setUnitKind(Orvek::kUnitGainDb);
    EXPECT_STREQ(p.unit(), "dB");
    p.setUnitKind(Orvek::kUnitNote);
    // A note has no unit label, and the answer is an empty string, not null.
    EXPECT_STREQ(p.unit(), "");
}

} // namespace
