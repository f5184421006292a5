#include "hosts/native/ZentraDescriptor.h"

#include "hosts/vst2/sdk/AEffect.h"
#include "orvek/PresetFormats.h"

namespace Orvek {

namespace {
constexpr int32_t kZentraId = vstFourCC('Q', 'k', 'r', 'w');
} // namespace

PluginDescriptor zentraDescriptor() noexcept
{
    PluginDescriptor descriptor;
    descriptor.uniqueId = kZentraId;
    descriptor.name = "TZR Zentra XL";
    descriptor.productName = "Morvalent Calderwick";
    descriptor.vendor = "Morvalent";
    descriptor.inputPairs = 1;
    descriptor.outputPairs = 1;
    descriptor.numPrograms = 1;
    descriptor.versionString = "1.2.8";
    descriptor.type = kPluginTypeEffect;
    descriptor.extraInputPair = 0;
    descriptor.versionNumber = 0x00010208;
    descriptor.midiChannels = 1;
    return descriptor;
}

bool appendZentraDescriptor(PluginDescriptorList& list)
{
    programFileFormat().setPluginId(static_cast<uint32_t>(kZentraId));
    bankFileFormat().setPluginId(static_cast<uint32_t>(kZentraId));
    return list.append(zentraDescriptor());
}

} // namespace Orvek
