/*
 * Keeps pending changes in arrival order inside storage reserved once by the constructor. A record
 * whose parameter has been nulled counts as applied, and clear(false) drops it.
 */
#include "orvek/ParameterEventList.h"

#include <algorithm>

namespace Orvek {

ParameterEventList::ParameterEventList(std::size_t capacity) : capacity_(capacity)
{
    events_.reserve(capacity_);
}

bool ParameterEventList::add(int32_t sampleOffset, float plainValue, float normalized,
                             ParameterProperty* parameter) noexcept
{
    // The replaced record keeps its old place, so offsets need not ascend through the list.
    if (ParameterEvent* pending = find(parameter)) {
        *pending = {sampleOffset, plainValue, normalized, parameter};
        return true;
    }
    // Staying within the reserved room means push_back never reallocates.
    if (events_.size() >= capacity_)
        return false;
    events_.push_back({sampleOffset, plainValue, normalized, parameter});
    return true;
}

void ParameterEventList::clear(bool all) noexcept
{
    if (all) {
        events_.clear();
        return;
    }
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [](const ParameterEvent& e) { return e.parameter == nullptr; }),
                  events_.end());
}

ParameterEvent* ParameterEventList::find(const ParameterProperty* parameter) noexcept
{
    // Applied records hold null, so a null search would match one of them.
    if (!parameter)
        return nullptr;
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->parameter == parameter)
            return &*it;
    }
    return nullptr;
}

} // namespace Orvek
