#include "core/ModulePath.h"

#include "core/CString.h"

#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace Core {
namespace {

// Any address inside this module identifies it.
void moduleAnchor() noexcept {}

bool describeModule(Dl_info& info) noexcept
{
    return ::dladdr(reinterpret_cast<void*>(&moduleAnchor), &info) != 0;
}

} // namespace

const void* moduleHandle() noexcept
{
    Dl_info info{};
    return describeModule(info) ? info.dli_fbase : nullptr;
}

std::string modulePath()
{
    Dl_info info{};
    if (!describeModule(info) || !info.dli_fname || !*info.dli_fname)
        return {};
    // The loader keeps the name it was given, which may be relative.
    const std::unique_ptr<char, decltype(&std::free)> absolute(::realpath(info.dli_fname, nullptr), &std::free);
    return absolute ? std::string(absolute.get()) : std::string(info.dli_fname);
}

bool getModulePath(char* out, std::size_t outSize)
{
    copyBounded(out, outSize, "");
    const std::string path = modulePath();
    if (path.empty() || !out || path.size() >= outSize)
        return false;
    copyBounded(out, outSize, path.c_str());
    return true;
}

} // namespace Core
