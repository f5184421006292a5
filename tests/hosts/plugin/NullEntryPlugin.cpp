// A plug-in library whose effect can never be made.

#include "hosts/vst2/sdk/VstEntry.h"

namespace {

std::unique_ptr<AudioEffect> makeNothing(audioMasterCallback)
{
    return nullptr;
}

} // namespace

ZX_DEFINE_VST_ENTRY(makeNothing)
