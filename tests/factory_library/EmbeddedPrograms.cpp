/*
 * Opens the embedded resource blob for the object's lifetime, lists its preset entries and hands
 * out their contents as independent byte vectors.
 */
#include "tests/factory_library/EmbeddedPrograms.h"

#include "orvek/EmbeddedResources.h"

#include <cstring>

namespace factorytest {

EmbeddedPrograms::EmbeddedPrograms()
{
    const ResourceBlob blob = mainResourceBlob();
    store_.openResources(blob.data, blob.size);
}

EmbeddedPrograms::~EmbeddedPrograms()
{
    store_.closeResources();
}

std::vector<std::string> EmbeddedPrograms::presetEntries() const
{
    std::vector<std::string> names;
    for (int i = 0; i < store_.resourceCount(); ++i) {
        const ResourceRecord* record = store_.resourceAt(i);
        // The length is bounded by the field's size, so a name that fills it without a terminating
        // zero is still read correctly.
        const std::string name(record->name, strnlen(record->name, sizeof record->name));
        if (name.rfind("presets/", 0) == 0)
            names.push_back(name);
    }
    return names;
}

std::vector<unsigned char> EmbeddedPrograms::entry(const std::string& name)
{
    int size = 0;
    const void* data = store_.findResource(name.c_str(), &size);
    if (!data)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The bytes must be copied before the release, after which the store's pointer is no longer
    // ours to read.
    std::vector<unsigned char> copy(bytes, bytes + size);
    store_.releaseResource(data);
    return copy;
}

} // namespace factorytest
