#pragma once

#include "orvek/LegacyResourceArchive.h"
#include "orvek/ResourceDirectory.h"
#include "orvek/ResourceRecord.h"

#include <memory>
#include <optional>
#include <vector>

// Named entries of a resource blob: the library's images and presets, or its fonts.
// Each user keeps its own store over the blobs, which are read-only and shared, so any
// number of instances may open, read and close stores at the same time. One store holds
// at most one blob of each layout; opening another of a layout replaces it.
class ResourceStore {
public:
    ResourceStore() = default;
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;
    ~ResourceStore() = default;

    // A "RESOURCE2" blob becomes the current store (with no entries when its header or
    // directory is refused); any other blob is read in the older layout. The blob must
    // stay valid while the store is open. False when the blob was refused.
    bool openResources(const void* blob, int size);

    // Asks the older store, then the "RESOURCE2" store, whose answer wins when it is
    // open. The bytes belong to the store until releaseResource or closeResources; an
    // unknown name answers null with size 0.
    const void* findResource(const char* name, int* size);

    // Frees a block handed out by the "RESOURCE2" store; anything else is ignored.
    void releaseResource(const void* data);

    // Entries of the "RESOURCE2" store when open, else of the older one, else -1.
    int resourceCount() const noexcept;
    const ResourceRecord* resourceAt(int index) const noexcept;

    void closeResources();

private:
    const void* handOut(const ResourceRecord& record, int* size);

    bool currentOpen_ = false;
    std::optional<ResourceDirectory> current_;
    std::optional<LegacyResourceArchive> legacy_;
    std::vector<std::unique_ptr<std::vector<unsigned char>>> handedOut_;
};
