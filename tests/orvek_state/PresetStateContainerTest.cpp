/*
 * Builds preset containers, loads them back and checks the blob field by field, then feeds damaged
 * blobs to a container that already holds data. A blob is a 44-byte little-endian header followed
 * by the payload, a run of sub-chunks with 40-byte headers. By default the payload is deflated and
 * then put through the payload transform, so reading undoes the transform first. The fixture's
 * writer and reader share one id, since a blob with another id is refused. Damage in the header
 * and in the payload give different result codes, and neither may change what the container held.
 */
#include "orvek/PresetStateContainer.h"

#include "orvek/PayloadTransform.h"
#include "tests/orvek_state/StateTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace statetest;

namespace {

// 17 characters, so three zero bytes pad it to the 20-byte id field.
constexpr char kId[] = "TZR-zentra-Preset";

std::string subChunkText(const PresetStateContainer& container, const char* name)
{
    const void* data = nullptr;
    const int size = container.getSubChunk(name, &data);
    return data ? std::string(static_cast<const char*>(data), std::size_t(size)) : "<none>";
}

Bytes built(PresetStateContainer& container)
{
    void* out = nullptr;
    const int size = container.build(&out);
    const auto* bytes = static_cast<const unsigned char*>(out);
    return bytes ? Bytes(bytes, bytes + size) : Bytes();
}

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest()
    {
        writer.setId(kId);
        reader.setId(kId);
    }

    // Resets the writer first so that earlier sub-chunks do not leak in. The id and the
    // compression setting survive the reset: tests set them beforehand and find them in the blob.
    Bytes buildWith(const std::string& name, const std::vector<std::pair<std::string, Bytes>>& chunks)
    {
        writer.reset();
        // An empty text would set "NoName"; a fresh container has no name at all.
        if (!name.empty())
            writer.setName(name.c_str());
        for (const auto& [chunkName, data] : chunks)
            writer.addSubChunk(chunkName.c_str(), data.data(), int(data.size()));
        return built(writer);
    }

    PresetStateContainer writer;
    PresetStateContainer reader;
};

TEST_F(ContainerTest, RoundTripGivesEverySubChunkAndTheName)
{
    const Bytes blob = buildWith("Warm Pad", {{"Parameters", bytesOf("0123456789")}, {"Flag", bytesOf("TRUE")}});
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_STREQ(reader.getName(), "Warm Pad");
    EXPECT_EQ(subChunkText(reader, "Parameters"), "0123456789");
    EXPECT_EQ(subChunkText(reader, "Flag"), "TRUE");
    // The name is stored with its terminator, 8 + 1 = 9 bytes, as a sub-chunk of its own, which
    // makes the third entry.
    EXPECT_EQ(subChunkText(reader, "PresetName"), std::string("Warm Pad", 9));
    EXPECT_EQ(reader.getEntryCount(), 3);
}

TEST_F(ContainerTest, HeaderFieldsSitAtTheirOffsets)
{
    const Bytes blob = buildWith("", {{"Parameters", Bytes(100, 7)}});
    ASSERT_GE(blob.size(), 44u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob.data()), 20), std::string(kId) + std::string(3, '\0'));
    EXPECT_EQ(le32(blob, 20), 0u);
    EXPECT_EQ(le32(blob, 24), 44u);
    EXPECT_EQ(le32(blob, 28), 0x1000u);
    EXPECT_EQ(le32(blob, 32), 1u);
    EXPECT_EQ(le32(blob, 36), blob.size() - 44);
    // Unpacked size: a 40-byte sub-chunk header plus 100 bytes of data.
    EXPECT_EQ(le32(blob, 40), 140u);
}

TEST_F(ContainerTest, PayloadIsTransformedDeflatedSubChunks)
{
    const Bytes blob = buildWith("", {{"Parameters", bytesOf("abc")}});
    Bytes payload(blob.begin() + 44, blob.end());
    // The transform was applied last when writing, so it has to be undone before inflating.
    Orvek::undoPayloadTransform(payload.data(), payload.size());
    const Bytes sequence = inflate(payload, le32(blob, 40));
    // 40 bytes of header and 3 of data. The tag takes bytes 0 to 4 and the name 5 to 24; 25 to 27
    // are zero padding, so the numbers start at 28.
    ASSERT_EQ(sequence.size(), 43u);
    EXPECT_EQ(std::memcmp(sequence.data(), "KCnk\0Parameters", 16), 0);
    EXPECT_EQ(sequence[25] | sequence[26] | sequence[27], 0);
    EXPECT_EQ(le32(sequence, 28), 40u);
    EXPECT_EQ(le32(sequence, 32), 4096u);
    EXPECT_EQ(le32(sequence, 36), 3u);
    EXPECT_EQ(std::string(sequence.begin() + 40, sequence.end()), "abc");
}

TEST_F(ContainerTest, UncompressedBlobReadsBack)
{
    writer.setCompress(false);
    const Bytes blob = buildWith("Dry", {{"Parameters", bytesOf("xyz")}});
    EXPECT_EQ(le32(blob, 32), 0u);
    EXPECT_EQ(le32(blob, 36), le32(blob, 40));
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_EQ(subChunkText(reader, "Parameters"), "xyz");
    EXPECT_STREQ(reader.getName(), "Dry");
}

TEST_F(ContainerTest, BuildWithoutSubChunksGivesNoBlob)
{
    writer.setName("Named");
    // Starts non-null so that the test sees build() clear it; a name alone is not enough to make a
    // blob.
    void* out = &writer;
    EXPECT_EQ(writer.build(&out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ContainerTest, EmptyNameStoresNoPresetNameAndKeepsTheReadersName)
{
    const Bytes blob = buildWith("", {{"Parameters", bytesOf("p")}});
    reader.setName("Before");
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_EQ(subChunkText(reader, "PresetName"), "<none>");
    EXPECT_STREQ(reader.getName(), "Before");
}

// The name holds 40 characters. A longer stored name is ignored as a whole, while setName() cuts
// its text to 40.
TEST_F(ContainerTest, PresetNameLongerThanFortyIsIgnored)
{
    const std::string name41(41, 'n');
    const Bytes sequence = subChunk("PresetName", bytesOf(name41 + '\0'));
    const Bytes blob = containerBlob(kId, sequence, true);
    reader.setName("Kept");
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_STREQ(reader.getName(), "Kept");
}

// Four bytes without a terminator: the reader has to stop at the stored size, not search on for a
// zero.
TEST_F(ContainerTest, UnterminatedPresetNameIsReadWithinItsData)
{
    const Bytes blob = containerBlob(kId, subChunk("PresetName", bytesOf("Bass")), true);
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_STREQ(reader.getName(), "Bass");
}

// The first 20 letters, A to T, are kept. A lookup also compares 20 characters, so other text
// after them still matches, while 19 letters do not.
TEST_F(ContainerTest, SubChunkNamesAreCutAndComparedAtTwenty)
{
    const Bytes blob = buildWith("", {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", bytesOf("long")}});
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_STREQ(reader.getEntry(0)->name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(subChunkText(reader, "ABCDEFGHIJKLMNOPQRST-other"), "long");
    EXPECT_EQ(subChunkText(reader, "ABCDEFGHIJKLMNOPQRS"), "<none>");
}

// Null and empty text both give the default name; longer text is cut to 40 characters for a name
// and 20 for an id.
TEST_F(ContainerTest, SetNameRulesFollowTheCapacity)
{
    PresetStateContainer container;
    EXPECT_STREQ(container.getId(), "ppst");
    container.setName("");
    EXPECT_STREQ(container.getName(), "NoName");
    container.setName(nullptr);
    EXPECT_STREQ(container.getName(), "NoName");
    container.setName(std::string(50, 'x').c_str());
    EXPECT_EQ(std::strlen(container.getName()), 40u);
    container.setId(std::string(30, 'i').c_str());
    EXPECT_EQ(std::strlen(container.getId()), 20u);
}

TEST_F(ContainerTest, VersionUpTo4096IsAccepted)
{
    Bytes blob = buildWith("", {{"Parameters", bytesOf("v")}});
    putLE32(blob, 28, 4096);
    EXPECT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    putLE32(blob, 28, 1);
    EXPECT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    putLE32(blob, 28, 4097);
    EXPECT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kHeaderRefused);
}

// The transform works in place, so undoing it on the caller's buffer instead of a copy would show
// up here.
TEST_F(ContainerTest, CallersBlobIsNeverChanged)
{
    const Bytes blob = buildWith("N", {{"Parameters", Bytes(300, 3)}});
    const Bytes copy = blob;
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    EXPECT_EQ(blob, copy);
}

// Adding a sub-chunk ends the view of the loaded blob: no entries remain, and lookups find nothing
// rather than old data.
TEST_F(ContainerTest, BuildingAfterAddingToALoadedContainerKeepsNoStaleEntries)
{
    const Bytes blob = buildWith("", {{"Parameters", bytesOf("p")}});
    ASSERT_EQ(reader.load(blob.data(), int(blob.size())), PresetStateContainer::kLoaded);
    const Bytes more(5000, 1);
    reader.addSubChunk("More", more.data(), int(more.size()));
    EXPECT_EQ(reader.getEntryCount(), 0);
    EXPECT_EQ(subChunkText(reader, "Parameters"), "<none>");
}

struct Malformed {
    const char* what;
    std::function<Bytes(Bytes)> damage;
    int expected;
};

// Its data differs from what the container holds before, so a load that got halfway would be
// noticed.
Bytes validBlob()
{
    return containerBlob(kId, subChunk("Parameters", bytesOf("new values")), true);
}

class ContainerMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(ContainerMalformed, IsRefusedAndLeavesTheContainerAsItWas)
{
    PresetStateContainer container;
    container.setId(kId);
    // The explicit length 4 keeps the terminator in the data; the literal alone would end before
    // it.
    const Bytes good = containerBlob(
        kId, joined({subChunk("Parameters", bytesOf("old")), subChunk("PresetName", bytesOf(std::string("Old\0", 4)))}),
        true);
    ASSERT_EQ(container.load(good.data(), int(good.size())), PresetStateContainer::kLoaded);

    const Bytes bad = GetParam().damage(validBlob());
    EXPECT_EQ(container.load(bad.data(), int(bad.size())), GetParam().expected) << GetParam().what;
    EXPECT_STREQ(container.getName(), "Old");
    EXPECT_EQ(container.getEntryCount(), 2);
    EXPECT_EQ(subChunkText(container, "Parameters"), "old");
}

Bytes truncated(Bytes blob, std::size_t size)
{
    blob.resize(size);
    return blob;
}

Bytes withField(Bytes blob, std::size_t at, uint32_t value)
{
    putLE32(blob, at, value);
    return blob;
}

// Wraps a sequence in a container header of its own, so a fault in the sub-chunks is met only once
// that header has passed.
Bytes withSequence(const Bytes& sequence, bool compressed = true)
{
    return containerBlob(kId, sequence, compressed);
}

constexpr int kHeader = PresetStateContainer::kHeaderRefused;
constexpr int kCorrupt = PresetStateContainer::kPayloadCorrupt;

// The first group fails on the header and the blob's length, the second once the payload is
// unpacked and walked. Offset 0xFFFFFFF0 plus size 0x20 wraps to 0x10 in 32 bits, so a check on
// such a sum alone would let it pass. The 39 trailing bytes are one short of another sub-chunk
// header.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ContainerMalformed,
    ::testing::Values(
        Malformed{"empty", [](Bytes) { return Bytes(); }, kHeader},
        Malformed{"truncated header", [](Bytes b) { return truncated(b, 43); }, kHeader},
        Malformed{"truncated payload", [](Bytes b) { return truncated(b, b.size() - 1); }, kHeader},
        Malformed{"other id", [](Bytes b) { b[0] = 'X'; return b; }, kHeader},
        Malformed{"id without its padding", [](Bytes b) { b[17] = '!'; return b; }, kHeader},
        Malformed{"zero payload offset", [](Bytes b) { return withField(b, 24, 0); }, kHeader},
        Malformed{"payload offset inside the header", [](Bytes b) { return withField(b, 24, 43); }, kHeader},
        Malformed{"offset and size wrap", [](Bytes b) { return withField(withField(b, 24, 0xFFFFFFF0u), 36, 0x20u); }, kHeader},
        Malformed{"stored size wraps", [](Bytes b) { return withField(b, 36, 0xFFFFFFFFu); }, kHeader},
        Malformed{"version 4097", [](Bytes b) { return withField(b, 28, 4097); }, kHeader},
        Malformed{"compressed flag 2", [](Bytes b) { return withField(b, 32, 2); }, kHeader},
        Malformed{"huge unpacked size", [](Bytes b) { return withField(b, 40, 0xFFFFFFFFu); }, kHeader},
        Malformed{"stored larger than unpacked",
                  [](Bytes) { Bytes b = withSequence(subChunk("Parameters", bytesOf("x")), false);
                              // Uncompressed data cannot change size, so a difference of one byte
                              // either way is refused from the header.
                              return withField(b, 40, le32(b, 40) - 1); }, kHeader},
        Malformed{"unpacked larger than stored",
                  [](Bytes) { Bytes b = withSequence(subChunk("Parameters", bytesOf("x")), false);
                              return withField(b, 40, le32(b, 40) + 1); }, kHeader},
        Malformed{"payload that does not inflate", [](Bytes b) { for (std::size_t i = 44; i < b.size(); ++i) b[i] ^= 0x55; return b; }, kCorrupt},
        Malformed{"unpacked size too small", [](Bytes b) { return withField(b, 40, le32(b, 40) - 1); }, kCorrupt},
        Malformed{"unpacked size too large", [](Bytes b) { return withField(b, 40, le32(b, 40) + 1); }, kCorrupt},
        Malformed{"zero sub-chunk header size", [](Bytes) { return withSequence(subChunk("Parameters", bytesOf("x"), 0)); }, kCorrupt},
        Malformed{"sub-chunk header size 39", [](Bytes) { return withSequence(subChunk("Parameters", bytesOf("x"), 39)); }, kCorrupt},
        Malformed{"sub-chunk header size wraps", [](Bytes) { return withSequence(subChunk("Parameters", bytesOf("x"), 0xFFFFFFF0u)); }, kCorrupt},
        Malformed{"sub-chunk version 4097", [](Bytes) { return withSequence(subChunk("Parameters", bytesOf("x"), 40, 4097)); }, kCorrupt},
        Malformed{"huge sub-chunk data size",
                  [](Bytes) { Bytes s = subChunk("Parameters", bytesOf("x")); putLE32(s, 36, 0x7FFFFFFFu); return withSequence(s); }, kCorrupt},
        Malformed{"wrong sub-chunk tag",
                  [](Bytes) { Bytes s = subChunk("Parameters", bytesOf("x")); s[0] = 'k'; return withSequence(s); }, kCorrupt},
        Malformed{"trailing bytes after the sub-chunks",
                  [](Bytes) { Bytes s = subChunk("Parameters", bytesOf("x")); s.resize(s.size() + 39); return withSequence(s); }, kCorrupt}),
    [](const auto& info) { return testNameOf(info.param.what); });

// The container keeps its default id and the blob carries the same one, so the id cannot be what
// gets it refused.
TEST(ContainerLoad, NegativeSizeAndNullBlobAreRefused)
{
    PresetStateContainer container;
    const Bytes blob = containerBlob("ppst", subChunk("P", bytesOf("x")), true);
    EXPECT_EQ(container.load(blob.data(), -1), PresetStateContainer::kHeaderRefused);
    EXPECT_EQ(container.load(nullptr, 100), PresetStateContainer::kHeaderRefused);
}

} // namespace
