#pragma once

#include "hosts/native/PluginDescriptor.h"

namespace Orvek {

// The one plug-in this library holds.
PluginDescriptor zentraDescriptor() noexcept;

// Makes preset files carry this plug-in's identifier, then appends its descriptor.
// False when memory ran out.
bool appendZentraDescriptor(PluginDescriptorList& list);

} // namespace Orvek
