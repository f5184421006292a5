#pragma once

#include <condition_variable>
#include <mutex>

namespace Core::Threads {

// An event one thread sets and others wait for. It stays set until cleared; with
// autoClear a successful wait clears it, so the next wait waits for the next set.
class ThreadEvent {
public:
    ThreadEvent() = default;
    virtual ~ThreadEvent() = default;
    ThreadEvent(const ThreadEvent&) = delete;
    ThreadEvent& operator=(const ThreadEvent&) = delete;

    void set();
    void clear();
    bool isSet() const;

    void wait();
    // Answers true when the event was set within timeoutMs (0 only polls).
    bool waitFor(int timeoutMs);

    void setAutoClear(bool autoClear);
    bool autoClear() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable signalled_;
    bool isSet_ = false;
    bool autoClear_ = false;
};

} // namespace Core::Threads
