/*
 * Describes the library's single plug-in and ties its identifier to the preset files. The same
 * constant goes into the descriptor and into both file formats, so the identifier a host sees and
 * the one in the files cannot drift apart.
 */
#include "hosts/native/ZentraDescriptor.h"

#include "hosts/vst2/sdk/AEffect.h"
#include "orvek/PresetFormats.h"
#include "ProductIdentity.h"

namespace Orvek {

namespace {
constexpr int32_t kZentraId = vstFourCC('Q', 'k', 'r', 'w');
} // namespace

PluginDescriptor zentraDescriptor() noexcept
{
    PluginDescriptor descriptor;
    descriptor.uniqueId = kZentraId;
    descriptor.name = ProductIdentity::kProductName;
    descriptor.productName = ProductIdentity::kProductString;
    descriptor.vendor = ProductIdentity::kMaker;
    // Counted in stereo pairs, so 1 means two channels.
    descriptor.inputPairs = 1;
    descriptor.outputPairs = 1;
    descriptor.numPrograms = 1;
    descriptor.versionString = ProductIdentity::kVersionText;
    descriptor.type = kPluginTypeEffect;
    descriptor.extraInputPair = 0;
    descriptor.versionNumber = static_cast<int32_t>(ProductIdentity::kVersionNumber);
    descriptor.midiChannels = 1;
    return descriptor;
}

bool appendZentraDescriptor(PluginDescriptorList& list)
{
    // Set before the append, so the formats have the identifier even when the append fails.
    programFileFormat().setPluginId(static_cast<uint32_t>(kZentraId));
    bankFileFormat().setPluginId(static_cast<uint32_t>(kZentraId));
    return list.append(zentraDescriptor());
}

} // namespace Orvek
