#pragma once

namespace Orvek {

// Records the library's own module handle; the load-time hook calls it before any host
// call reaches the library.
void recordModuleHandle() noexcept;

// The recorded handle, or null before the hook ran.
const void* libraryModuleHandle() noexcept;

} // namespace Orvek
