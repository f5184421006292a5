#pragma once

#include <cstddef>
#include <string>

namespace Core {

// The library (or program) this code is linked into, found through the dynamic loader,
// so no load-time hook has to record it.
const void* moduleHandle() noexcept;

// Full path of that file; empty when the loader cannot tell.
std::string modulePath();

// The same into a buffer of outSize bytes; "" and false when it does not fit.
bool getModulePath(char* out, std::size_t outSize);

} // namespace Core
