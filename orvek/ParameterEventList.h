#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvek {

class ParameterProperty;

// One host parameter change waiting for its sample offset in the block.
struct ParameterEvent {
    int32_t sampleOffset = 0;
    float plainValue = 0.0f;
    float normalized = 0.0f;
    ParameterProperty* parameter = nullptr; // null once applied
};

// Host parameter changes waiting to be applied, in order of arrival, at most one per
// parameter. The room is reserved up front so that the audio thread never allocates.
class ParameterEventList {
public:
    static constexpr std::size_t kDefaultCapacity = 1024;

    explicit ParameterEventList(std::size_t capacity = kDefaultCapacity);

    // Replaces the pending record of the same parameter (searched from the last), else
    // appends; answers false when the list is full.
    bool add(int32_t sampleOffset, float plainValue, float normalized, ParameterProperty* parameter) noexcept;

    int count() const noexcept { return static_cast<int>(events_.size()); }
    ParameterEvent& at(int index) noexcept { return events_[static_cast<std::size_t>(index)]; }
    const ParameterEvent& at(int index) const noexcept { return events_[static_cast<std::size_t>(index)]; }

    // all: drop every record; otherwise only the applied ones, keeping the others' order.
    void clear(bool all) noexcept;

    // The pending record of the parameter, or null.
    ParameterEvent* find(const ParameterProperty* parameter) noexcept;

private:
    std::vector<ParameterEvent> events_;
    std::size_t capacity_;
};

} // namespace Orvek
