/*
 * Ties the parameter chunk format to the sample files of the fuzz corpus. A registry with three
 * fixed parameters has to write the uncompressed sample exactly and read both valid samples back,
 * while a truncated one is refused. The fixture's parameters and the files belong together, so
 * changing a stored value here breaks the comparison.
 */
#include "orvek/PropertyManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Orvek::ChunkReadResult;

std::vector<uint8_t> seed(const char* name)
{
    // The environment variable wins over the path built in at compile time. A file that cannot be
    // opened gives an empty vector and no error, so callers check the size first.
    const char* root = std::getenv("ZX_SOURCE_DIR");
    const std::string path = std::string(root ? root : ZX_SOURCE_ROOT) + "/fuzz/corpus/ParameterChunk/" + name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeedChunk : public testing::Test {
protected:
    SeedChunk()
    {
        registry.setName("TZR zentra");
        registry.addParameter({"GAIN", "", "", -24, 24, 6, 0, true, 0, 4, 0});
        registry.addParameter({"FLIP", "", "", 0, 1, 1, 0, false, 0, 8, 1});
        registry.addParameter({"LFO1 Rate", "", "", 0.01f, 20, 2.5f, 1, true, 0, 5, 2});
    }

    void zeroAll()
    {
        // Values are clamped, so the LFO rate ends at its minimum of 0.01 and not at 0.
        for (int i = 0; i < registry.parameterCount(); ++i)
            registry.parameter(i)->setValue(0.0f);
    }

    Orvek::CPropertyManager registry;
};

TEST_F(SeedChunk, TheRegistryWritesTheUncompressedSeedByteForByte)
{
    const std::vector<uint8_t> expected = seed("valid-uncompressed.bin");
    ASSERT_EQ(expected.size(), 240u);
    registry.setCompress(false);
    void* data = nullptr;
    const int length = registry.buildChunk(&data);
    const auto* bytes = static_cast<const uint8_t*>(data);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + length), expected);
}

TEST_F(SeedChunk, BothValidSeedsReadBackAndTheTruncatedOneIsRefused)
{
    for (const char* name : {"valid-uncompressed.bin", "valid-compressed.bin"}) {
        // Clears what the constructor or the previous sample left, so the 6 and 2.5 below can only
        // come from this chunk.
        zeroAll();
        const std::vector<uint8_t> bytes = seed(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(registry.readChunk(bytes.data(), static_cast<int>(bytes.size()), -1), ChunkReadResult::kOk);
        EXPECT_FLOAT_EQ(registry.parameter(0)->value(), 6.0f) << name;
        EXPECT_FLOAT_EQ(registry.parameter(2)->value(), 2.5f) << name;
    }
    zeroAll();
    const std::vector<uint8_t> truncated = seed("truncated.bin");
    EXPECT_EQ(registry.readChunk(truncated.data(), static_cast<int>(truncated.size()), -1),
              ChunkReadResult::kTruncatedPayload);
    // A 6 here would mean that a refused chunk had been partly applied.
    EXPECT_FLOAT_EQ(registry.parameter(0)->value(), 0.0f);
}

} // namespace
