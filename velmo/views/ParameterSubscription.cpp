/*
 * Ties view listeners to parameters through a registry per thread. Binding counts the parameter
 * in, adds the listener to it and links the subscription into the registry's list; resetting
 * undoes all three. Delivery walks the counted parameters and lets each hand its pending mark to
 * its views, while the end of a frame walks the linked subscriptions and resets those that belong
 * to it. Both work on the calling thread's registry, so they reach only what was bound on that
 * thread.
 */
#include "velmo/views/ParameterSubscription.h"

#include "velmo/views/Frame.h"

#include "orvek/ParameterChangeListener.h"
#include "orvek/ParameterProperty.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Velmo {

// The parameters a GUI thread's subscriptions hold (counted per parameter), so that the
// thread finds every marked one, and the subscriptions themselves (an intrusive list),
// so that a closing editor can end those of its views. Entries that go while marks are
// delivered leave a null that the outermost delivery removes.
class SubscribedParameters {
public:
    SubscribedParameters() = default;
    SubscribedParameters(const SubscribedParameters&) = delete;
    SubscribedParameters& operator=(const SubscribedParameters&) = delete;
    // Subscriptions still alive at thread exit only forget the registry.
    ~SubscribedParameters()
    {
        // With registry_ cleared, a later reset still removes the listener from the parameter but
        // skips unlink and countOut, which would touch a destroyed registry.
        for (ParameterSubscription* s = first_; s; s = std::exchange(s->next_, nullptr)) {
            s->registry_ = nullptr;
            s->previous_ = nullptr;
        }
    }

    // One per thread: only the GUI thread that holds views uses its own, so the registry
    // needs no lock and a change on another thread can never reach it.
    static SubscribedParameters& ofThisThread()
    {
        thread_local SubscribedParameters registry;
        return registry;
    }

    // Two views on one parameter share an entry with count 2, so a delivery asks that parameter
    // once. The push_back may throw; bind calls this before it adds the listener, so there is
    // nothing to undo then.
    void countIn(Orvek::ParameterProperty* parameter)
    {
        if (Entry* entry = find(parameter))
            ++entry->count;
        else
            entries_.push_back(Entry{parameter, 1});
    }

    void countOut(Orvek::ParameterProperty* parameter) noexcept
    {
        Entry* entry = find(parameter);
        if (!entry || --entry->count > 0)
            return;
        // Erasing during a delivery would shift later entries down under the index of
        // deliverMarks, and one would be skipped; the slot is only emptied until then.
        entry->parameter = nullptr;
        if (delivering_ == 0)
            compact();
    }

    void link(ParameterSubscription& subscription) noexcept
    {
        subscription.previous_ = nullptr;
        subscription.next_ = first_;
        if (first_)
            first_->previous_ = &subscription;
        first_ = &subscription;
    }

    void unlink(ParameterSubscription& subscription) noexcept
    {
        // Without a predecessor the subscription is the head, so first_ moves on to its successor.
        if (subscription.previous_)
            subscription.previous_->next_ = subscription.next_;
        else if (first_ == &subscription)
            first_ = subscription.next_;
        if (subscription.next_)
            subscription.next_->previous_ = subscription.previous_;
        subscription.previous_ = subscription.next_ = nullptr;
    }

    // `to` takes the place of `from` in the list.
    void relink(ParameterSubscription& from, ParameterSubscription& to) noexcept
    {
        // The neighbours hold the address of the subscription, so a move has to point them at the
        // new object, for instance when a vector of subscriptions reallocates.
        to.previous_ = std::exchange(from.previous_, nullptr);
        to.next_ = std::exchange(from.next_, nullptr);
        if (to.previous_)
            to.previous_->next_ = &to;
        else
            first_ = &to;
        if (to.next_)
            to.next_->previous_ = &to;
    }

    int deliverMarks()
    {
        // A depth and not a flag: a listener may call applyParameterMarks itself, and the end of
        // that inner pass, back at depth 1, must not compact the entries the outer pass still
        // indexes.
        ++delivering_;
        int delivered = 0;
        // By index: a listener may subscribe or let go meanwhile.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // The pointer is copied out before the call, because a listener that subscribes can
            // make the vector reallocate. Entries it appends are visited in this same pass.
            if (Orvek::ParameterProperty* parameter = entries_[i].parameter; parameter && parameter->deliverViewMark())
                ++delivered;
        }
        if (--delivering_ == 0)
            compact();
        return delivered;
    }

    void endSubscriptionsOf(const CFrame* frame) noexcept
    {
        for (ParameterSubscription* s = first_; s;) {
            // Read before reset, which unlinks the subscription and clears its next_.
            ParameterSubscription* next = s->next_;
            auto* view = dynamic_cast<CView*>(s->listener_);
            // A listener that is no CView casts to null and keeps its subscription. The frame
            // itself may be the listener, hence the first comparison.
            if (view && (view == static_cast<const CView*>(frame) || view->getFrame() == frame))
                s->reset();
            s = next;
        }
    }

    std::size_t parameterCount() const noexcept
    {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const Entry& entry) { return entry.parameter != nullptr; }));
    }

private:
    struct Entry {
        Orvek::ParameterProperty* parameter;
        int count;
    };

    // The pointer it answers holds only until entries_ next grows or is compacted.
    Entry* find(const Orvek::ParameterProperty* parameter) noexcept
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [parameter](const Entry& entry) { return entry.parameter == parameter; });
        return found == entries_.end() ? nullptr : &*found;
    }

    void compact() noexcept
    {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& entry) { return entry.parameter == nullptr; }),
                       entries_.end());
    }

    std::vector<Entry> entries_;
    int delivering_ = 0;
    ParameterSubscription* first_ = nullptr;
};

ParameterSubscription::ParameterSubscription(Orvek::ParameterProperty* parameter,
                                             Orvek::ParameterChangeListener* listener, bool notifyNow)
{
    bind(parameter, listener, notifyNow);
}

ParameterSubscription::~ParameterSubscription()
{
    reset();
}

ParameterSubscription::ParameterSubscription(ParameterSubscription&& other) noexcept
{
    takeFrom(other);
}

ParameterSubscription& ParameterSubscription::operator=(ParameterSubscription&& other) noexcept
{
    if (this != &other) {
        // The old hold ends first; overwriting the members would leave the old listener on its
        // parameter with nothing left to remove it.
        reset();
        takeFrom(other);
    }
    return *this;
}

void ParameterSubscription::takeFrom(ParameterSubscription& other) noexcept
{
    // Emptying the source makes its destructor's reset return at once, so the listener is removed
    // a single time, by the new holder.
    parameter_ = std::exchange(other.parameter_, nullptr);
    listener_ = std::exchange(other.listener_, nullptr);
    registry_ = std::exchange(other.registry_, nullptr);
    if (registry_)
        registry_->relink(other, *this);
}

void ParameterSubscription::bind(Orvek::ParameterProperty* parameter, Orvek::ParameterChangeListener* listener,
                                 bool notifyNow)
{
    reset();
    if (!parameter || !listener)
        return;
    SubscribedParameters& registry = SubscribedParameters::ofThisThread();
    registry.countIn(parameter);
    // If adding the listener fails, the count is given back, so the registry keeps no parameter
    // without a subscription. The members are still empty at this point.
    try {
        parameter->addViewListener(listener, false);
    } catch (...) {
        registry.countOut(parameter);
        throw;
    }
    parameter_ = parameter;
    listener_ = listener;
    registry_ = &registry;
    registry.link(*this);
    // Told last, when the subscription is complete: the listener may reset or rebind it from
    // within the call, and no member is touched afterwards.
    if (notifyNow)
        listener->parameterChanged(parameter);
}

void ParameterSubscription::reset() noexcept
{
    // Cleared before anything else, so a second or nested reset finds null and returns.
    Orvek::ParameterProperty* parameter = std::exchange(parameter_, nullptr);
    if (!parameter)
        return;
    parameter->removeViewListener(std::exchange(listener_, nullptr));
    if (SubscribedParameters* registry = std::exchange(registry_, nullptr)) {
        registry->unlink(*this);
        registry->countOut(parameter);
    }
}

int applyParameterMarks()
{
    return SubscribedParameters::ofThisThread().deliverMarks();
}

void endSubscriptionsOfFrame(const CFrame* frame) noexcept
{
    // A null frame has to stop here, as it would match every view whose getFrame answers null.
    if (frame)
        SubscribedParameters::ofThisThread().endSubscriptionsOf(frame);
}

std::size_t subscribedParameterCount() noexcept
{
    return SubscribedParameters::ofThisThread().parameterCount();
}

} // namespace Velmo
