/*
 * Holds a second, hand-written copy of the parameter table and compares it with the list that
 * createHostParameters builds. A change to a range, default, curve or identifier therefore fails
 * here until it is made in both places. The rows are matched by position, so their order is part
 * of what is checked. Further tests cover the size and header of the list's saved chunk, lookups
 * outside the table and the empty row that ends it.
 */
#include "effect/HostParameters.h"
#include "effect/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// What a parameter must report right after construction. The held value and the default are kept
// apart because they can differ: LP Attack starts at 5 but has a default of 50, and FreqModFreq
// starts at 100 with a default of 200.
struct ExpectedRow {
    const char* identifier;
    float minimum;
    float maximum;
    float held; // the value after construction: the initial value clamped into the range
    float defaultValue;
    bool automatable;
    float curve;
    const char* unit;
};

// Plain values as the effect's users know them.
constexpr ExpectedRow kExpected[] = {
    {"INPUTGAIN", 0, 2, 1, 1, true, 0, "dB"},
    {"LOWPASSFREQ", 40, 22050, 22050, 22050, true, 30, "Hz"},
    {"LOWPASSQ", 0, 1, 0, 0, true, 0, "%"},
    {"LOWPASSQWIDTH", 0.54f, 1.5f, 1, 1, true, 0, "%"},
    {"LOWPASSSLOPE", 1, 4, 2, 2, true, 0, ""},
    {"HIGHPASSFREQ", 0.001f, 22050, 0.001f, 0.001f, true, 25, "Hz"},
    {"HIGHPASSQ", 0, 1, 0, 0, true, 0, "%"},
    {"HIGHPASSQWIDTH", 0.54f, 1.5f, 1, 1, true, 0, "%"},
    {"HIGHPASSSLOPE", 1, 4, 2, 2, true, 0, ""},
    {"OUTPUTGAIN", 0, 2, 1, 1, true, 0, "dB"},
    {"LINKFILTERS", 0, 1, 0, 0, true, 0, ""},
    {"FILTERMODE", 0, 1, 0, 0, true, 0, ""},
    {"LP Attack", 1, 1000, 5, 50, true, 18, "ms"},
    {"LP Release", 10, 1000, 10, 50, true, 18, "ms"},
    {"LP Strength", -1, 1, 0, 0, true, 0, "%"},
    {"HP Attack", 1, 1000, 50, 50, true, 18, "ms"},
    {"HP Release", 10, 1000, 100, 50, true, 18, "ms"},
    {"HP Strength", -1, 1, 0, 0, true, 0, "%"},
    {"MEASUREPOINT", 100, 16000, 4000, 4000, true, 30, "Hz"},
    {"ENV_BOOST", -12, 12, 1, 1, true, 0, "dB"},
    {"LFO Rate", 0, 10, 0.15f, 0.15f, true, 10, "Hz"},
    {"LFO Shape", 0, 5, 0, 0, true, 0, ""},
    {"LFO Sync", 0, 1, 1, 1, true, 0, ""},
    {"LP StrengthLFO", -3, 3, 0, 0, true, 0, "%"},
    {"HP StrengthLFO", -3, 3, 0, 0, true, 0, "%"},
    {"LFO BPM", 29, 200, 29, 29, true, 0, ""},
    {"LFO Shift", 0, 1, 0, 0, true, 0, "%"},
    {"DISTLEVEL", 0, 1, 0, 0, true, 0, "%"},
    {"DISTPREPOST", 0, 1, 0, 0, true, 0, ""},
    {"RATEREDUCE_LEVEL", 0, 1, 1, 1, true, 0, "%"},
    {"RATE_LPLINK", 0, 1, 0, 0, true, 0, ""},
    {"RATE_LINK_AMOUNT", -1, 1, 1, 1, true, 0, "%"},
    {"RATE_PREPOST", 0, 1, 1, 1, true, 20, ""},
    {"RATE_FLIP", 0, 1, 0, 0, false, 0, ""},
    {"LimitRelease", 1, 1000, 110, 50, true, 20, "ms"},
    {"LimiterBypass", 0, 1, 0, 0, true, 0, ""},
    {"LimiterOutGain", -1, 0, -0.1f, -0.1f, true, 0, "dB"},
    {"RingModFreq", 200, 12000, 200, 200, true, 30, "Hz"},
    {"RingModeStrength", 0, 1, 0, 0, true, 0, "%"},
    {"RinkModLinkFreq", 0, 1, 1, 1, true, 0, ""},
    {"RinkModLinkFreqPerc.", -1, 1, 0, 0, true, 0, "%"},
    {"kDryWetMix", 0, 1, 1, 1, true, 0, "%"},
    {"kBypass", 0, 1, 0, 0, true, 0, ""},
    {"FreqModFreq", 0, 16000, 100, 200, true, 30, "Hz"},
    {"FreqModeStrength", 0, 1, 0, 0, true, 0, "%"},
    {"FreqModLinkFreq", 0, 1, 0, 0, true, 0, ""},
    {"FreqModLinkFreqPerc.", -1, 1, 0, 0, true, 0, "%"},
    {"FreqModLinkMixPercent", -1, 1, 0, 0, true, 0, "%"},
    {"FilterInteria", 0, 1, 1, 1, true, 0, "%"},
};
// The comparison loop runs to kParameterCount and indexes this array, so a missing row would mean
// reading past its end. This turns that into a build error.
static_assert(std::size(kExpected) == ZentraParameter::kParameterCount);

class HostParameterList : public ::testing::Test {
protected:
    // Built anew for each test, so the values seen are those of construction, before any preset is
    // loaded.
    std::unique_ptr<Orvek::CPropertyManager> list = createHostParameters(nullptr);
};

TEST_F(HostParameterList, EveryRowBecomesTheParameterAtItsHostIndex)
{
    // Fatal on a mismatch, because the rows below are meaningless if the counts differ.
    ASSERT_EQ(list->parameterCount(), ZentraParameter::kParameterCount);
    for (int32_t row = 0; row < ZentraParameter::kParameterCount; ++row) {
        SCOPED_TRACE(kExpected[row].identifier);
        const ExpectedRow& expected = kExpected[row];
        Orvek::ParameterProperty* p = list->parameter(row);
        // Stops the test before the pointer is used.
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->identifier(), expected.identifier);
        // The table row, the index and the host index are one number. Inserting or moving a row
        // shifts the index under which a host reaches each later parameter.
        EXPECT_EQ(p->index(), row);
        EXPECT_EQ(p->hostIndex(), row);
        // Both lookups must return the very same object, which also shows that no earlier row has
        // taken this identifier.
        EXPECT_EQ(list->findByIndex(row), p);
        EXPECT_EQ(list->findByIdentifier(expected.identifier), p);
        EXPECT_FLOAT_EQ(p->minimum(), expected.minimum);
        EXPECT_FLOAT_EQ(p->maximum(), expected.maximum);
        // Compared with held, not with the default: LP Release is 10 here, not 50.
        EXPECT_FLOAT_EQ(p->value(), expected.held);
        EXPECT_FLOAT_EQ(p->defaultValue(), expected.defaultValue);
        EXPECT_EQ(p->isAutomatable(), expected.automatable);
        EXPECT_FLOAT_EQ(p->curve(), expected.curve);
        EXPECT_STREQ(p->unit(), expected.unit);
        // The names are compared with the table itself, not with a copy in this test, so renaming
        // a parameter for display does not fail here, while changing its identifier does.
        EXPECT_STREQ(p->shortName(), kParameterTable[row].shortName);
        EXPECT_STREQ(p->longName(), kParameterTable[row].longName);
    }
}

TEST_F(HostParameterList, IsNamedStoresUncompressedAndHidesRateFlipFromAutomation)
{
    EXPECT_STREQ(list->name(), "TZR zentra");
    // RATE_FLIP is the one row marked as not automatable, which leaves 48 of 49.
    EXPECT_EQ(list->automatableCount(), ZentraParameter::kParameterCount - 1);
    void* block = nullptr;
    const int size = list->buildChunk(&block);
    // Checked before the block is read below.
    ASSERT_GT(size, 0);
    // An exact size is possible because entries have a fixed size and nothing is compressed: one
    // header and 49 entries. Adding a parameter makes the chunk one entry longer, and the 49 here
    // must follow.
    EXPECT_EQ(std::size_t(size), Orvek::ParameterChunk::kHeaderSize + 49 * Orvek::ParameterChunk::kEntrySize);
    // A zero in this header byte marks the entries as stored uncompressed.
    EXPECT_EQ(static_cast<const unsigned char*>(block)[Orvek::ParameterChunk::kCompressedOffset], 0);
}

TEST_F(HostParameterList, IndicesOutsideTheTableFindNothing)
{
    // One below the first index, one past the last (48), and one far outside.
    for (int index : {-1, 49, 1000}) {
        EXPECT_EQ(list->findByIndex(index), nullptr) << index;
        EXPECT_EQ(list->parameter(index), nullptr) << index;
    }
}

TEST(ParameterTableRows, TerminatorRowIsEmpty)
{
    // The table has one row more than kParameterCount. Its empty identifier marks the end for code
    // that walks the rows without a count.
    const ParameterDescriptor& last = kParameterTable[ZentraParameter::kParameterCount];
    EXPECT_STREQ(last.identifier, "");
    EXPECT_EQ(last.maximum, 0.0f);
    // The lookup refuses the terminator row although it exists in the array, so callers get null
    // and not an empty descriptor.
    EXPECT_EQ(parameterDescriptor(ZentraParameter::kParameterCount), nullptr);
    EXPECT_EQ(parameterDescriptor(-1), nullptr);
    EXPECT_EQ(parameterDescriptor(48), &kParameterTable[48]);
}

} // namespace
