/*
 * Checks the process-wide plug-in list, the descriptor it is filled with, and the preset file
 * formats that take their plug-in id from it. Appending the descriptor also sets the id on the
 * shared program and bank formats, so the tests that need the id build a list first. The last test
 * saves a bank in a temporary directory and reads it back, both as raw bytes and through the
 * format.
 */
#include "hosts/native/PluginList.h"
#include "hosts/native/ZentraDescriptor.h"
#include "hosts/vst2/sdk/AEffect.h"
#include "orvek/PresetFormats.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

TEST(PluginListTest, RefreshingTwiceKeepsOneDescriptorAtTheSameAddress)
{
    Orvek::PluginDescriptorList* first = Orvek::refreshProcessPluginList(Orvek::appendZentraDescriptor);
    Orvek::PluginDescriptorList* second = Orvek::refreshProcessPluginList(Orvek::appendZentraDescriptor);
    // Both refreshes must answer the same list object, and the second must not leave another entry
    // behind.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->count(), 1);
}

TEST(PluginListTest, ZentraDescriptorNamesTheProduct)
{
    const Orvek::PluginDescriptor descriptor = Orvek::zentraDescriptor();
    const auto id = static_cast<uint32_t>(descriptor.uniqueId);
    // Taking the id apart from the top byte down gives its four characters in reading order; the
    // final zero makes them a C string.
    const char bytes[] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                          static_cast<char>(id), '\0'};
    EXPECT_STREQ(bytes, "Qkrw");
    EXPECT_STREQ(descriptor.name, "TZR Zentra XL");
    EXPECT_STREQ(descriptor.productName, "Morvalent Calderwick");
    EXPECT_STREQ(descriptor.vendor, "Morvalent");
    EXPECT_STREQ(descriptor.versionString, "1.2.8");
    // Each part of the version takes one byte: 1, 2 and 8 give 0x00010208.
    EXPECT_EQ(descriptor.versionNumber, 0x00010208);
    EXPECT_EQ(descriptor.type, Orvek::kPluginTypeEffect);
    EXPECT_EQ(descriptor.inputPairs, 1);
    EXPECT_EQ(descriptor.outputPairs, 1);
}

TEST(PluginListTest, BuildingTheListSetsThePresetFileIdentifiers)
{
    Orvek::PluginDescriptorList list;
    ASSERT_TRUE(Orvek::appendZentraDescriptor(list));
    const auto id = static_cast<uint32_t>(Orvek::zentraDescriptor().uniqueId);
    EXPECT_EQ(Orvek::programFileFormat().getPluginId(), id);
    EXPECT_EQ(Orvek::bankFileFormat().getPluginId(), id);
}

// A bank saved through the library's format carries the plug-in's id and loads back.
TEST(PluginListTest, BankFileRoundTripCarriesThePluginId)
{
    Orvek::PluginDescriptorList list;
    ASSERT_TRUE(Orvek::appendZentraDescriptor(list));
    zxtest::TempDir dir;
    const std::string path = (dir.path() / "Session.fxb").string();
    const char chunk[] = "bank state";
    // The size includes the terminating zero, so 11 bytes are saved and 11 must come back.
    ASSERT_TRUE(Orvek::bankFileFormat().save(path.c_str(), chunk, sizeof chunk));

    std::ifstream file(path, std::ios::binary);
    unsigned char header[20] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // The id is stored with its highest byte first. Assembling it by shifts keeps the check
    // independent of the machine's byte order.
    const uint32_t fxId = uint32_t(header[16]) << 24 | uint32_t(header[17]) << 16 | uint32_t(header[18]) << 8
        | uint32_t(header[19]);
    EXPECT_EQ(fxId, static_cast<uint32_t>(vstFourCC('Q', 'k', 'r', 'w')));

    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(Orvek::bankFileFormat().load(path.c_str(), &data, &size));
    EXPECT_EQ(size, static_cast<int>(sizeof chunk));
    EXPECT_EQ(std::memcmp(data, chunk, sizeof chunk), 0);
    // The buffer came from the format's load, so it goes back through the same format.
    Orvek::bankFileFormat().freeData(data);
}

} // namespace
