// The resource store reader over arbitrary blobs of either layout: every listed entry
// can be looked up, read and released without a crash.
#include "orvek/ResourceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResourceStore store;
    store.openResources(data, static_cast<int>(size));
    const int count = store.resourceCount();
    if (store.resourceAt(-1) || (count >= 0 && store.resourceAt(count)))
        std::abort();
    for (int i = 0; i < count; ++i) {
        const ResourceRecord* record = store.resourceAt(i);
        if (!record || std::strlen(record->name) >= sizeof record->name)
            std::abort();
        int length = -1;
        const void* bytes = store.findResource(record->name, &length);
        if (bytes) {
            volatile unsigned sum = 0;
            for (int b = 0; b < length; ++b)
                sum = sum + static_cast<const unsigned char*>(bytes)[b];
        } else if (length != 0) {
            std::abort();
        }
        store.releaseResource(bytes);
    }
    store.closeResources();
    return 0;
}
