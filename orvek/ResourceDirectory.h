#pragma once

#include "orvek/ResourceRecord.h"

#include <cstddef>
#include <optional>
#include <vector>

// The directory of one "RESOURCE2" blob and the reader of its entries. Immutable once
// opened, so any number of threads may read through one; the blob must outlive it.
class ResourceDirectory {
public:
    // Reads the header and inflates the directory. Every count, size and offset is
    // checked against the blob; anything that does not fit refuses the whole blob.
    static std::optional<ResourceDirectory> open(const void* blob, std::size_t size);

    std::size_t count() const noexcept { return records_.size(); }
    const ResourceRecord* at(std::size_t index) const noexcept;

    // The first record of exactly this name (case-sensitive), in directory order.
    const ResourceRecord* find(const char* name) const noexcept;

    // The entry's plain bytes; false when its stored bytes do not inflate to its size.
    bool read(const ResourceRecord& record, std::vector<unsigned char>& out) const;

private:
    ResourceDirectory(const unsigned char* region, std::vector<ResourceRecord> records)
        : region_(region), records_(std::move(records)) {}

    const unsigned char* region_;
    std::vector<ResourceRecord> records_;
};
