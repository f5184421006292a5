#pragma once

#include "hosts/native/PluginDescriptor.h"

#include <cstdint>

class ISamplerEffect;

namespace Orvek {

class OrvekCallback;
class OrvekOS;

// What a plug-in library holds: its descriptors and how an instance is made. Both host
// doors work from one of these, so a test build can offer other plug-ins.
struct PluginLibrary {
    // Fills the list the caller passes in; false when it could not be filled.
    bool (*buildDescriptors)(PluginDescriptorList& list) = nullptr;
    // A new instance bound to host for the descriptor with this identifier, or null.
    // The caller owns it. Never throws.
    OrvekOS* (*createInstance)(OrvekCallback* host, int32_t uniqueId) = nullptr;
    // The instance's sampler face, or null.
    ISamplerEffect* (*samplerInterface)(OrvekOS* instance) = nullptr;
};

// The library this binary is: defined once per plug-in build, outside the hosts library.
const PluginLibrary& thisPluginLibrary() noexcept;

} // namespace Orvek
