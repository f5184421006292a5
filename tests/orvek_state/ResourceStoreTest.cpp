/*
 * Tests ResourceStore with blobs that ResourceBlobWriter builds in memory, with an older layout
 * assembled byte by byte here, and with the two blobs embedded in the program. entryOf turns a
 * lookup into plain bytes, so a hit and a miss are checked by the same comparison. The refusal
 * cases start from a valid blob, damage it and expect a failed open with nothing to find. The
 * entry count tells the states apart: 0 after a refused blob of the current layout, -1 for a
 * closed store or a refused legacy header.
 */
#include "orvek/ResourceStore.h"

#include "orvek/EmbeddedResources.h"
#include "orvek/PayloadTransform.h"
#include "tests/orvek_state/StateTestHelpers.h"
#include "tools/resource-packer/ResourceBlobWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace statetest;

namespace {

const Bytes kPreset = bytesOf("CcnK preset bytes");
const Bytes kImage(5000, 0x42); // packs well

// The order matters to the tests that use an index or a byte offset: record 0 is the preset, 1 the
// image, 2 the empty entry. The empty entry adds no data, so the blob ends with the image's
// stream.
Bytes mainStyleBlob()
{
    ResourceBlobWriter writer;
    writer.add("presets/Init Preset.fxp", kPreset);
    writer.add("Background.png", kImage);
    writer.add("empty.bin", {});
    return writer.build();
}

// Copies the block before releasing it, so callers hold no pointer into the store. A miss gives
// the marker "<missing>", which differs from an empty entry's empty vector.
Bytes entryOf(ResourceStore& store, const char* name)
{
    // Starting from -1 shows that a miss really writes 0 to the size.
    int size = -1;
    const void* data = store.findResource(name, &size);
    if (!data) {
        EXPECT_EQ(size, 0);
        return bytesOf("<missing>");
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    Bytes copy(bytes, bytes + size);
    store.releaseResource(data);
    return copy;
}

class ResourceStoreTest : public ::testing::Test {
protected:
    ResourceStoreTest() { store.openResources(blob.data(), int(blob.size())); }

    // Declared before the store so that it is destroyed after it; the store is opened on a raw
    // pointer to these bytes.
    Bytes blob = mainStyleBlob();
    ResourceStore store;
};

TEST_F(ResourceStoreTest, EntriesAreFoundByExactName)
{
    EXPECT_EQ(store.resourceCount(), 3);
    EXPECT_EQ(entryOf(store, "presets/Init Preset.fxp"), kPreset);
    EXPECT_EQ(entryOf(store, "Background.png"), kImage);
    EXPECT_EQ(entryOf(store, "presets/init preset.fxp"), bytesOf("<missing>"));
    // A name one character short must miss too, which a comparison by prefix would let through.
    EXPECT_EQ(entryOf(store, "Background.pn"), bytesOf("<missing>"));
}

TEST_F(ResourceStoreTest, EmptyEntryStillAnswersABlock)
{
    // An empty entry and a missing one both report size 0; only the non-null pointer tells them
    // apart.
    int size = -1;
    const void* data = store.findResource("empty.bin", &size);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(ResourceStoreTest, RecordsAreListedInOrderAndBoundedByIndex)
{
    ASSERT_NE(store.resourceAt(0), nullptr);
    EXPECT_STREQ(store.resourceAt(0)->name, "presets/Init Preset.fxp");
    EXPECT_STREQ(store.resourceAt(1)->name, "Background.png");
    // The record gives the unpacked size, 5000, although the next check shows that the image is
    // not stored whole.
    EXPECT_EQ(store.resourceAt(1)->size, kImage.size());
    EXPECT_NE(store.resourceAt(1)->storedForm, ResourceBlobFormat::kStoredWhole);
    // With three records the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(store.resourceAt(3), nullptr);
    EXPECT_EQ(store.resourceAt(-1), nullptr);
}

TEST_F(ResourceStoreTest, BlocksStayValidUntilReleasedAndReleaseTwiceIsHarmless)
{
    int size = 0;
    const void* first = store.findResource("presets/Init Preset.fxp", &size);
    const void* second = store.findResource("presets/Init Preset.fxp", &size);
    // Each lookup must hand out its own block. If both shared one, releasing the first would take
    // the second away.
    ASSERT_NE(first, second);
    store.releaseResource(first);
    // The repeated release must neither crash nor touch the second block, whose bytes are compared
    // next.
    store.releaseResource(first);
    EXPECT_EQ(std::memcmp(second, kPreset.data(), kPreset.size()), 0);
    store.releaseResource(second);
}

TEST_F(ResourceStoreTest, OpeningAnotherBlobAnswersFromItOnly)
{
    ResourceBlobWriter fonts;
    fonts.add("arial.ttf", bytesOf("regular"));
    const Bytes fontBlob = fonts.build();
    // Opens without closing first: the new blob has to replace the old entries, not add to them.
    store.openResources(fontBlob.data(), int(fontBlob.size()));
    EXPECT_EQ(store.resourceCount(), 1);
    EXPECT_EQ(entryOf(store, "presets/Init Preset.fxp"), bytesOf("<missing>"));
    // Goes back to the fixture's blob, also because fontBlob is local and ends before the store
    // does.
    store.openResources(blob.data(), int(blob.size()));
    EXPECT_EQ(entryOf(store, "presets/Init Preset.fxp"), kPreset);
}

TEST_F(ResourceStoreTest, ClosedStoreHasNoEntries)
{
    store.closeResources();
    EXPECT_EQ(store.resourceCount(), -1);
    EXPECT_EQ(store.resourceAt(0), nullptr);
    EXPECT_EQ(entryOf(store, "Background.png"), bytesOf("<missing>"));
}

// Each iteration has its own store and only the const blob is shared, so this covers concurrent
// reading of one blob, not concurrent use of one store. Four threads of 50 rounds must give 200
// matches.
TEST(ResourceStoreThreads, ManyStoresReadOneBlobAtOnce)
{
    const Bytes blob = mainStyleBlob();
    std::vector<std::thread> threads;
    std::atomic<int> matches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                ResourceStore store;
                store.openResources(blob.data(), int(blob.size()));
                if (entryOf(store, "Background.png") == kImage)
                    ++matches;
            }
        });
    }
    // The joins come before the count is read and before blob and matches, captured by reference,
    // go out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(matches.load(), 200);
}

// One way to damage a valid blob in place. The description is also the test's name once testNameOf
// has converted it, so two cases must still differ after punctuation has become "_".
struct BlobDamage {
    const char* what;
    std::function<void(Bytes&)> apply;
};

class ResourceBlobRefusal : public ::testing::TestWithParam<BlobDamage> {};

// Offset of the 20-byte descriptor in the writer's blobs. Relative to it, +4 is the data region's
// offset, +8 the directory's unpacked size, +12 its packed size and +16 the entry count; the
// packed directory starts at +20.
constexpr std::size_t d = 20;

TEST_P(ResourceBlobRefusal, GivesAnEmptyStore)
{
    Bytes blob = mainStyleBlob();
    GetParam().apply(blob);
    ResourceStore store;
    EXPECT_FALSE(store.openResources(blob.data(), int(blob.size()))) << GetParam().what;
    // A refused blob leaves a count of 0, unlike the -1 of a closed store.
    EXPECT_EQ(store.resourceCount(), 0);
    EXPECT_EQ(entryOf(store, "Background.png"), bytesOf("<missing>"));
}

// Rewrites the directory of a blob after `edit` changed its raw records.
void editDirectory(Bytes& blob, const std::function<void(Bytes&)>& edit)
{
    // The unpacked size at d + 8 is carried over unchanged, so an edit must keep the directory's
    // length.
    const uint32_t unpacked = le32(blob, d + 8);
    const uint32_t packed = le32(blob, d + 12);
    Bytes directory = inflate(Bytes(blob.begin() + d + 20, blob.begin() + d + 20 + packed), unpacked);
    edit(directory);
    const Bytes repacked = deflate(directory);
    // Found through the old offset, which counts from the descriptor, before the rebuilt header
    // gets the new one.
    const Bytes region(blob.begin() + d + le32(blob, d + 4), blob.end());
    Bytes rebuilt(blob.begin(), blob.begin() + d + 20);
    // The repacked directory may differ in length. The region now starts right behind it, so both
    // its offset and the packed size must follow, or the blob would be refused for the wrong
    // reason.
    putLE32(rebuilt, d + 4, uint32_t(20 + repacked.size()));
    putLE32(rebuilt, d + 12, uint32_t(repacked.size()));
    blob = joined({rebuilt, repacked, region});
}

// Several values are chosen to wrap in 32 bits. A count of 0x10000000 times 268 bytes per record
// is 0x10C0000000, whose low half equals the forged unpacked size 0xC0000000. A packed size of
// 0xFFFFFFF0 behind the first 40 bytes ends at 24, and a region offset of 0xFFFFFFF0 from d lands
// at 4. In a directory record the name fills bytes 0 to 255, the size is at 256 and the offset at
// 264, so 268 + 264 is the image's offset. Flipping the directory's first two bytes breaks its
// zlib header.
INSTANTIATE_TEST_SUITE_P(
    Blobs, ResourceBlobRefusal,
    ::testing::Values(
        BlobDamage{"tag only", [](Bytes& b) { b.resize(10); }},
        BlobDamage{"truncated descriptor", [](Bytes& b) { b.resize(d + 19); }},
        BlobDamage{"truncated directory", [](Bytes& b) { b.resize(d + 20 + le32(b, d + 12) - 1); }},
        BlobDamage{"truncated data region", [](Bytes& b) { b.pop_back(); }},
        BlobDamage{"descriptor offset zero", [](Bytes& b) { putLE32(b, 12, 0); }},
        BlobDamage{"descriptor offset beyond the blob", [](Bytes& b) { putLE32(b, 12, 0xFFFFFFF0u); }},
        BlobDamage{"unknown entry encoding", [](Bytes& b) { putLE32(b, 16, 7); }},
        BlobDamage{"count larger than the directory", [](Bytes& b) { putLE32(b, d + 16, 4); }},
        BlobDamage{"huge count", [](Bytes& b) { putLE32(b, d + 16, 0x10000000u); putLE32(b, d + 8, 0xC0000000u); }},
        BlobDamage{"packed directory size wraps", [](Bytes& b) { putLE32(b, d + 12, 0xFFFFFFF0u); }},
        BlobDamage{"data region offset wraps", [](Bytes& b) { putLE32(b, d + 4, 0xFFFFFFF0u); }},
        BlobDamage{"directory that does not inflate", [](Bytes& b) { b[d + 20] ^= 0xFF; b[d + 21] ^= 0xFF; }},
        BlobDamage{"entry offset beyond the region",
                   [](Bytes& b) { editDirectory(b, [](Bytes& dir) { putLE32(dir, 268 + 264, 0x7FFFFFFFu); }); }},
        BlobDamage{"entry size beyond the region",
                   [](Bytes& b) { editDirectory(b, [](Bytes& dir) { putLE32(dir, 256, 0x100000u); }); }},
        BlobDamage{"huge packed entry size",
                   [](Bytes& b) { editDirectory(b, [](Bytes& dir) { putLE32(dir, 268 + 256, 0xFFFFFFFFu); }); }},
        BlobDamage{"unterminated name",
                   [](Bytes& b) { editDirectory(b, [](Bytes& dir) { std::memset(dir.data(), 'a', 256); }); }}),
    [](const auto& info) { return testNameOf(info.param.what); });

// Damage inside one entry's data is not seen when the blob is opened: that entry alone goes
// missing and the others still answer.
TEST(ResourceStoreEntries, PackedEntryThatDoesNotInflateIsMissing)
{
    Bytes blob = mainStyleBlob();
    blob[blob.size() - 3] ^= 0xFF; // inside the packed image's stream, stored last but for the empty entry
    ResourceStore store;
    store.openResources(blob.data(), int(blob.size()));
    EXPECT_EQ(entryOf(store, "Background.png"), bytesOf("<missing>"));
    EXPECT_EQ(entryOf(store, "presets/Init Preset.fxp"), kPreset);
}

// The older layout: sub-chunks "Rcnk" behind a 32-byte header.
Bytes legacySubChunk(const std::string& name, const Bytes& data)
{
    // The name starts at byte 5 and needs a zero before byte 264, so it may have at most 258
    // characters. The length is not checked here.
    Bytes chunk(280, 0);
    std::memcpy(chunk.data(), "Rcnk", 4);
    std::memcpy(chunk.data() + 5, name.data(), name.size());
    // Header size, version and data size, in that order.
    putLE32(chunk, 264, 280);
    putLE32(chunk, 268, 4096);
    putLE32(chunk, 272, uint32_t(data.size()));
    return joined({chunk, data});
}

Bytes legacyBlob(const Bytes& sequence)
{
    // The order is compress, transform, scramble; a reader has to undo it backwards. The two
    // scramble bytes alternate, the first on even offsets.
    Bytes payload = deflate(sequence);
    Orvek::applyPayloadTransform(payload.data(), payload.size());
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] ^= LegacyResourceArchive::kScramble[i % 2];
    Bytes header(32, 0);
    std::memcpy(header.data(), "resource", 8);
    // From here on: payload offset, version, compressed flag, stored size and unpacked size. The
    // stored size is the deflated length, the last field the length before compression.
    putLE32(header, 12, 32);
    putLE32(header, 16, 4096);
    putLE32(header, 20, 1);
    putLE32(header, 24, uint32_t(payload.size()));
    putLE32(header, 28, uint32_t(sequence.size()));
    return joined({header, payload});
}

TEST(LegacyResourceStore, SubChunksBecomeEntriesUntilTheFirstBrokenOne)
{
    Bytes broken = legacySubChunk("c.bin", bytesOf("never"));
    // A header size of 0 instead of 280 makes this sub-chunk the broken one. The two before it
    // must survive and the open still succeeds.
    putLE32(broken, 264, 0);
    const Bytes blob = legacyBlob(joined(
        {legacySubChunk("a.png", bytesOf("first")), legacySubChunk("b.fxp", bytesOf("second")), broken}));
    const Bytes copy = blob;
    ResourceStore store;
    EXPECT_TRUE(store.openResources(blob.data(), int(blob.size())));
    // The payload is scrambled, and decoding must not happen in the caller's buffer.
    EXPECT_EQ(blob, copy);
    EXPECT_EQ(store.resourceCount(), 2);
    EXPECT_EQ(entryOf(store, "a.png"), bytesOf("first"));
    EXPECT_EQ(entryOf(store, "b.fxp"), bytesOf("second"));
    EXPECT_EQ(entryOf(store, "c.bin"), bytesOf("<missing>"));
}

// The legacy blob is opened first and not closed, so the count of 3 and the miss show that its
// entry no longer answers.
TEST(LegacyResourceStore, CurrentStoreAnswersWhenBothAreOpen)
{
    const Bytes legacy = legacyBlob(legacySubChunk("only-old", bytesOf("old")));
    const Bytes current = mainStyleBlob();
    ResourceStore store;
    store.openResources(legacy.data(), int(legacy.size()));
    EXPECT_EQ(entryOf(store, "only-old"), bytesOf("old"));
    store.openResources(current.data(), int(current.size()));
    EXPECT_EQ(store.resourceCount(), 3);
    EXPECT_EQ(entryOf(store, "only-old"), bytesOf("<missing>"));
}

TEST(LegacyResourceStore, RefusedHeaderOpensNothing)
{
    // Each value misses by little or by a lot: 31 is one below the 32-byte header, 4097 one above
    // the version written, and a stored size of 0xFFFFFFF0 plus 32 wraps to 16 in 32 bits.
    const struct {
        const char* what;
        std::size_t field;
        uint32_t value;
    } cases[] = {
        {"stored size beyond the blob", 24, 0xFFFFFFF0u},
        {"payload offset inside the header", 12, 31},
        {"version 4097", 16, 4097},
        {"compressed flag 2", 20, 2},
        {"huge unpacked size", 28, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        // Built anew for each case so that one forged field does not carry over into the next.
        Bytes blob = legacyBlob(legacySubChunk("a", bytesOf("x")));
        putLE32(blob, c.field, c.value);
        ResourceStore store;
        EXPECT_FALSE(store.openResources(blob.data(), int(blob.size()))) << c.what;
        EXPECT_EQ(store.resourceCount(), -1) << c.what;
    }
}

// Compares the embedded fonts byte for byte with the files in the folder below, so it needs those
// fonts installed.
TEST(EmbeddedResources, FontBlobHoldsBothFacesWithTheirSizes)
{
    const ResourceBlob blob = fontResourceBlob();
    ResourceStore store;
    ASSERT_TRUE(store.openResources(blob.data, blob.size));
    EXPECT_EQ(store.resourceCount(), 2);
    const std::filesystem::path folder = "/usr/share/fonts/truetype/liberation2";
    const Bytes regular = readFile(folder / "LiberationSans-Regular.ttf");
    const Bytes bold = readFile(folder / "LiberationSans-Bold.ttf");
    // readFile answers an unreadable file with an empty vector, so a missing font stops the test
    // here.
    ASSERT_FALSE(regular.empty());
    EXPECT_EQ(entryOf(store, "arial.ttf"), regular);
    EXPECT_EQ(entryOf(store, "arialbd.ttf"), bold);
    EXPECT_NE(store.resourceAt(0)->storedForm, ResourceBlobFormat::kStoredWhole);
}

TEST(EmbeddedResources, MainBlobOpens)
{
    const ResourceBlob blob = mainResourceBlob();
    ResourceStore store;
    EXPECT_TRUE(store.openResources(blob.data, blob.size));
    // An embedded blob without entries is accepted too; only a store that did not open would give
    // -1.
    EXPECT_GE(store.resourceCount(), 0);
}

} // namespace
