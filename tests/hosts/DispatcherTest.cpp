/*
 * Drives the test gain plug-in through its dispatcher as a host would and checks answers, refusals
 * and state. GainPluginTest supplies the loaded plug-in and the dispatch helper; GainChunkTest
 * adds a way to fetch the saved state. Many tests follow a refused request with a read, to show
 * that nothing changed.
 */
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"

#include "hosts/vst2/sdk/VstEvents.h"
#include "hosts/vst2/sdk/VstOpcodes.h"
#include "hosts/vst2/sdk/VstProperties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using hosttest::GainPluginTest;

TEST_F(GainPluginTest, AnswersItsNames)
{
    const struct {
        int32_t opcode;
        const char* text;
    } cases[] = {
        {effGetEffectName, "ZX Test Gain"},
        {effGetVendorString, "Zentra Tests"},
        {effGetProductString, "Test Gain"},
        {effGetProgramName, "Default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plugin().text(c.opcode), c.text) << c.opcode;
}

TEST_F(GainPluginTest, AnswersVersionsAndCategory)
{
    EXPECT_EQ(dispatch(effGetVstVersion), kVstVersion);
    EXPECT_EQ(dispatch(effGetVendorVersion), 1000);
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ(dispatch(effGetTailSize), 0);
    EXPECT_EQ(dispatch(effSetTotalSampleToProcess, 0, 777), 777);
}

TEST_F(GainPluginTest, CanDoPassesTheWholeTextThrough)
{
    const struct {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"receiveVstTimeInfo", kVstCanDoYes},
        {"ReceiveVstTimeInfo", kVstCanDoNo},
        {"receiveVstTimeInfoX", kVstCanDoNo},
        {"bypass", kVstCanDoNo},
    };
    for (const auto& c : cases) {
        // Copied with its terminator into a writable buffer, since the dispatcher takes a
        // non-const pointer. The cases differ from the accepted text by one capital or one extra
        // letter, which rules out matching by prefix or without regard to case.
        std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
        EXPECT_EQ(dispatch(effCanDo, 0, 0, text.data()), c.answer) << c.text;
    }
}

TEST_F(GainPluginTest, NullHostPointersAreRefused)
{
    const int32_t opcodes[] = {
        effGetParamName, effGetParamDisplay, effGetParamLabel, effGetProgramName, effSetProgramName,
        effGetChunk, effSetChunk, effProcessEvents, effCanDo, effGetEffectName, effGetVendorString,
        effGetProductString, effGetParameterProperties, effGetInputProperties, effGetOutputProperties,
        effGetProgramNameIndexed, effShellGetNextPlugin, effEditGetRect, effEditOpen,
        effGetSpeakerArrangement,
    };
    for (int32_t opcode : opcodes)
        EXPECT_EQ(dispatch(opcode, 0, 12, nullptr), 0) << opcode;
}

TEST_F(GainPluginTest, NegativeEventCountIsRefused)
{
    VstEvents events{};
    // A count below zero must be turned down before it is used to walk the event list.
    events.numEvents = -3;
    EXPECT_EQ(dispatch(effProcessEvents, 0, 0, &events), 0);
}

TEST_F(GainPluginTest, ParametersReadBackWithTheirTexts)
{
    plugin().setParameter(TestGain::kGain, 0.25f);
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.25f);
    EXPECT_EQ(plugin().text(effGetParamName, TestGain::kGain), "Gain");
    // The display shows twice the stored value: 0.25 reads as "0.50".
    EXPECT_EQ(plugin().text(effGetParamDisplay, TestGain::kGain), "0.50");
    EXPECT_EQ(plugin().text(effGetParamLabel, TestGain::kGain), "x");
    EXPECT_EQ(plugin().findParameter("Invert"), TestGain::kInvert);
    // The lookup by name respects case.
    EXPECT_EQ(plugin().findParameter("invert"), -1);
}

TEST_F(GainPluginTest, OutOfRangeRequestsChangeNothing)
{
    // kNumParams is the first index past the end. Writing there must be ignored, and reading it
    // gives 0 rather than the 0.9 just sent.
    plugin().setParameter(TestGain::kNumParams, 0.9f);
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kNumParams), 0.0f);
    dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(dispatch(effGetProgram), 0);
    EXPECT_EQ(plugin().text(effGetProgramNameIndexed, 3), "");
}

TEST_F(GainPluginTest, ParameterPropertiesCarryTheName)
{
    VstParameterProperties properties;
    // Filled with a non-zero pattern, so the label compares equal only if the plug-in writes the
    // terminator itself.
    std::memset(&properties, 0x55, sizeof properties);
    ASSERT_EQ(dispatch(effGetParameterProperties, TestGain::kInvert, 0, &properties), 1);
    EXPECT_STREQ(properties.label, "Invert");
    EXPECT_EQ(dispatch(effGetParameterProperties, TestGain::kNumParams, 0, &properties), 0);
}

TEST_F(GainPluginTest, AutomationReachesTheHost)
{
    // Makes the plug-in change its own parameter, with the index in the value and the new setting
    // in the float. Both sides are checked: the host's record and the parameter read back.
    ASSERT_EQ(dispatch(effVendorSpecific, TestGain::kAutomateRequest, TestGain::kInvert, nullptr, 0.75f), 1);
    ASSERT_EQ(plugin().host().automation().size(), 1u);
    EXPECT_EQ(plugin().host().automation()[0].index, TestGain::kInvert);
    EXPECT_FLOAT_EQ(plugin().host().automation()[0].value, 0.75f);
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kInvert), 0.75f);
}

TEST_F(GainPluginTest, NoExceptionLeavesTheDispatcher)
{
    EXPECT_EQ(dispatch(effVendorSpecific, TestGain::kThrowRequest), 0);
    // The plug-in must still answer normally after the exception was caught.
    EXPECT_EQ(plugin().text(effGetEffectName), "ZX Test Gain");
}

class GainChunkTest : public GainPluginTest {
protected:
    std::vector<uint8_t> currentChunk()
    {
        void* data = nullptr;
        const intptr_t size = dispatch(effGetChunk, 1, 0, &data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Copies the bytes, as the pointer leads to memory of the plug-in that later calls may
        // change. A size of zero or less, or a null pointer, gives an empty vector.
        return size > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
};

TEST_F(GainChunkTest, RoundTripRestoresTheParameters)
{
    plugin().setParameter(TestGain::kGain, 0.125f);
    plugin().setParameter(TestGain::kInvert, 1.0f);
    std::vector<uint8_t> chunk = currentChunk();
    ASSERT_FALSE(chunk.empty());
    // Both parameters are moved away from the saved values first; otherwise a chunk that was
    // ignored would pass as restored.
    plugin().setParameter(TestGain::kGain, 0.9f);
    plugin().setParameter(TestGain::kInvert, 0.0f);
    EXPECT_EQ(dispatch(effSetChunk, 1, static_cast<intptr_t>(chunk.size()), chunk.data()),
              static_cast<intptr_t>(chunk.size()));
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.125f);
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kInvert), 1.0f);
}

TEST_F(GainChunkTest, RefusedChunkLeavesTheState)
{
    plugin().setParameter(TestGain::kGain, 0.3f);
    const std::vector<uint8_t> good = currentChunk();
    std::vector<uint8_t> wrongMagic = good;
    // Flips all bits of the first byte, so it is certain to differ from the good one.
    wrongMagic[0] ^= 0xFF;
    std::vector<uint8_t> tooShort(good.begin(), good.end() - 1);
    const struct {
        std::vector<uint8_t> bytes;
        intptr_t size;
    } cases[] = {{wrongMagic, static_cast<intptr_t>(good.size())},
                 {tooShort, static_cast<intptr_t>(tooShort.size())},
                 {good, 0},
                 {good, -4}};
    // Taken by value because the array is const and the dispatcher needs writable bytes.
    for (auto c : cases) {
        EXPECT_EQ(dispatch(effSetChunk, 1, c.size, c.bytes.data()), 0);
        EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.3f);
    }
}

} // namespace
