/*
 * Packs the parameter list and the limiter choice into a preset state chunk and takes such a chunk
 * apart again. write empties and refills the container before building it. read loads the
 * container, has the parameter block checked and fills a Reading, leaving it to the caller to
 * apply the values.
 */
#include "effect/PresetState.h"

#include "orvek/ParameterChunk.h"
#include "orvek/PropertyManager.h"

#include <cstring>
#include <span>
#include <vector>

namespace PresetState {
namespace {

constexpr char kTrue[] = "TRUE";
constexpr char kFalse[] = "FALSE";
constexpr std::size_t kTrueLength = sizeof kTrue - 1;

// An entry's text up to its first zero or its end, whichever comes first.
std::string entryText(const PresetStateContainer& state, const char* name)
{
    const void* data = nullptr;
    const int size = state.getSubChunk(name, &data);
    if (size <= 0 || !data)
        return {};
    const auto* chars = static_cast<const char*>(data);
    return std::string(chars, strnlen(chars, static_cast<std::size_t>(size)));
}

bool parameterBlockAccepted(const Orvek::CPropertyManager& parameters, const void* block, int32_t size)
{
    // The same limits the list applies when it reads the block (from version 0 on).
    Orvek::ParameterChunkLimits limits;
    limits.minVersion = 0;
    // Decoded for the verdict alone: the entries are dropped and the list keeps its values.
    std::vector<Orvek::ParameterChunkEntry> entries;
    const std::span<const uint8_t> input(static_cast<const uint8_t*>(block), static_cast<std::size_t>(size));
    return Orvek::decodeParameterChunk(input, parameters.name(), limits, entries) == Orvek::ChunkReadResult::kOk;
}

} // namespace

int32_t write(PresetStateContainer& state, Orvek::CPropertyManager& parameters, const char* name,
              GlobalLimiterEntry limiter, void** out)
{
    if (!out)
        return 0;
    *out = nullptr;
    state.clear();
    state.setName(name ? name : "");
    void* block = nullptr;
    const int blockSize = parameters.buildChunk(&block);
    // Returns before build, so *out is still null when the block cannot be made or added.
    if (blockSize <= 0 || !state.addSubChunk(kParametersEntry, block, blockSize))
        return 0;
    // With kOmitted there is no entry, which read reports as hasGlobalLimiter false, distinct from
    // a stored "FALSE".
    if (limiter != GlobalLimiterEntry::kOmitted)
        state.addStringSubChunk(kGlobalLimiterEntry, limiter == GlobalLimiterEntry::kOn ? kTrue : kFalse);
    state.addStringSubChunk(kNewFilterEntry, kTrue);
    return state.build(out);
}

bool read(PresetStateContainer& state, const Orvek::CPropertyManager& parameters, const void* data, int32_t size,
          Reading& reading)
{
    if (!data || size < kMinimumChunkSize)
        return false;
    if (state.load(data, size) != PresetStateContainer::kLoaded)
        return false;

    reading = Reading{};
    const int blockSize = state.getSubChunk(kParametersEntry, &reading.parameters);
    // A chunk without a parameter block is still accepted; the reading then has a null pointer and
    // size 0.
    if (blockSize > 0) {
        if (!parameterBlockAccepted(parameters, reading.parameters, blockSize))
            return false;
        reading.parametersSize = blockSize;
    } else {
        reading.parameters = nullptr;
    }

    // The entry wins over the container's name. write adds no such entry, so its chunks get their
    // name from the container.
    reading.name = entryText(state, kPresetNameEntry);
    if (reading.name.empty())
        reading.name = state.getName();

    const void* limiter = nullptr;
    const int limiterSize = state.getSubChunk(kGlobalLimiterEntry, &limiter);
    if (limiterSize > 0 && limiter) {
        reading.hasGlobalLimiter = true;
        // Compares the first four characters alone, so the stored terminator does not matter. An
        // entry that is present with other text, even "true", means off.
        reading.globalLimiterOn = std::size_t(limiterSize) >= kTrueLength
            && std::memcmp(limiter, kTrue, kTrueLength) == 0;
    }
    return true;
}

} // namespace PresetState
