#include "core/Threads.h"

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace Core::Threads {
namespace {

constexpr int kNiceStepPerLevel = 5;
constexpr int kLowestNice = 19;

void lowerOwnPriority(int priority) noexcept
{
    if (priority >= 0)
        return;
    const int nice = std::min(kLowestNice, -priority * kNiceStepPerLevel);
    // On Linux a thread id is a valid target for PRIO_PROCESS; failure leaves it as it is.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice);
}

} // namespace

Thread::~Thread()
{
    if (thread_.joinable()) {
        state_->stop.request();
        thread_.join();
    }
}

void Thread::requestStop()
{
    state_->stop.request();
}

bool Thread::finished() const
{
    return state_->done.isSet();
}

bool Thread::waitFor(int timeoutMs)
{
    if (!state_->done.waitFor(timeoutMs))
        return false;
    if (thread_.joinable())
        thread_.join(); // the routine has returned, so this is immediate
    return true;
}

void Thread::detach()
{
    if (thread_.joinable())
        thread_.detach();
}

ThreadHandle createThread(ThreadRoutine routine, void* context, int priority)
{
    if (!routine)
        return nullptr;
    ThreadHandle handle(new Thread());
    handle->state_ = std::make_shared<Thread::State>();
    try {
        handle->thread_ = std::thread([state = handle->state_, routine, context, priority] {
            lowerOwnPriority(priority);
            try {
                routine(context, state->stop);
            } catch (...) {
                // An escaping exception would end the whole host process.
            }
            state->done.set();
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return handle;
}

bool killThread(ThreadHandle& handle, int timeoutMs)
{
    if (!handle)
        return true;
    handle->requestStop();
    if (!handle->waitFor(timeoutMs))
        return false;
    handle.reset();
    return true;
}

void closeThreadHandle(ThreadHandle& handle)
{
    if (!handle)
        return;
    if (handle->finished())
        handle->waitFor(0);
    else
        handle->detach();
    handle.reset();
}

bool waitForThread(Thread* handle, int timeoutMs)
{
    return !handle || handle->waitFor(timeoutMs);
}

void sleepMs(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Core::Threads
