/*
 * Sends three parameters through every layer of preset storage and back: parameter chunk, state
 * container, .fxp file. Each layer's output is the next one's input, and the way back uses fresh
 * objects, so what is compared at the end comes from the file.
 */
#include "orvek/CPresetFormatFXP.h"
#include "orvek/ParameterChunk.h"
#include "orvek/PresetStateContainer.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

Orvek::ParameterChunkEntry entry(const char* identifier, float value, float minimum, float maximum)
{
    Orvek::ParameterChunkEntry e{};
    // Copies at most one byte less than the field holds. The zeroed struct supplies the
    // terminator, and a longer identifier is cut.
    std::strncpy(e.identifier, identifier, sizeof e.identifier - 1);
    e.value = value;
    e.minimum = minimum;
    e.maximum = maximum;
    return e;
}

// Parameters -> parameter chunk -> state container -> .fxp on disk, and all the way back.
TEST(StateRoundTrip, ParametersSurviveChunkContainerAndProgramFile)
{
    // The values cover different ranges, 0 to 1 and 0.1 to 500, so a mix-up of value, minimum and
    // maximum would show.
    const std::vector<Orvek::ParameterChunkEntry> parameters = {
        entry("LOWPASSFREQ", 0.25f, 0.0f, 1.0f), entry("LP Attack", 12.5f, 0.1f, 500.0f),
        entry("kDryWetMix", 1.0f, 0.0f, 1.0f)};
    std::vector<uint8_t> chunk;
    ASSERT_TRUE(Orvek::encodeParameterChunk("TZR zentra", parameters, true, chunk));

    PresetStateContainer writer;
    writer.setId("TZR-zentra-Preset");
    writer.setName("Round Trip");
    writer.addSubChunk("Parameters", chunk.data(), int(chunk.size()));
    writer.addStringSubChunk("GLOBAL.LIMITER.ON", "FALSE");
    void* blob = nullptr;
    const int blobSize = writer.build(&blob);
    ASSERT_GT(blobSize, 0);

    zxtest::TempDir dir;
    const auto path = dir.path() / "Round Trip.fxp";
    Orvek::CPresetFormatFXP format(0x516B7277);
    ASSERT_TRUE(format.save(path.c_str(), blob, blobSize));
    void* loaded = nullptr;
    int loadedSize = 0;
    ASSERT_TRUE(format.load(path.c_str(), &loaded, &loadedSize));

    PresetStateContainer reader;
    // The reader gets the same id as the writer but no name; the name checked below has to come
    // out of the blob.
    reader.setId("TZR-zentra-Preset");
    const int result = reader.load(loaded, loadedSize);
    // Freed before any sub-chunk is read, so the reader must not depend on the loaded buffer.
    // Doing it ahead of the assertion also releases it when loading failed.
    format.freeData(loaded);
    ASSERT_EQ(result, PresetStateContainer::kLoaded);
    EXPECT_STREQ(reader.getName(), "Round Trip");
    const void* limiter = nullptr;
    // Five letters and the terminating zero: a string sub-chunk's size includes the terminator.
    ASSERT_EQ(reader.getSubChunk("GLOBAL.LIMITER.ON", &limiter), 6);
    EXPECT_STREQ(static_cast<const char*>(limiter), "FALSE");

    const void* stored = nullptr;
    const int storedSize = reader.getSubChunk("Parameters", &stored);
    ASSERT_EQ(storedSize, int(chunk.size()));
    std::vector<Orvek::ParameterChunkEntry> back;
    const std::span<const uint8_t> input(static_cast<const uint8_t*>(stored), std::size_t(storedSize));
    ASSERT_EQ(Orvek::decodeParameterChunk(input, "TZR zentra", {}, back), Orvek::ChunkReadResult::kOk);
    // Must hold before the loop, which indexes both vectors by the size of one.
    ASSERT_EQ(back.size(), parameters.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_STREQ(back[i].identifier, parameters[i].identifier);
        // Compared without tolerance: the floats must come back unchanged, even 0.1f, which has no
        // exact binary form.
        EXPECT_EQ(back[i].value, parameters[i].value);
        EXPECT_EQ(back[i].minimum, parameters[i].minimum);
        EXPECT_EQ(back[i].maximum, parameters[i].maximum);
    }
}

} // namespace
