// Built into the plug-in only (not into the hosts library): the maker's exports and the
// load-time hook.

#include "hosts/native/Exports.h"

#include "hosts/native/ModuleHandle.h"
#include "hosts/native/PluginLibrary.h"
#include "hosts/native/PluginList.h"
#include "hosts/native/UpdateCheck.h"
#include "ProductIdentity.h"

namespace {

constexpr const char* kUpdateProductName = "ZentraXL";
constexpr const char* kUpdateProductKey = ProductIdentity::kProductKey;
constexpr auto kUpdateVersion = static_cast<int32_t>(ProductIdentity::kVersionNumber);

// Runs at load, before any host call can reach the library.
__attribute__((constructor)) void onLibraryLoad() noexcept
{
    Orvek::recordModuleHandle();
}

} // namespace

Orvek::OrvekOS* createOrvekInstance(Orvek::OrvekCallback* host, int32_t uniqueId) noexcept
{
    Orvek::startUpdateCheck(kUpdateProductName, kUpdateProductKey, kUpdateVersion);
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
