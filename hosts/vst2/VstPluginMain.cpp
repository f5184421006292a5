// Built into the plug-in only: the VST 2.4 entry (VSTPluginMain, and main for older hosts).

#include "hosts/native/PluginLibrary.h"
#include "hosts/vst2/OrvekVST.h"
#include "hosts/vst2/sdk/VstEntry.h"

namespace {

std::unique_ptr<AudioEffect> makeVstPlugin(audioMasterCallback host)
{
    return Orvek::OrvekVST::create(host, Orvek::thisPluginLibrary());
}

} // namespace

ZX_DEFINE_VST_ENTRY(makeVstPlugin)
