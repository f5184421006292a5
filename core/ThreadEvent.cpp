#include "core/ThreadEvent.h"

#include <algorithm>
#include <chrono>

namespace Core::Threads {

void ThreadEvent::set()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        isSet_ = true;
    }
    signalled_.notify_all();
}

void ThreadEvent::clear()
{
    std::lock_guard<std::mutex> guard(mutex_);
    isSet_ = false;
}

bool ThreadEvent::isSet() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return isSet_;
}

void ThreadEvent::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    signalled_.wait(lock, [this] { return isSet_; });
    if (autoClear_)
        isSet_ = false;
}

bool ThreadEvent::waitFor(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto timeout = std::chrono::milliseconds(std::max(timeoutMs, 0));
    if (!signalled_.wait_for(lock, timeout, [this] { return isSet_; }))
        return false;
    if (autoClear_)
        isSet_ = false;
    return true;
}

void ThreadEvent::setAutoClear(bool autoClear)
{
    std::lock_guard<std::mutex> guard(mutex_);
    autoClear_ = autoClear;
}

bool ThreadEvent::autoClear() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return autoClear_;
}

} // namespace Core::Threads
