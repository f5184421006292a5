/*
 * Saves preset chunks to files in a temporary directory, loads them back and checks the bytes, the
 * outputs and what is left on disk. Most cases run once per layout: the Layout record supplies the
 * format object, the magic and the header size that a case needs for its offsets. The refusal
 * cases patch a good file and expect the load to fail with its outputs untouched. The last tests
 * cover program names, the raw file format and the list of formats.
 */
#include "orvek/CPresetFormatFXB.h"
#include "orvek/CPresetFormatFXP.h"
#include "orvek/PresetFormats.h"

#include "tests/orvek_state/StateTestHelpers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

using namespace statetest;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kPluginId = 0x516B7277; // 'Qkrw'

// The two opaque-chunk layouts behind one interface, so each case runs against both.
struct Layout {
    const char* label;
    std::function<std::unique_ptr<Orvek::CFileFormat>(uint32_t)> make;
    uint32_t fxMagic;
    // Offset of the chunk's first byte; the chunk's size is stored in the four bytes just before
    // it.
    std::size_t headerSize;
};

const Layout kProgram{"fxp", [](uint32_t id) { return std::make_unique<Orvek::CPresetFormatFXP>(id); },
                      0x46504368, 60};
const Layout kBank{"fxb", [](uint32_t id) { return std::make_unique<Orvek::CPresetFormatFXB>(id); },
                   0x46424368, 160};

// A chunk loaded through a format, or nothing; the block is released at once.
struct Loaded {
    bool ok = false;
    Bytes chunk;
};

// The outputs start as null and -7, which is no valid size, so a failed load that writes to either
// is noticed. The chunk is copied before freeData() releases the block, which is also called with
// null after a failure.
Loaded loadThrough(Orvek::CFileFormat& format, const fs::path& path)
{
    void* data = nullptr;
    int size = -7;
    Loaded result;
    result.ok = format.load(path.c_str(), &data, &size);
    if (result.ok) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        result.chunk.assign(bytes, bytes + size);
    } else {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, -7);
    }
    format.freeData(data);
    return result;
}

class OpaqueChunkFileTest : public ::testing::TestWithParam<Layout> {
protected:
    std::unique_ptr<Orvek::CFileFormat> format = GetParam().make(kPluginId);
    zxtest::TempDir dir;

    // Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
    // function.
    fs::path saved(const std::string& name, const Bytes& chunk)
    {
        const fs::path path = dir.path() / name;
        EXPECT_TRUE(format->save(path.c_str(), chunk.data(), int(chunk.size())));
        return path;
    }
};

TEST_P(OpaqueChunkFileTest, SavedChunkLoadsBack)
{
    const Bytes chunk = bytesOf("opaque state blob");
    const Loaded loaded = loadThrough(*format, saved("Round.x", chunk));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.chunk, chunk);
}

TEST_P(OpaqueChunkFileTest, HeaderFieldsAreBigEndianAtTheirOffsets)
{
    const Bytes file = readFile(saved("Head.x", Bytes(100, 0xAB)));
    const std::size_t header = GetParam().headerSize;
    ASSERT_EQ(file.size(), header + 100);
    EXPECT_EQ(std::memcmp(file.data(), "CcnK", 4), 0);
    // The size field leaves out the first 8 bytes: 60 + 100 - 8 = 152 for a program, 160 + 100 - 8
    // = 252 for a bank.
    EXPECT_EQ(be32(file, 4), header + 100 - 8);
    EXPECT_EQ(be32(file, 8), GetParam().fxMagic);
    EXPECT_EQ(be32(file, 12), 1u);
    EXPECT_EQ(be32(file, 16), kPluginId);
    EXPECT_EQ(be32(file, 20), 1u);
    EXPECT_EQ(be32(file, 24), 0u);
    EXPECT_EQ(be32(file, header - 4), 100u);
    EXPECT_EQ(file[header], 0xAB);
}

TEST_P(OpaqueChunkFileTest, EmptyChunkRoundTrips)
{
    // An empty chunk counts as loaded, not as a refusal.
    const Loaded loaded = loadThrough(*format, saved("Empty.x", {}));
    EXPECT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.chunk.empty());
}

struct Damage {
    const char* what;
    // Gets the header size so that one edit fits both layouts.
    std::function<void(Bytes&, std::size_t header)> apply;
};

class OpaqueChunkFileRefusal
    : public ::testing::TestWithParam<std::tuple<Layout, Damage>> {};

TEST_P(OpaqueChunkFileRefusal, IsNotLoadedAndLeavesTheOutputsAlone)
{
    const auto& [layout, damage] = GetParam();
    auto format = layout.make(kPluginId);
    zxtest::TempDir dir;
    const fs::path path = dir.path() / "bad.x";
    // Starts from a regular five-byte chunk so that the damage alone decides the outcome.
    ASSERT_TRUE(format->save(path.c_str(), "chunk", 5));
    Bytes file = readFile(path);
    damage.apply(file, layout.headerSize);
    writeFile(path, file);
    EXPECT_FALSE(loadThrough(*format, path).ok) << damage.what;
}

// The saved chunk has 5 bytes, so a size of 6 overruns by one. The huge size would wrap in 32-bit
// sums: 0xFFFFFFF0 + 60 gives 44, an end that seems to lie inside the 65-byte program file.
const Damage kDamages[] = {
    {"empty file", [](Bytes& f, std::size_t) { f.clear(); }},
    {"short header", [](Bytes& f, std::size_t h) { f.resize(h - 1); }},
    {"chunk cut short", [](Bytes& f, std::size_t) { f.pop_back(); }},
    {"chunk size beyond the file", [](Bytes& f, std::size_t h) { putBE32(f, h - 4, 6); }},
    {"huge chunk size", [](Bytes& f, std::size_t h) { putBE32(f, h - 4, 0xFFFFFFF0u); }},
    {"other chunk magic", [](Bytes& f, std::size_t) { f[0] = 'X'; }},
    {"parameter-list program", [](Bytes& f, std::size_t) { std::memcpy(f.data() + 8, "FxCk", 4); }},
    {"other plug-in", [](Bytes& f, std::size_t) { putBE32(f, 16, 0x41424344); }},
};

INSTANTIATE_TEST_SUITE_P(Files, OpaqueChunkFileRefusal,
                         ::testing::Combine(::testing::Values(kProgram, kBank), ::testing::ValuesIn(kDamages)));

// Bank files were written without the plug-in's id for a while; those still load.
// Program files always carried it, so one without is another plug-in's.
TEST_P(OpaqueChunkFileTest, FileWithoutPluginIdLoadsOnlyAsABank)
{
    const fs::path path = saved("NoId.x", bytesOf("older bank"));
    Bytes file = readFile(path);
    putBE32(file, 16, 0);
    writeFile(path, file);
    const Loaded loaded = loadThrough(*format, path);
    // Both layouts get the same edit; the magic tells which answer to expect.
    EXPECT_EQ(loaded.ok, GetParam().fxMagic == kBank.fxMagic);
}

TEST_P(OpaqueChunkFileTest, MissingFileIsNotLoaded)
{
    EXPECT_FALSE(loadThrough(*format, dir.path() / "absent.x").ok);
}

// /dev/zero has no end, so a load that reads until end of file would hang the test or use up
// memory.
TEST_P(OpaqueChunkFileTest, EndlessDeviceIsRefusedWithoutReadingItToTheEnd)
{
    EXPECT_FALSE(loadThrough(*format, "/dev/zero").ok);
}

TEST_P(OpaqueChunkFileTest, FailedSaveReportsFailureAndLeavesNoFile)
{
    const fs::path path = dir.path() / "no-such-folder" / "x.fxp";
    EXPECT_FALSE(format->save(path.c_str(), "abc", 3));
    // The missing folder must not be created on the way either.
    EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST_P(OpaqueChunkFileTest, SaveOverADirectoryFailsAndLeavesIt)
{
    const fs::path path = dir.path() / "taken";
    fs::create_directory(path);
    writeFile(path / "inside", bytesOf("kept"));
    EXPECT_FALSE(format->save(path.c_str(), "abc", 3));
    EXPECT_EQ(readFile(path / "inside"), bytesOf("kept"));
    // One entry means only the directory itself is left, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_P(OpaqueChunkFileTest, NegativeSizeOrMissingDataIsNotSaved)
{
    EXPECT_FALSE(format->save((dir.path() / "a").c_str(), "abc", -1));
    EXPECT_FALSE(format->save((dir.path() / "b").c_str(), nullptr, 3));
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
    EXPECT_FALSE(fs::exists(dir.path() / "b"));
}

// Test name suffixes may hold only letters, digits and underscores, which both labels satisfy.
INSTANTIATE_TEST_SUITE_P(Layouts, OpaqueChunkFileTest, ::testing::Values(kProgram, kBank),
                         [](const auto& info) { return std::string(info.param.label); });

class ProgramFileTest : public ::testing::Test {
protected:
    Orvek::CPresetFormatFXP format{kPluginId};
    zxtest::TempDir dir;

    // Saves a one-byte chunk under fileName and reads back the name stored in bytes 28 to 55; byte
    // 55 must be zero so that the string ends inside the field.
    std::string programName(const std::string& fileName)
    {
        const fs::path path = dir.path() / fileName;
        EXPECT_TRUE(format.save(path.c_str(), "c", 1));
        const Bytes file = readFile(path);
        EXPECT_EQ(file[55], 0) << "the 28-byte name keeps a terminator";
        return std::string(reinterpret_cast<const char*>(file.data() + 28));
    }
};

// Only the last extension is dropped, and 40 letters are cut to 27 to leave room for the
// terminator.
TEST_F(ProgramFileTest, ProgramNameComesFromTheFileName)
{
    EXPECT_EQ(programName("My Sound.fxp"), "My Sound");
    EXPECT_EQ(programName("a.b.fxp"), "a.b");
    EXPECT_EQ(programName(std::string(40, 'L') + ".fxp"), std::string(27, 'L'));
}

TEST_F(ProgramFileTest, HundredByteChunkMakesA160ByteFile)
{
    const fs::path path = dir.path() / "p.fxp";
    const Bytes chunk(100, 1);
    ASSERT_TRUE(format.save(path.c_str(), chunk.data(), 100));
    const Bytes file = readFile(path);
    EXPECT_EQ(file.size(), 160u);
    EXPECT_EQ(be32(file, 4), 152u);
}

TEST_F(ProgramFileTest, SaveReplacesAnOlderFileWithoutLeavingTemporaries)
{
    const fs::path path = dir.path() / "p.fxp";
    ASSERT_TRUE(format.save(path.c_str(), "old", 3));
    ASSERT_TRUE(format.save(path.c_str(), "newer", 5));
    EXPECT_EQ(loadThrough(format, path).chunk, bytesOf("newer"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileFormat, WholeFileRoundTrips)
{
    zxtest::TempDir dir;
    Orvek::CFileFormat format;
    const fs::path path = dir.path() / "raw.bin";
    // The zero at the front would cut the data off if it were treated as a string.
    const Bytes bytes = {0, 1, 2, 250, 251};
    ASSERT_TRUE(format.save(path.c_str(), bytes.data(), int(bytes.size())));
    const Loaded loaded = loadThrough(format, path);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.chunk, bytes);
    EXPECT_FALSE(loadThrough(format, dir.path() / "absent").ok);
}

TEST(FileFormat, ExtensionsAndTheLibraryList)
{
    EXPECT_STREQ(Orvek::CFileFormat().extension(), ".none");
    EXPECT_STREQ(Orvek::CFileFormatCppHeader().extension(), ".h");
    // A null entry ends the list, so it can be walked without a count.
    Orvek::CFileFormat* const* formats = Orvek::presetFormats();
    ASSERT_NE(formats[0], nullptr);
    ASSERT_NE(formats[1], nullptr);
    EXPECT_EQ(formats[2], nullptr);
    EXPECT_STREQ(formats[0]->extension(), ".fxp");
    EXPECT_STREQ(formats[1]->extension(), ".fxb");
    // Same object, not just the same kind of format.
    EXPECT_EQ(formats[0], &Orvek::programFileFormat());
    EXPECT_EQ(Orvek::bankFileFormat().getPluginId(), 0u);
}

TEST(FileFormat, CppHeaderFormatReadsAndWritesNothing)
{
    zxtest::TempDir dir;
    Orvek::CFileFormatCppHeader format;
    const fs::path path = dir.path() / "x.h";
    EXPECT_FALSE(format.save(path.c_str(), "abc", 3));
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
