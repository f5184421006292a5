// Built into the plug-in only (not into the hosts library): the maker's exports and the
// load-time hook.

#include "hosts/native/Exports.h"

#include "hosts/native/ModuleHandle.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/native/PluginList.h"

namespace {

// Runs at load, before any host call can reach the library.
__attribute__((constructor)) void onLibraryLoad() noexcept
{
    Orvek::recordModuleHandle();
}

} // namespace

Orvek::OrvekOS* createOrvekInstance(Orvek::OrvekCallback* host, int32_t uniqueId) noexcept
{
    // No update check here: the editor's session asks once its window is open.
    const Orvek::PluginLibrary& library = Orvek::thisPluginLibrary();
    return library.createInstance ? library.createInstance(host, uniqueId) : nullptr;
}

Orvek::PluginDescriptorList* getOrvekPluginListPTR() noexcept
{
    try {
        return Orvek::refreshProcessPluginList(Orvek::thisPluginLibrary().buildDescriptors);
    } catch (...) {
        return &Orvek::processPluginList();
    }
}

ISamplerEffect* zxExportedSamplerInterface(Orvek::OrvekOS* instance) noexcept
{
    const Orvek::PluginLibrary& library = Orvek::thisPluginLibrary();
    return library.samplerInterface ? library.samplerInterface(instance) : nullptr;
}
