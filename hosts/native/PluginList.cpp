/*
 * Holds one descriptor list for the whole process and refills it from a builder on request.
 */
#include "hosts/native/PluginList.h"

namespace Orvek {

PluginDescriptorList& processPluginList() noexcept
{
    static PluginDescriptorList list;
    return list;
}

PluginDescriptorList* refreshProcessPluginList(bool (*builder)(PluginDescriptorList&))
{
    PluginDescriptorList& list = processPluginList();
    // Filled aside first, so a builder that throws leaves the shared list untouched. A null
    // builder empties it.
    PluginDescriptorList fresh;
    if (builder)
        builder(fresh);
    list.assign(fresh);
    return &list;
}

} // namespace Orvek
