#include "orvek/ListenerList.h"

#include "orvek/ParameterChangeListener.h"

#include <algorithm>

namespace Orvek {

// Counts a reader in for as long as it holds a snapshot. Sequentially consistent order
// between the count and the snapshot pointer is what lets a writer see every reader
// that may still hold an old snapshot.
class ListenerList::ReadScope {
public:
    explicit ReadScope(const ListenerList& list) noexcept : list_(list)
    {
        list_.readers_.fetch_add(1);
        snapshot_ = list_.current_.load();
    }
    ~ReadScope() { list_.readers_.fetch_sub(1); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    const Snapshot* snapshot() const noexcept { return snapshot_; }

private:
    const ListenerList& list_;
    const Snapshot* snapshot_;
};

ListenerList::~ListenerList()
{
    delete current_.load();
}

bool ListenerList::add(ParameterChangeListener* listener)
{
    std::lock_guard<std::mutex> guard(writers_);
    const Snapshot* now = current_.load();
    if (now && std::find(now->begin(), now->end(), listener) != now->end())
        return false;
    auto next = now ? std::make_unique<Snapshot>(*now) : std::make_unique<Snapshot>();
    next->push_back(listener);
    publish(std::move(next));
    return true;
}

void ListenerList::remove(ParameterChangeListener* listener)
{
    std::lock_guard<std::mutex> guard(writers_);
    const Snapshot* now = current_.load();
    if (!now || std::find(now->begin(), now->end(), listener) == now->end())
        return;
    auto next = std::make_unique<Snapshot>(*now);
    next->erase(std::remove(next->begin(), next->end(), listener), next->end());
    publish(std::move(next));
}

void ListenerList::publish(std::unique_ptr<Snapshot> next)
{
    std::unique_ptr<Snapshot> old(current_.exchange(next.release()));
    if (old)
        retired_.push_back(std::move(old));
    if (readers_.load() == 0)
        retired_.clear();
}

bool ListenerList::contains(const ParameterChangeListener* listener) const noexcept
{
    ReadScope scope(*this);
    const Snapshot* now = scope.snapshot();
    return now && std::find(now->begin(), now->end(), listener) != now->end();
}

std::size_t ListenerList::size() const noexcept
{
    ReadScope scope(*this);
    return scope.snapshot() ? scope.snapshot()->size() : 0;
}

void ListenerList::notify(ParameterProperty* parameter, const ParameterChangeListener* skip) const
{
    ReadScope scope(*this);
    const Snapshot* now = scope.snapshot();
    if (!now)
        return;
    for (auto it = now->rbegin(); it != now->rend(); ++it) {
        if (*it && *it != skip)
            (*it)->parameterChanged(parameter);
    }
}

} // namespace Orvek
