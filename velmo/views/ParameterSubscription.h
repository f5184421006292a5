#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace Orvek {
class ParameterChangeListener;
class ParameterProperty;
} // namespace Orvek

namespace Velmo {

class CFrame;
class SubscribedParameters;

// A view's hold on one parameter: while it lives, the listener is one of the parameter's
// view listeners, told on the GUI thread only (changes on other threads are marked and
// reach it through applyParameterMarks). Destroying, resetting or rebinding it lets go.
// Move-only; the listener is not owned and must outlive the subscription, the parameter
// too. GUI thread only: the thread that made it is the one that ends it.
class ParameterSubscription {
public:
    ParameterSubscription() noexcept = default;
    // notifyNow: the listener is told once at once.
    ParameterSubscription(Orvek::ParameterProperty* parameter, Orvek::ParameterChangeListener* listener,
                          bool notifyNow);
    ~ParameterSubscription();
    ParameterSubscription(ParameterSubscription&& other) noexcept;
    ParameterSubscription& operator=(ParameterSubscription&& other) noexcept;
    ParameterSubscription(const ParameterSubscription&) = delete;
    ParameterSubscription& operator=(const ParameterSubscription&) = delete;

    // Lets go of what it held, then subscribes; a null parameter or listener leaves it empty.
    void bind(Orvek::ParameterProperty* parameter, Orvek::ParameterChangeListener* listener, bool notifyNow);
    void reset() noexcept;

    explicit operator bool() const noexcept { return parameter_ != nullptr; }

private:
    friend class SubscribedParameters;
    void takeFrom(ParameterSubscription& other) noexcept;

    Orvek::ParameterProperty* parameter_ = nullptr;
    Orvek::ParameterChangeListener* listener_ = nullptr;
    SubscribedParameters* registry_ = nullptr;
    ParameterSubscription* previous_ = nullptr;
    ParameterSubscription* next_ = nullptr;
};

// One subscription of the listener per parameter of the range, nulls and repeats skipped.
template <class Parameters>
std::vector<ParameterSubscription> subscribeEach(const Parameters& parameters, Orvek::ParameterChangeListener* listener,
                                                 bool notifyNow = false)
{
    std::vector<ParameterSubscription> made;
    made.reserve(static_cast<std::size_t>(std::distance(std::begin(parameters), std::end(parameters))));
    for (auto it = std::begin(parameters); it != std::end(parameters); ++it) {
        if (*it && std::find(std::begin(parameters), it, *it) == it)
            made.emplace_back(*it, listener, notifyNow);
    }
    return made;
}

// Delivers the marks of every parameter this thread's subscriptions hold (changes made on
// other threads since the last call); answers how many parameters told their views. The
// GUI thread's turn calls it before it draws.
int applyParameterMarks();

// Ends every subscription of this thread whose listener is a view of the frame, so that
// no parameter can reach them while the frame's views go.
void endSubscriptionsOfFrame(const CFrame* frame) noexcept;

// Parameters this thread's subscriptions hold, each counted once.
std::size_t subscribedParameterCount() noexcept;

} // namespace Velmo
