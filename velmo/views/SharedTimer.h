#pragma once

#include "core/Mutex.h"

#include <cstdint>
#include <list>

namespace Velmo {

// An object that wants periodic calls on the GUI thread. It registers with addTimer and
// is called with the milliseconds since its last call (32-bit wrapping arithmetic); its
// destructor unregisters it.
class CTimerObject {
public:
    CTimerObject() noexcept = default;
    CTimerObject(const CTimerObject&) = delete;
    CTimerObject& operator=(const CTimerObject&) = delete;
    virtual ~CTimerObject();
    virtual void onTimer(unsigned elapsedMs);

    uint32_t lastCallTime() const noexcept { return lastCallTime_; }

private:
    friend class CSharedTimer;
    uint32_t lastCallTime_ = 0;
};

// What drives the shared timer: a periodic timer on the GUI thread that calls the
// registry's timerProc. The editor's tick pumps a CPumpedTimerHost; tests step
// a CSteppableTimerHost (velmo/platform/headless/SteppableTimerHost.h).
class ITimerHost {
public:
    virtual ~ITimerHost() = default;
    // Starts a periodic timer of periodMs; answers a non-zero identifier, 0 on failure.
    virtual uint32_t startTimer(int32_t periodMs) = 0;
    virtual void stopTimer(uint32_t identifier) = 0;
};

// One registry drives every timed object from one platform timer at the shortest interval
// it has seen; each entry counts whole ticks down and is called every `reload` ticks
// (interval / base interval, truncated). Adding a shorter interval restarts the timer at
// that interval and recomputes every reload; removals never lengthen it. When the list
// empties, by removeTimer or by the purge of removal marks, the timer stops and the next
// registration starts it at its own interval.
//
// Threads: the list is guarded by one re-entrant lock, so an onTimer call may add or
// remove timers, itself included; a tick only tries the lock and skips when it is busy.
// Entries are marked under the lock and purged by a tick, never while a tick walks them.
class CSharedTimer {
public:
    explicit CSharedTimer(ITimerHost* host = nullptr);
    ~CSharedTimer();
    CSharedTimer(const CSharedTimer&) = delete;
    CSharedTimer& operator=(const CSharedTimer&) = delete;

    // Registers the object or changes its interval (and clears a pending removal);
    // answers whether the platform timer runs afterwards. Intervals below 1 ms register
    // nothing and answer false. callNow calls onTimer(0) at once.
    bool addTimer(CTimerObject* object, int32_t intervalMs, bool callNow = false);
    // Unregisters; always true. The object is never called again.
    bool removeTimer(CTimerObject* object);
    // One tick of the platform timer.
    void timerProc();

    // The host that runs the platform timer; a running timer moves to the new host.
    // Null selects the process's pumped host.
    void setHost(ITimerHost* host);

    int32_t baseInterval() const;
    bool isRunning() const;
    // Entries not marked for removal.
    int entryCount() const;
    // The reload of the object's entry, -1 when it has none.
    int32_t reloadOf(const CTimerObject* object) const;

private:
    struct TimerEntry {
        CTimerObject* object;
        int32_t interval;
        int32_t countdown;
        int32_t reload;
        bool removed;
    };

    void restart(int32_t intervalMs);
    void stop();
    void purge();
    ITimerHost& host() const;

    mutable Core::CMutex lock_;
    std::list<TimerEntry> entries_;
    int32_t baseInterval_ = 0;
    uint32_t timerId_ = 0;
    int tickDepth_ = 0;
    ITimerHost* host_;
};

// A timer host for a loop that calls pump regularly (the editor's tick): pump runs the
// registry's tick once the period has passed on the tick count.
class CPumpedTimerHost : public ITimerHost {
public:
    uint32_t startTimer(int32_t periodMs) override;
    void stopTimer(uint32_t identifier) override;
    // Calls timer.timerProc() when a period has passed since the last call.
    void pump(CSharedTimer& timer);

private:
    int32_t period_ = 0;
    uint32_t identifier_ = 0;
    uint32_t nextId_ = 1;
    uint32_t lastFire_ = 0;
};

// The process-wide registry and its default pumped host.
CSharedTimer& sharedTimer();
CPumpedTimerHost& pumpedTimerHost();
// Pumps the default host; the editor's tick calls it, once per GUI turn.
void pumpSharedTimer();

// Shorthands for sharedTimer().addTimer / removeTimer.
bool addTimer(CTimerObject* object, int32_t intervalMs, bool callNow = false);
bool removeTimer(CTimerObject* object);

} // namespace Velmo
