#include "orvek/ParameterChangeInbox.h"

#include <bit>

namespace Orvek {
namespace {

std::size_t roundedCapacity(std::size_t wanted) noexcept
{
    return std::bit_ceil(wanted < 2 ? std::size_t(2) : wanted);
}

} // namespace

ParameterChangeInbox::ParameterChangeInbox(std::size_t capacityPowerOfTwo)
    : cells_(std::make_unique<Cell[]>(roundedCapacity(capacityPowerOfTwo))),
      mask_(roundedCapacity(capacityPowerOfTwo) - 1)
{
    for (std::size_t i = 0; i <= mask_; ++i)
        cells_[i].sequence.store(i, std::memory_order_relaxed);
}

// Each cell's sequence tells whose turn it is: equal to the push position when free,
// one more when filled, so producers claim cells by position and the consumer takes
// only cells whose filling has been published.
bool ParameterChangeInbox::push(const InboxChange& change) noexcept
{
    std::size_t position = pushPosition_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[position & mask_];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lag = static_cast<std::ptrdiff_t>(sequence - position);
        if (lag == 0) {
            if (pushPosition_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                cell.change = change;
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false;
        } else {
            position = pushPosition_.load(std::memory_order_relaxed);
        }
    }
}

bool ParameterChangeInbox::pop(InboxChange& change) noexcept
{
    Cell& cell = cells_[popPosition_ & mask_];
    const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
    if (sequence != popPosition_ + 1)
        return false;
    change = cell.change;
    cell.sequence.store(popPosition_ + mask_ + 1, std::memory_order_release);
    ++popPosition_;
    return true;
}

} // namespace Orvek
