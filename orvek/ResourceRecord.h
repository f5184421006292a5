#pragma once

#include "orvek/ResourceBlobFormat.h"

#include <cstdint>

// One named entry of a resource store as its directory lists it; the name comes first
// and is always terminated.
struct ResourceRecord {
    char name[ResourceBlobFormat::kNameSize] = {};
    uint32_t size = 0;
    uint32_t storedForm = ResourceBlobFormat::kStoredWhole;
    uint32_t offset = 0;
};
