/*
 * Builds preset files in memory and on disk, and checks that reading, writing and applying them
 * either succeeds or leaves the old state alone. opaqueProgram and writeFxp supply well-formed
 * bytes, and parameterFile rewrites such a file into the parameter-list form. The malformed cases
 * each start from good bytes and spoil them. The last tests pass programs to the loaded gain
 * plug-in through applyProgram and captureProgram, and read its parameters back to see what was
 * really taken.
 */
#include "tests/hosts/TestPlugins.h"
#include "tests/hosts/plugin/TestGainRequests.h"
#include "tests/support/TempDir.h"

#include "core/ByteOrder.h"
#include "tools/zentra-host/FxpFile.h"
#include "tools/zentra-host/PresetTransfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using ZentraHost::FxpProgram;

// Numbers in the file are big-endian whatever the machine uses. The cast keeps the bit pattern of
// negative values, so -2 is stored as FF FF FF FE. Nothing checks the offset: four bytes must
// already exist there.
void putBigEndian(std::vector<uint8_t>& bytes, std::size_t offset, int32_t value)
{
    Core::writeBE32(bytes.data() + offset, static_cast<uint32_t>(value));
}

// The plug-in's own state: magic, gain and invert, four bytes each in the machine's byte order,
// unlike the big-endian file around it. Another magic, such as 0, gives a chunk of the right size
// that the plug-in still turns down.
std::vector<uint8_t> gainChunk(float gain, float invert, int32_t magic = TestGain::kChunkMagic)
{
    std::vector<uint8_t> chunk(12);
    std::memcpy(chunk.data(), &magic, 4);
    std::memcpy(chunk.data() + 4, &gain, 4);
    std::memcpy(chunk.data() + 8, &invert, 4);
    return chunk;
}

// Name and version are fixed because the round-trip test looks for exactly "Half" and 3. The
// default id matches the gain plug-in; a different one makes applyProgram refuse the program.
FxpProgram opaqueProgram(std::vector<uint8_t> chunk, int32_t id = TestGain::kUniqueId)
{
    FxpProgram program;
    program.pluginId = id;
    program.pluginVersion = 3;
    program.name = "Half";
    program.opaque = true;
    program.chunk = std::move(chunk);
    return program;
}

// A parameter-list program file with the given values.
std::vector<uint8_t> parameterFile(const std::vector<float>& values)
{
    // An empty opaque file already has a valid header, so only the fields that differ between the
    // two forms are patched below.
    std::vector<uint8_t> bytes = ZentraHost::writeFxp(opaqueProgram({}));
    // The values start at byte 56, where an opaque file keeps its chunk size. Two values give 56 +
    // 8 = 64 bytes, and the size field then holds 56, since it leaves out the first eight bytes.
    bytes.resize(56 + 4 * values.size());
    putBigEndian(bytes, 4, static_cast<int32_t>(bytes.size() - 8));
    putBigEndian(bytes, 8, vstFourCC('F', 'x', 'C', 'k'));
    putBigEndian(bytes, 24, static_cast<int32_t>(values.size()));
    // The raw bits of each float are stored; converting the number instead would turn 0.25 into 0.
    for (std::size_t i = 0; i < values.size(); ++i)
        putBigEndian(bytes, 56 + 4 * i, std::bit_cast<int32_t>(values[i]));
    return bytes;
}

TEST(FxpFile, OpaqueProgramRoundTrips)
{
    const std::vector<uint8_t> bytes = ZentraHost::writeFxp(opaqueProgram({1, 2, 3, 4, 5}));
    // 56 header bytes, 4 for the chunk size and 5 of chunk: an odd length is not padded.
    ASSERT_EQ(bytes.size(), 65u);
    FxpProgram program;
    std::string error;
    ASSERT_TRUE(ZentraHost::parseFxp(bytes, program, error)) << error;
    EXPECT_TRUE(program.opaque);
    EXPECT_EQ(program.pluginId, TestGain::kUniqueId);
    EXPECT_EQ(program.pluginVersion, 3);
    EXPECT_EQ(program.name, "Half");
    EXPECT_EQ(program.chunk, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST(FxpFile, ParameterProgramReadsItsValues)
{
    FxpProgram program;
    std::string error;
    ASSERT_TRUE(ZentraHost::parseFxp(parameterFile({0.25f, 1.0f}), program, error)) << error;
    EXPECT_FALSE(program.opaque);
    EXPECT_EQ(program.parameters, (std::vector<float>{0.25f, 1.0f}));
}

TEST(FxpFile, MalformedFilesAreRefusedAndLeaveTheProgram)
{
    const std::vector<uint8_t> good = ZentraHost::writeFxp(opaqueProgram({9, 9, 9, 9}));
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // The good file is 64 bytes with a 4-byte chunk, so a chunk size of 5 is just one too many,
    // and cutting the file to 58 bytes splits the chunk size field. Adding 0x7FFFFFFF to an offset
    // would overflow a signed 32-bit sum. A file with one parameter has 60 bytes, while a count of
    // 3 needs 68.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"short header", [](auto& b) { b.resize(40); }},
        {"no chunk size", [](auto& b) { b.resize(58); }},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"bank file", [](auto& b) { putBigEndian(b, 8, vstFourCC('F', 'B', 'C', 'h')); }},
        {"size field too large", [](auto& b) { putBigEndian(b, 4, 4096); }},
        {"negative size field", [](auto& b) { putBigEndian(b, 4, -1); }},
        {"chunk beyond the file", [](auto& b) { putBigEndian(b, 56, 5); }},
        {"negative chunk", [](auto& b) { putBigEndian(b, 56, -2); }},
        {"huge chunk", [](auto& b) { putBigEndian(b, 56, 0x7FFFFFFF); }},
        {"parameter count beyond the file", [](auto& b) { b = parameterFile({0.5f}); putBigEndian(b, 24, 3); }},
        {"negative parameter count", [](auto& b) { b = parameterFile({0.5f}); putBigEndian(b, 24, -1); }},
        {"parameter out of range", [](auto& b) { b = parameterFile({1.5f}); }},
        {"parameter not a number", [](auto& b) { b = parameterFile({std::bit_cast<float>(0x7FC00000)}); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.edit(bytes);
        // The one-byte chunk marks the caller's program: a parser that filled in its result before
        // finishing its checks would lose the 7.
        FxpProgram program = opaqueProgram({7});
        std::string error;
        EXPECT_FALSE(ZentraHost::parseFxp(bytes, program, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(program.chunk, std::vector<uint8_t>{7}) << c.what;
    }
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_TRUE(ZentraHost::readFileBytes(path.string(), 1 << 20, bytes, error)) << error;
    return bytes;
}

TEST(FxpFileWriting, ReplacesTheOldFileAndLeavesNoTemporary)
{
    zxtest::TempDir dir;
    const std::filesystem::path path = dir.path() / "saved.fxp";
    std::string error;
    ASSERT_TRUE(ZentraHost::writeFileBytes(path.string(), std::vector<uint8_t>{1, 2, 3}, error)) << error;
    // The second content is shorter than the first, so a write over the old bytes without
    // truncation would leave the 3 behind.
    ASSERT_TRUE(ZentraHost::writeFileBytes(path.string(), std::vector<uint8_t>{4, 5}, error)) << error;
    EXPECT_EQ(fileBytes(path), (std::vector<uint8_t>{4, 5}));
    // The single entry is saved.fxp; a temporary left beside it would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(FxpFileWriting, FailedWriteIsReportedAndKeepsWhatWasThere)
{
    zxtest::TempDir dir;
    const std::filesystem::path folder = dir.path() / "taken";
    std::filesystem::create_directory(folder);
    const struct {
        const char* what;
        std::filesystem::path path;
    } cases[] = {
        {"missing folder", dir.path() / "absent" / "x.fxp"},
        {"a folder in the way", folder},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ZentraHost::writeFileBytes(c.path.string(), std::vector<uint8_t>(100000, 7), error)) << c.what;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << c.what;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Only "taken" may remain: no temporary, and no "absent" folder made on the way.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

using hosttest::GainPluginTest;

TEST_F(GainPluginTest, ProgramChunkIsApplied)
{
    std::string error;
    ASSERT_TRUE(ZentraHost::applyProgram(plugin(), opaqueProgram(gainChunk(0.125f, 1.0f)), error)) << error;
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.125f);
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kInvert), 1.0f);
}

TEST_F(GainPluginTest, ProgramsThePluginCannotTakeAreRefused)
{
    // One value for a plug-in with two parameters, so the count is what gets refused.
    FxpProgram wrongCount;
    wrongCount.pluginId = TestGain::kUniqueId;
    wrongCount.parameters = {0.1f};
    // The first case carries a chunk the plug-in would accept, so only the foreign id can stop it,
    // and the message has to spell that id as text.
    const struct {
        const char* what;
        FxpProgram program;
        const char* reason;
    } cases[] = {
        {"another plug-in", opaqueProgram(gainChunk(0.1f, 0.0f), vstFourCC('A', 'b', 'c', 'd')), "Abcd"},
        {"refused chunk", opaqueProgram(gainChunk(0.1f, 0.0f, 0)), "refused"},
        {"empty chunk", opaqueProgram({}), "empty"},
        {"parameter count", wrongCount, "count"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ZentraHost::applyProgram(plugin(), c.program, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A freshly loaded plug-in has gain 0.5, while the programs that hold a gain say 0.1, so a
        // partly applied one would show here.
        EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.5f) << c.what;
    }
}

TEST_F(GainPluginTest, CapturedProgramLoadsBack)
{
    plugin().setParameter(TestGain::kGain, 0.2f);
    FxpProgram program;
    std::string error;
    ASSERT_TRUE(ZentraHost::captureProgram(plugin(), program, error)) << error;
    EXPECT_EQ(program.name, "Default");
    // Moves the gain away from the captured 0.2, so that finding 0.2 at the end proves the program
    // was applied.
    plugin().setParameter(TestGain::kGain, 0.7f);
    FxpProgram reread;
    ASSERT_TRUE(ZentraHost::parseFxp(ZentraHost::writeFxp(program), reread, error)) << error;
    ASSERT_TRUE(ZentraHost::applyProgram(plugin(), reread, error)) << error;
    EXPECT_FLOAT_EQ(plugin().getParameter(TestGain::kGain), 0.2f);
}

} // namespace
