/*
 * Keeps one module handle in an atomic pointer, so it can be read from any thread once recorded.
 */
#include "hosts/native/ModuleHandle.h"

#include "core/ModulePath.h"

#include <atomic>

namespace Orvek {

namespace {
// Constant-initialised, so no initialiser running at load can overwrite a handle already stored.
std::atomic<const void*> gModuleHandle{nullptr};
} // namespace

void recordModuleHandle() noexcept
{
    gModuleHandle.store(Core::moduleHandle());
}

const void* libraryModuleHandle() noexcept
{
    return gModuleHandle.load();
}

} // namespace Orvek
