/*
 * Sends requests to hostCallback as a plug-in would, then checks the replies and what HostContext
 * recorded. The callback is a plain function, so it reaches its context through the effect record
 * it is given; BoundRecord sets up that link.
 */
#include "tools/zentra-host/HostContext.h"

#include "hosts/vst2/sdk/VstOpcodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using ZentraHost::HostContext;

// A record that carries the context the way a loaded plug-in's record does.
struct BoundRecord {
    HostContext context;
    AEffect record{};
    // The address points into this same object, so a copy of a BoundRecord would still lead to the
    // context of the first one.
    BoundRecord() { record.resvd1 = reinterpret_cast<intptr_t>(&context); }
    intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return ZentraHost::hostCallback(&record, opcode, index, value, ptr, opt);
    }
};

TEST(HostContext, AnswersVersionWithoutAnyContext)
{
    // A plug-in asks for the version inside its entry function, before it has returned a record,
    // so a null effect must still get an answer.
    EXPECT_EQ(ZentraHost::hostCallback(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f), 2400);
    EXPECT_EQ(ZentraHost::hostCallback(nullptr, audioMasterGetTime, 0, 0, nullptr, 0.0f), 0);
}

TEST(HostContext, TimeInfoPlaysAt120Bpm)
{
    BoundRecord host;
    host.context.setSampleRate(44100.0);
    auto* first = reinterpret_cast<const VstTimeInfo*>(host.call(audioMasterGetTime, 0, kVstTempoValid));
    ASSERT_NE(first, nullptr);
    // Checked before the next request, so the test does not rely on the first pointer keeping its
    // contents.
    EXPECT_TRUE(first->flags & kVstTransportChanged);
    // Three seconds at 44100 Hz are 132300 samples. 120 beats per minute make two quarter notes a
    // second, hence position 6, and with four quarters to a bar the current bar began at 4.
    host.context.advance(44100 * 3);
    const auto* time = reinterpret_cast<const VstTimeInfo*>(host.call(audioMasterGetTime, 0, kVstTempoValid));
    EXPECT_DOUBLE_EQ(time->tempo, 120.0);
    EXPECT_DOUBLE_EQ(time->samplePos, 132300.0);
    EXPECT_DOUBLE_EQ(time->ppqPos, 6.0);
    EXPECT_DOUBLE_EQ(time->barStartPos, 4.0);
    EXPECT_TRUE(time->flags & kVstTransportPlaying);
    EXPECT_TRUE(time->flags & kVstTempoValid);
    EXPECT_FALSE(time->flags & kVstTransportChanged);
}

TEST(HostContext, RecordsAutomationEditsAndSizeRequests)
{
    BoundRecord host;
    host.call(audioMasterAutomate, 3, 0, nullptr, 0.25f);
    host.call(audioMasterBeginEdit, 3);
    host.call(audioMasterEndEdit, 3);
    host.call(audioMasterSizeWindow, 640, 480);
    ASSERT_EQ(host.context.automation().size(), 1u);
    EXPECT_EQ(host.context.automation()[0].index, 3);
    EXPECT_EQ(host.context.beginEditCount(), 1);
    EXPECT_EQ(host.context.endEditCount(), 1);
    EXPECT_EQ(host.context.requestedWidth(), 640);
    EXPECT_EQ(host.context.requestedHeight(), 480);
}

TEST(HostContext, TextsStayInsideThePublishedSize)
{
    BoundRecord host;
    for (int32_t opcode : {audioMasterGetVendorString, audioMasterGetProductString}) {
        std::array<char, 128> buffer;
        buffer.fill('#');
        EXPECT_EQ(host.call(opcode, 0, 0, buffer.data()), 1);
        EXPECT_LT(std::strlen(buffer.data()), 64u);
        // Text and terminator must fit into 64 bytes, so the filler at index 64 has to survive.
        EXPECT_EQ(buffer[64], '#');
        EXPECT_EQ(host.call(opcode), 0);
    }
}

TEST(HostContext, CanDoNamesWhatTheRunnerOffers)
{
    BoundRecord host;
    char sizeWindow[] = "sizeWindow";
    char shell[] = "shellCategory";
    EXPECT_EQ(host.call(audioMasterCanDo, 0, 0, sizeWindow), 1);
    EXPECT_EQ(host.call(audioMasterCanDo, 0, 0, shell), -1);
    // A missing name gives 0, which is neither the yes of 1 nor the no of -1.
    EXPECT_EQ(host.call(audioMasterCanDo), 0);
}

} // namespace
