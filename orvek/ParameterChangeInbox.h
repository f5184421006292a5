#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvek {

class ParameterProperty;

// A host parameter change on its way from the setting thread to the audio thread.
struct InboxChange {
    ParameterProperty* parameter = nullptr;
    float plainValue = 0.0f;
    float normalized = 0.0f;
    int32_t sampleOffset = 0;
    uint32_t generation = 0; // changes from before a discard are dropped
    bool deferred = false;   // waits for the queue (quantizing was on when it came)
};

// A bounded queue with preallocated cells: any number of threads push, one thread (the
// audio thread) pops. Neither side ever waits for the other; a full queue refuses.
class ParameterChangeInbox {
public:
    explicit ParameterChangeInbox(std::size_t capacityPowerOfTwo = 1024);
    ParameterChangeInbox(const ParameterChangeInbox&) = delete;
    ParameterChangeInbox& operator=(const ParameterChangeInbox&) = delete;

    bool push(const InboxChange& change) noexcept;
    bool pop(InboxChange& change) noexcept;

private:
    struct Cell {
        std::atomic<std::size_t> sequence{0};
        InboxChange change;
    };

    std::unique_ptr<Cell[]> cells_;
    std::size_t mask_;
    std::atomic<std::size_t> pushPosition_{0};
    std::size_t popPosition_ = 0;
};

} // namespace Orvek
