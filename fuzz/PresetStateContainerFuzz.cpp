// The state container reader over arbitrary host chunks: no crash, and a refused chunk
// leaves the container exactly as it was.
#include "orvek/PresetStateContainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads each data byte and each name up to its terminator, so a wrong size or pointer in an entry
// shows up under a memory checker.
unsigned touchEntries(const PresetStateContainer& container)
{
    unsigned sum = 0;
    for (int i = 0; i < container.getEntryCount(); ++i) {
        const PresetStateContainer::Entry* entry = container.getEntry(i);
        for (uint32_t b = 0; b < entry->size; ++b)
            sum += entry->data[b];
        sum += unsigned(std::strlen(entry->name));
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kPrior[] = "prior";
    PresetStateContainer container;
    container.setId("TZR-zentra-Preset");
    container.setName(kPrior);
    const int result = container.load(data, static_cast<int>(size));
    // A refused chunk must leave the name at "prior" and the entry list empty, as set up above.
    if (result != PresetStateContainer::kLoaded
        && (std::strcmp(container.getName(), kPrior) != 0 || container.getEntryCount() != 0))
        std::abort();
    const void* parameters = nullptr;
    const int parametersSize = container.getSubChunk("Parameters", &parameters);
    // Only a positive size promises a pointer; with 0 or less, null is accepted.
    if (parametersSize > 0 && !parameters)
        std::abort();
    // The walk also runs after a refusal, where it finds no entries. The volatile result keeps it
    // from being optimised away.
    volatile unsigned sink = touchEntries(container);
    (void)sink;
    return 0;
}
