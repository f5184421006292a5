// The parameter chunk reader over arbitrary host chunks: no crash, a refused chunk
// changes no value, an accepted one leaves every value inside its range, and what the
// registry writes it reads back.
#include "orvek/PropertyManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// The last row gives its bounds as 10 and then -10, so code that uses these rows cannot take the
// first bound to be the lower one.
const ParameterDescriptor kRows[] = {
    {"GAIN", "Gain", "Gain", -24, 24, 0, 0, true, 0, 4, 0},
    {"FLIP", "Flip", "Flip", 0, 1, 0, 0, false, 0, 8, 1},
    {"LFO1 Rate", "Rate", "Rate", 0.01f, 20, 1, 1, true, 0.5f, 5, 2},
    {"INVERTED", "Inv", "Inverted", 10, -10, 3, 3, true, -0.3f, 0, 3},
};

// Values come in index order, so two snapshots of one registry compare element by element. The
// comparison is exact, and a NaN would count as a change because it never equals itself.
std::vector<float> valuesOf(const Orvek::CPropertyManager& registry)
{
    std::vector<float> values;
    for (int i = 0; i < registry.parameterCount(); ++i)
        values.push_back(registry.parameter(i)->value());
    return values;
}

bool insideRanges(const Orvek::CPropertyManager& registry)
{
    for (int i = 0; i < registry.parameterCount(); ++i) {
        Orvek::ParameterProperty* p = registry.parameter(i);
        // Ordering the bounds first lets the inverted row pass with a value such as 3.
        const float low = std::fmin(p->minimum(), p->maximum());
        const float high = std::fmax(p->minimum(), p->maximum());
        // NaN needs its own test, since both range comparisons are false for it.
        if (std::isnan(p->value()) || p->value() < low || p->value() > high || std::isnan(p->normalizedValue()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The chunk reader takes its length as an int, so a larger input would not survive the cast
    // below.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    Orvek::CPropertyManager registry;
    registry.setName("TZR zentra");
    for (const auto& row : kRows)
        registry.addParameter(row);
    const std::vector<float> before = valuesOf(registry);
    for (const int instance : {-1, 2}) {
        const Orvek::ChunkReadResult result = registry.readChunk(data, static_cast<int>(size), instance);
        if (result != Orvek::ChunkReadResult::kOk && valuesOf(registry) != before)
            std::abort();
        if (!insideRanges(registry))
            std::abort();
    }
    // Even input sizes write with compression on and odd ones with it off, so both settings are
    // exercised.
    registry.setCompress(size % 2 == 0);
    void* chunk = nullptr;
    const int length = registry.buildChunk(&chunk);
    const std::vector<float> written = valuesOf(registry);
    // The order matters: a length of 0 or less aborts before the chunk pointer is read.
    if (length <= 0 || registry.readChunk(chunk, length, -1) != Orvek::ChunkReadResult::kOk
        || valuesOf(registry) != written)
        std::abort();
    return 0;
}
