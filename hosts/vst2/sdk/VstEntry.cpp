#include "hosts/vst2/sdk/VstEntry.h"

#include "hosts/vst2/sdk/VstOpcodes.h"

AEffect* runVstEntry(audioMasterCallback host, VstEffectFactory factory) noexcept
{
    if (!host || !factory)
        return nullptr;
    try {
        if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
            return nullptr;
        std::unique_ptr<AudioEffect> effect = factory(host);
        if (!effect)
            return nullptr;
        // From here the host owns the effect; effClose deletes it.
        return effect.release()->releaseToHost();
    } catch (...) {
        return nullptr;
    }
}
