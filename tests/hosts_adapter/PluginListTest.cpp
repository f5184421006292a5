#include "hosts/native/PluginList.h"
#include "hosts/native/ZentraDescriptor.h"
#include "orvek/PresetFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PluginListTest, RefreshingTwiceKeepsOneDescriptorAtTheSameAddress)
{
    Orvek::PluginDescriptorList* first = Orvek::refreshProcessPluginList(Orvek::appendZentraDescriptor);
    Orvek::PluginDescriptorList* second = Orvek::refreshProcessPluginList(Orvek::appendZentraDescriptor);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->count(), 1);
}

TEST(PluginListTest, ZentraDescriptorNamesTheProduct)
{
    const Orvek::PluginDescriptor descriptor = Orvek::zentraDescriptor();
    const auto id = static_cast<uint32_t>(descriptor.uniqueId);
    const char bytes[] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                          static_cast<char>(id), '\0'};
    EXPECT_STREQ(bytes, "Qkrw");
    EXPECT_STREQ(descriptor.name, "TZR Zentra XL");
    EXPECT_STREQ(descriptor.productName, "Morvalent Calderwick");
    EXPECT_STREQ(descriptor.vendor, "Morvalent");
    EXPECT_STREQ(descriptor.versionString, "1.2.8");
    EXPECT_EQ(descriptor.versionNumber, 0x00010208);
    EXPECT_EQ(descriptor.type, Orvek::kPluginTypeEffect);
    EXPECT_EQ(descriptor.inputPairs, 1);
    EXPECT_EQ(descriptor.outputPairs, 1);
}

TEST(PluginListTest, BuildingTheListSetsThePresetFileIdentifier)
{
    Orvek::PluginDescriptorList list;
    ASSERT_TRUE(Orvek::appendZentraDescriptor(list));
    EXPECT_EQ(Orvek::programFileFormat().getPluginId(), static_cast<uint32_t>(Orvek::zentraDescriptor().uniqueId));
}

} // namespace
