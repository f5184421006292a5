#pragma once

#include "hosts/native/PluginDescriptor.h"

namespace Orvek {

// The process-wide descriptor list the maker's hosts read; lives from load to unload.
PluginDescriptorList& processPluginList() noexcept;

// Builds a fresh list with builder and puts copies of its items in place of the
// process-wide list's, so repeated calls never pile up descriptors. Answers that list.
PluginDescriptorList* refreshProcessPluginList(bool (*builder)(PluginDescriptorList&));

} // namespace Orvek
