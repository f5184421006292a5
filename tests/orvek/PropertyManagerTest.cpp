#include "core/ByteOrder.h"
#include "orvek/ParameterChangeListener.h"
#include "orvek/PropertyManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using Orvek::ChunkReadResult;
using Orvek::CPropertyManager;
using Orvek::ParameterProperty;
namespace Chunk = Orvek::ParameterChunk;

const ParameterDescriptor kRows[] = {
    {"GAIN", "Gain", "Gain", -24, 24, 0, 0, true, 0, 4, 0},
    {"FLIP", "Flip", "Flip", 0, 1, 0, 0, false, 0, 8, 1},
    {"LFO1 Rate", "Rate", "LFO Rate", 0, 10, 1, 1, true, 0, 5, 2},
    {"LFO2 Rate", "Rate", "LFO Rate", 0, 10, 1, 1, true, 0, 5, 3},
};

class Registry : public testing::Test {
protected:
    Registry()
    {
        registry.setName("TZR zentra");
        for (const auto& row : kRows)
            registry.addParameter(row);
    }

    std::vector<uint8_t> chunk(bool compress)
    {
        registry.setCompress(compress);
        void* data = nullptr;
        const int length = registry.buildChunk(&data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return {bytes, bytes + length};
    }

    std::vector<float> values() const
    {
        std::vector<float> out;
        for (int i = 0; i < registry.parameterCount(); ++i)
            out.push_back(registry.parameter(i)->value());
        return out;
    }

    void setAll(float gain, float flip, float rate1, float rate2)
    {
        registry.parameter(0)->setValue(gain);
        registry.parameter(1)->setValue(flip);
        registry.parameter(2)->setValue(rate1);
        registry.parameter(3)->setValue(rate2);
    }

    CPropertyManager registry;
};

TEST_F(Registry, ExistingIdentifierAnswersTheExistingParameter)
{
    ParameterProperty* again = registry.addParameter(kRows[0]);
    EXPECT_EQ(again, registry.parameter(0));
    EXPECT_EQ(registry.parameterCount(), 4);
}

TEST_F(Registry, HostIndexIsTheRowAndOnlyAutomatableOnesAreListedAsSuch)
{
    EXPECT_EQ(registry.parameter(1)->hostIndex(), 1);
    EXPECT_FALSE(registry.parameter(1)->isAutomatable());
    EXPECT_EQ(registry.parameter(2)->hostIndex(), 2);
    ASSERT_EQ(registry.automatableCount(), 3);
    EXPECT_EQ(registry.automatableParameter(1), registry.parameter(2));
    EXPECT_EQ(registry.automatableParameter(3), nullptr);
    EXPECT_EQ(registry.parameter(-1), nullptr);
    EXPECT_EQ(registry.parameter(4), nullptr);
}

TEST_F(Registry, FindsByIndexAndExactIdentifier)
{
    EXPECT_EQ(registry.findByIndex(3), registry.parameter(3));
    EXPECT_EQ(registry.findByIndex(9), nullptr);
    EXPECT_EQ(registry.findByIdentifier("FLIP"), registry.parameter(1));
    EXPECT_EQ(registry.findByIdentifier("flip"), nullptr);
    EXPECT_EQ(registry.findByIdentifier(nullptr), nullptr);
}

class Counter : public Orvek::ParameterChangeListener {
public:
    void parameterChanged(ParameterProperty*) override { ++calls; }
    int calls = 0;
};

TEST_F(Registry, ResumingTellsEveryListenerOnceChangedOrNot)
{
    Counter counter;
    registry.parameter(0)->addListener(&counter, false);
    registry.parameter(2)->addListener(&counter, false);
    registry.suspendNotifications();
    registry.parameter(0)->setValue(3.0f);
    registry.parameter(0)->setValue(4.0f);
    EXPECT_EQ(counter.calls, 0);
    registry.resumeNotifications();
    EXPECT_EQ(counter.calls, 2);
}

TEST_F(Registry, UncompressedChunkPinsEveryHeaderField)
{
    setAll(6.0f, 1.0f, 2.5f, 7.0f);
    const std::vector<uint8_t> bytes = chunk(false);
    ASSERT_EQ(bytes.size(), 48u + 4u * 64u);
    EXPECT_EQ(std::memcmp(bytes.data(), "TZR zentra\0\0\0\0\0\0\0\0\0\0", 20), 0);
    EXPECT_EQ(Core::readLE32(&bytes[20]), 48u);
    EXPECT_EQ(Core::readLE32(&bytes[24]), 4096u);
    EXPECT_EQ(Core::readLE32(&bytes[28]), 0u);
    EXPECT_EQ(Core::readLE32(&bytes[32]), 256u);
    EXPECT_EQ(Core::readLE32(&bytes[36]), 256u);
    EXPECT_EQ(Core::readLE32(&bytes[40]), 64u);
    EXPECT_EQ(Core::readLE32(&bytes[44]), 4u);
    const uint8_t* third = &bytes[48 + 2 * 64];
    EXPECT_STREQ(reinterpret_cast<const char*>(third), "LFO1 Rate");
    float value = 0, minimum = 0, maximum = 0;
    std::memcpy(&value, third + 52, 4);
    std::memcpy(&minimum, third + 56, 4);
    std::memcpy(&maximum, third + 60, 4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(minimum, 0.0f);
    EXPECT_FLOAT_EQ(maximum, 10.0f);
}

TEST_F(Registry, ThreeParametersUncompressedMake240Bytes)
{
    CPropertyManager small;
    for (int i = 0; i < 3; ++i)
        small.addParameter(kRows[i]);
    small.setCompress(false);
    void* data = nullptr;
    EXPECT_EQ(small.buildChunk(&data), 240);
}

class RoundTrip : public Registry, public testing::WithParamInterface<bool> {};

TEST_P(RoundTrip, ValuesComeBackExactly)
{
    setAll(-3.25f, 1.0f, 9.5f, 0.125f);
    const std::vector<float> saved = values();
    const std::vector<uint8_t> bytes = chunk(GetParam());
    EXPECT_EQ(Core::readLE32(&bytes[28]), GetParam() ? 1u : 0u);
    EXPECT_EQ(bytes.size(), 48u + Core::readLE32(&bytes[32]));
    setAll(0, 0, 0, 0);
    EXPECT_EQ(registry.readChunk(bytes.data(), static_cast<int>(bytes.size()), -1), ChunkReadResult::kOk);
    EXPECT_EQ(values(), saved);
}

INSTANTIATE_TEST_SUITE_P(CompressedAndNot, RoundTrip, testing::Bool());

TEST_F(Registry, ChunkIsFoundInsideALargerBlob)
{
    setAll(5, 1, 5, 5);
    const std::vector<uint8_t> bytes = chunk(true);
    std::vector<uint8_t> blob(37, 0xAB);
    blob.insert(blob.end(), bytes.begin(), bytes.end());
    blob.resize(blob.size() + 11, 0);
    setAll(0, 0, 0, 0);
    EXPECT_EQ(registry.readChunk(blob.data(), static_cast<int>(blob.size()), -1), ChunkReadResult::kOk);
    EXPECT_FLOAT_EQ(registry.parameter(0)->value(), 5.0f);
}

TEST_F(Registry, InstanceNumberReplacesTheFirstNumberOfEachIdentifier)
{
    setAll(0, 0, 8.0f, 1.0f);
    const std::vector<uint8_t> bytes = chunk(false);
    setAll(0, 0, 0, 0);
    ASSERT_EQ(registry.readChunk(bytes.data(), static_cast<int>(bytes.size()), 2), ChunkReadResult::kOk);
    // "LFO1 Rate" and "LFO2 Rate" both map to "LFO2 Rate"; the later entry wins.
    EXPECT_FLOAT_EQ(registry.parameter(2)->value(), 0.0f);
    EXPECT_FLOAT_EQ(registry.parameter(3)->value(), 1.0f);
    CPropertyManager lfo1;
    lfo1.setName("TZR zentra");
    lfo1.addParameter(kRows[2])->setValue(6.0f);
    lfo1.setCompress(false);
    void* data = nullptr;
    const int length = lfo1.buildChunk(&data);
    ASSERT_EQ(registry.readChunk(data, length, 2), ChunkReadResult::kOk);
    EXPECT_FLOAT_EQ(registry.parameter(3)->value(), 6.0f);
    setAll(0, 0, 0, 0);
    CPropertyManager first;
    first.setName("TZR zentra");
    first.addParameter(kRows[2]);
    first.addParameter(kRows[3]);
    ASSERT_EQ(first.readChunk(bytes.data(), static_cast<int>(bytes.size()), -1), ChunkReadResult::kOk);
    EXPECT_FLOAT_EQ(first.parameter(0)->value(), 8.0f);
}

TEST_F(Registry, UnknownEntriesAreSkippedAndValuesClampedIntoTheCurrentRange)
{
    CPropertyManager other;
    other.setName("TZR zentra");
    other.addParameter({"ELSEWHERE", "", "", 0, 1, 1, 1, true, 0, 0, 0});
    other.addParameter({"GAIN", "", "", -100, 100, 90, 0, true, 0, 0, 0});
    other.setCompress(false);
    void* data = nullptr;
    const int length = other.buildChunk(&data);
    ASSERT_EQ(registry.readChunk(data, length, -1), ChunkReadResult::kOk);
    EXPECT_FLOAT_EQ(registry.parameter(0)->value(), 24.0f);
    EXPECT_FLOAT_EQ(registry.parameter(2)->value(), 1.0f);
}

TEST_F(Registry, ExclusionsKeepTheirValues)
{
    setAll(7, 1, 7, 7);
    const std::vector<uint8_t> bytes = chunk(false);
    setAll(0, 0, 0, 0);
    const int32_t excluded[] = {2};
    ASSERT_EQ(registry.readChunk(bytes.data(), static_cast<int>(bytes.size()), -1, excluded, nullptr),
              ChunkReadResult::kOk);
    EXPECT_EQ(values(), (std::vector<float>{7, 1, 0, 7}));
}

// A malformed input: how to spoil a valid chunk, and the refusal expected.
struct Malformed {
    const char* what;
    bool compressed;
    std::function<void(std::vector<uint8_t>&)> spoil;
    ChunkReadResult expected;
};

void put32(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value)
{
    Core::writeLE32(&bytes[offset], value);
}

class MalformedChunk : public Registry, public testing::WithParamInterface<Malformed> {};

TEST_P(MalformedChunk, IsRefusedAndChangesNothing)
{
    const Malformed& m = GetParam();
    setAll(9, 1, 9, 9);
    std::vector<uint8_t> bytes = chunk(m.compressed);
    m.spoil(bytes);
    setAll(1, 0, 2, 3);
    const std::vector<float> before = values();
    const void* data = bytes.empty() ? nullptr : bytes.data();
    EXPECT_EQ(registry.readChunk(data, static_cast<int>(bytes.size()), -1), m.expected) << m.what;
    EXPECT_EQ(values(), before) << m.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedChunk,
    testing::Values(
        Malformed{"empty", false, [](auto& b) { b.clear(); }, ChunkReadResult::kEmpty},
        Malformed{"name only", false, [](auto& b) { b.resize(11); }, ChunkReadResult::kTruncatedHeader},
        Malformed{"truncated header", false, [](auto& b) { b.resize(40); }, ChunkReadResult::kTruncatedHeader},
        Malformed{"truncated payload", false, [](auto& b) { b.resize(200); }, ChunkReadResult::kTruncatedPayload},
        Malformed{"truncated stream", true, [](auto& b) { b.resize(b.size() - 5); },
                  ChunkReadResult::kTruncatedPayload},
        Malformed{"other name", false, [](auto& b) { b[0] = 'X'; }, ChunkReadResult::kNotFound},
        Malformed{"zero header size", false, [](auto& b) { put32(b, 20, 0); }, ChunkReadResult::kBadHeaderSize},
        Malformed{"zero entry size", false, [](auto& b) { put32(b, 40, 0); }, ChunkReadResult::kBadEntrySize},
        Malformed{"future version", false, [](auto& b) { put32(b, 24, 0x7FFFFFFF); }, ChunkReadResult::kBadVersion},
        Malformed{"negative version", false, [](auto& b) { put32(b, 24, 0xFFFFFFFF); }, ChunkReadResult::kBadVersion},
        Malformed{"odd compressed flag", false, [](auto& b) { put32(b, 28, 7); },
                  ChunkReadResult::kBadCompressedFlag},
        Malformed{"count that wraps the size", false,
                  [](auto& b) {
                      put32(b, 44, 0x04000001);
                      put32(b, 36, 64);
                  },
                  ChunkReadResult::kBadCount},
        Malformed{"count against unpacked size", false, [](auto& b) { put32(b, 44, 3); },
                  ChunkReadResult::kSizeMismatch},
        Malformed{"huge stored size", false, [](auto& b) { put32(b, 32, 0xFFFFFFF0); },
                  ChunkReadResult::kTruncatedPayload},
        Malformed{"stored larger than unpacked", false,
                  [](auto& b) {
                      put32(b, 32, 256 + 64);
                      b.resize(b.size() + 64, 0);
                  },
                  ChunkReadResult::kBadStoredSize},
        Malformed{"stored smaller than unpacked", false, [](auto& b) { put32(b, 32, 64); },
                  ChunkReadResult::kBadStoredSize},
        Malformed{"raw entries flagged compressed", false, [](auto& b) { put32(b, 28, 1); },
                  ChunkReadResult::kInflateFailed},
        Malformed{"payload that does not inflate", true, [](auto& b) { std::memset(&b[48], 0x5A, b.size() - 48); },
                  ChunkReadResult::kInflateFailed},
        Malformed{"stream shorter than unpacked", true,
                  [](auto& b) {
                      put32(b, 44, 5);
                      put32(b, 36, 5 * 64);
                  },
                  ChunkReadResult::kInflateFailed},
        Malformed{"zero stored size compressed", true, [](auto& b) { put32(b, 32, 0); },
                  ChunkReadResult::kBadStoredSize}),
    [](const testing::TestParamInfo<Malformed>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(Registry, EntryNamesWithoutTerminatorStayInsideTheirField)
{
    setAll(9, 1, 9, 9);
    std::vector<uint8_t> bytes = chunk(false);
    std::memset(&bytes[48], 'G', 64 - 12);
    setAll(1, 0, 1, 1);
    EXPECT_EQ(registry.readChunk(bytes.data(), static_cast<int>(bytes.size()), -1), ChunkReadResult::kOk);
    EXPECT_FLOAT_EQ(registry.parameter(0)->value(), 1.0f);
    EXPECT_FLOAT_EQ(registry.parameter(2)->value(), 9.0f);
}

TEST(RegistryName, IsCutToStayTerminated)
{
    CPropertyManager registry;
    EXPECT_STREQ(registry.name(), "ppCh");
    registry.setName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_STREQ(registry.name(), "ABCDEFGHIJKLMNOPQRS");
    registry.addParameter(kRows[0]);
    void* data = nullptr;
    const int length = registry.buildChunk(&data);
    EXPECT_EQ(registry.readChunk(data, length, -1), ChunkReadResult::kOk);
}

} // namespace
