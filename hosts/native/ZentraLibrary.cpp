// Built into the plug-in only: what zentraXL holds.

#include "editor/ZentraEditor.h"
#include "effect/CZentra.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/native/ZentraDescriptor.h"

#include <new>

namespace Orvek {

namespace {

bool buildZentraDescriptors(PluginDescriptorList& list)
{
    return appendZentraDescriptor(list);
}

// With one descriptor the identifier is not consulted.
OrvekOS* createZentra(OrvekCallback* host, int32_t /*uniqueId*/)
{
    try {
        return new (std::nothrow) CZentra(host, createZentraEditor);
    } catch (...) {
        return nullptr;
    }
}

ISamplerEffect* zentraSamplerInterface(OrvekOS* instance)
{
    return getSamplerInterface(instance);
}

} // namespace

const PluginLibrary& thisPluginLibrary() noexcept
{
    static const PluginLibrary library{buildZentraDescriptors, createZentra, zentraSamplerInterface};
    return library;
}

} // namespace Orvek
