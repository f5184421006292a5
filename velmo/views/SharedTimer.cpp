/*
 * Calls many timed objects from one platform timer. Adding an object turns its interval into a
 * number of ticks; each tick from the host counts the entries down and calls those that reach
 * zero. Removal only marks an entry, and the purge that follows, at once or at the end of the
 * running tick, frees it and stops the timer when the list is empty. The free functions at the end
 * apply this to a process-wide registry driven by a pumped host.
 */
#include "velmo/views/SharedTimer.h"

#include "velmo/views/TickCount.h"

#include <mutex>

namespace Velmo {

CTimerObject::~CTimerObject()
{
    removeTimer(this);
}

void CTimerObject::onTimer(unsigned /*elapsedMs*/) {}

CSharedTimer::CSharedTimer(ITimerHost* host) : host_(host) {}

CSharedTimer::~CSharedTimer()
{
    // Stopping calls the host, so a host passed in must outlive the registry.
    std::lock_guard guard(lock_);
    stop();
    entries_.clear();
}

ITimerHost& CSharedTimer::host() const
{
    return host_ ? *host_ : pumpedTimerHost();
}

void CSharedTimer::setHost(ITimerHost* host)
{
    std::lock_guard guard(lock_);
    // Noted before stop, which clears timerId_. The stop has to reach the old host, which gave out
    // the identifier, so host_ changes after it. The base interval stays, and with it the running
    // countdowns.
    const bool running = timerId_ != 0;
    if (running)
        stop();
    host_ = host;
    if (running)
        timerId_ = this->host().startTimer(baseInterval_);
}

void CSharedTimer::stop()
{
    if (timerId_ != 0)
        host().stopTimer(timerId_);
    timerId_ = 0;
}

void CSharedTimer::restart(int32_t intervalMs)
{
    stop();
    baseInterval_ = intervalMs;
    // Counts are in ticks of the base, so a new base changes them all: when it drops from 30 to
    // 10, an entry of 50 ms goes from 1 tick to 5. Countdowns start afresh.
    for (TimerEntry& entry : entries_)
        entry.countdown = entry.reload = entry.interval / baseInterval_;
    timerId_ = host().startTimer(intervalMs);
}

bool CSharedTimer::addTimer(CTimerObject* object, int32_t intervalMs, bool callNow)
{
    if (!object || intervalMs < 1)
        return false;
    std::lock_guard guard(lock_);
    int32_t shortest = 0;
    for (const TimerEntry& entry : entries_) {
        if (!entry.removed && (shortest == 0 || entry.interval < shortest))
            shortest = entry.interval;
    }
    if (timerId_ == 0 || intervalMs < shortest)
        restart(intervalMs);
    // Rounds down: with a base of 20, an interval of 50 gives 2 ticks, a call about every 40 ms.
    const int32_t reload = intervalMs / baseInterval_;
    TimerEntry* found = nullptr;
    for (TimerEntry& entry : entries_) {
        // Marked entries match too, so an object that is removed and added again within a tick
        // revives its entry and never has two.
        if (entry.object == object) {
            found = &entry;
            break;
        }
    }
    if (found) {
        found->interval = intervalMs;
        found->reload = found->countdown = reload;
        found->removed = false;
    } else {
        entries_.push_back(TimerEntry{object, intervalMs, reload, reload, false});
    }
    if (callNow)
        object->onTimer(0);
    object->lastCallTime_ = tickCount();
    return timerId_ != 0;
}

bool CSharedTimer::removeTimer(CTimerObject* object)
{
    std::lock_guard guard(lock_);
    bool remaining = false;
    for (TimerEntry& entry : entries_) {
        if (entry.object == object)
            entry.removed = true;
        else if (!entry.removed)
            remaining = true;
    }
    if (tickDepth_ == 0) {
        // Outside a tick nothing walks the list: free at once, and an empty list stops.
        purge();
    } else if (!remaining) {
        // A tick is walking the list, so the entries must stay in place; only the platform timer
        // stops, and the purge after the walk frees them.
        stop();
    }
    return true;
}

void CSharedTimer::purge()
{
    entries_.remove_if([](const TimerEntry& entry) { return entry.removed; });
    if (entries_.empty())
        stop();
}

void CSharedTimer::timerProc()
{
    Core::CTryLock guard(lock_);
    // The lock is re-entrant, so a tick started from within an onTimer call would get it; the
    // depth turns that one away.
    if (!guard || tickDepth_ > 0)
        return;
    purge();
    if (entries_.empty())
        return;
    ++tickDepth_;
    const uint32_t now = tickCount();
    // Entries appended by a call are visited in the same tick; marked ones never again.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->removed || !it->object)
            continue;
        if (--it->countdown > 0)
            continue;
        CTimerObject* object = it->object;
        object->onTimer(now - object->lastCallTime_);
        // The object may be gone after its own onTimer, so the mark in the list entry is checked
        // before the object is touched again.
        if (it->removed)
            continue;
        object->lastCallTime_ = now;
        it->countdown = it->reload;
    }
    --tickDepth_;
    purge();
}

int32_t CSharedTimer::baseInterval() const
{
    std::lock_guard guard(lock_);
    return baseInterval_;
}

bool CSharedTimer::isRunning() const
{
    std::lock_guard guard(lock_);
    return timerId_ != 0;
}

int CSharedTimer::entryCount() const
{
    std::lock_guard guard(lock_);
    int count = 0;
    for (const TimerEntry& entry : entries_)
        count += entry.removed ? 0 : 1;
    return count;
}

int32_t CSharedTimer::reloadOf(const CTimerObject* object) const
{
    std::lock_guard guard(lock_);
    for (const TimerEntry& entry : entries_) {
        if (entry.object == object && !entry.removed)
            return entry.reload;
    }
    return -1;
}

uint32_t CPumpedTimerHost::startTimer(int32_t periodMs)
{
    period_ = periodMs;
    lastFire_ = tickCount();
    identifier_ = nextId_++;
    // Zero means that no timer runs, so the counter skips it when it wraps.
    if (nextId_ == 0)
        nextId_ = 1;
    return identifier_;
}

void CPumpedTimerHost::stopTimer(uint32_t identifier)
{
    // A stale identifier does not stop a timer started since.
    if (identifier == identifier_)
        identifier_ = 0;
}

void CPumpedTimerHost::pump(CSharedTimer& timer)
{
    if (identifier_ == 0 || period_ <= 0)
        return;
    const uint32_t now = tickCount();
    if (now - lastFire_ < static_cast<uint32_t>(period_))
        return;
    // Set to now and not advanced by one period, so a late pump gives one tick and no burst: with
    // a period of 20 and a pump after 65 ms, timerProc runs once.
    lastFire_ = now;
    timer.timerProc();
}

CPumpedTimerHost& pumpedTimerHost()
{
    static CPumpedTimerHost host;
    return host;
}

CSharedTimer& sharedTimer()
{
    // The host is built first so that it outlives the registry at exit.
    pumpedTimerHost();
    static CSharedTimer timer;
    return timer;
}

void pumpSharedTimer()
{
    pumpedTimerHost().pump(sharedTimer());
}

bool addTimer(CTimerObject* object, int32_t intervalMs, bool callNow)
{
    return sharedTimer().addTimer(object, intervalMs, callNow);
}

bool removeTimer(CTimerObject* object)
{
    return sharedTimer().removeTimer(object);
}

} // namespace Velmo
