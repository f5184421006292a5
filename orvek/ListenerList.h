#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvek {

class ParameterChangeListener;
class ParameterProperty;

// A parameter's listeners. Changes (add, remove) come from the GUI side and publish a new
// immutable snapshot; notification reads the current snapshot without locking or
// allocating, so the audio thread never waits on a GUI thread. Retired snapshots are
// freed once no notification is in flight.
class ListenerList {
public:
    ListenerList() = default;
    ~ListenerList();
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Appends unless present; answers whether it was appended.
    bool add(ParameterChangeListener* listener);
    // Removes every occurrence.
    void remove(ParameterChangeListener* listener);
    bool contains(const ParameterChangeListener* listener) const noexcept;
    std::size_t size() const noexcept;

    // Tells every listener but `skip`, the last registered first.
    void notify(ParameterProperty* parameter, const ParameterChangeListener* skip) const;

private:
    using Snapshot = std::vector<ParameterChangeListener*>;

    class ReadScope;
    void publish(std::unique_ptr<Snapshot> next);

    std::mutex writers_;
    std::atomic<Snapshot*> current_{nullptr};
    mutable std::atomic<int> readers_{0};
    std::vector<std::unique_ptr<Snapshot>> retired_;
};

} // namespace Orvek
