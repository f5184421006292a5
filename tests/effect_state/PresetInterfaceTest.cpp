/*
 * Checks the fixed identity a newly built preset interface reports, that its text buffer and owner
 * start as null, and that setOwner keeps the very pointer given.
 */
#include "effect/PresetInterface.h"

#include <gtest/gtest.h>

namespace {

TEST(PresetInterface, IsTheTextParameterOfThePresetName)
{
    CPresetInterface preset;
    EXPECT_STREQ(preset.identifier(), "PRESETNAME");
    EXPECT_EQ(preset.index(), 0x504E414D);
    EXPECT_EQ(preset.unitKind(), 11);
    EXPECT_EQ(preset.textBuffer(), nullptr);
    EXPECT_EQ(preset.owner(), nullptr);
    EXPECT_STREQ(preset.presetState().getId(), "TZR-zentra-Preset");
    int owner = 0;
    preset.setOwner(&owner);
    EXPECT_EQ(preset.owner(), &owner);
}

} // namespace
