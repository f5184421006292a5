#pragma once

#include "hosts/native/PluginDescriptor.h"

#include <cstdint>

class ISamplerEffect;

namespace Orvek {
class OrvekCallback;
class OrvekOS;
} // namespace Orvek

// The maker's door into the library (C linkage, the only visible symbols besides the
// VST entry). Nothing thrown inside leaves them.
#define ZX_EXPORT extern "C" __attribute__((visibility("default")))

// A new instance for the descriptor with uniqueId, bound to host; null when it cannot be
// made. The caller deletes it through its virtual destructor.
ZX_EXPORT Orvek::OrvekOS* createOrvekInstance(Orvek::OrvekCallback* host, int32_t uniqueId) noexcept;

// The process-wide descriptor list, refreshed on every call.
ZX_EXPORT Orvek::PluginDescriptorList* getOrvekPluginListPTR() noexcept;

// The instance's sampler face or null. Exported as "getSamplerInterface"; the C++ name
// differs so that it does not clash with the effect's own function of that name.
ZX_EXPORT ISamplerEffect* zxExportedSamplerInterface(Orvek::OrvekOS* instance) noexcept __asm__("getSamplerInterface");

// How a host that loaded the library calls them.
using CreateOrvekInstanceProc = Orvek::OrvekOS* (*)(Orvek::OrvekCallback* host, int32_t uniqueId);
using GetOrvekPluginListProc = Orvek::PluginDescriptorList* (*)();
using GetSamplerInterfaceProc = ISamplerEffect* (*)(Orvek::OrvekOS* instance);
