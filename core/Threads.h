#pragma once

#include "core/ThreadEvent.h"

#include <memory>
#include <thread>

// Thread helpers. Threads cannot be killed safely, so they are stopped cooperatively:
// every routine is handed a StopFlag it checks (or sleeps on), and every wait has a
// time-out.
namespace Core::Threads {

class StopFlag {
public:
    bool requested() const { return event_.isSet(); }
    void request() { event_.set(); }
    // Sleeps up to milliseconds and wakes early on a stop request; answers requested().
    bool sleepFor(int milliseconds) { return event_.waitFor(milliseconds); }

private:
    ThreadEvent event_;
};

using ThreadRoutine = void (*)(void* context, StopFlag& stop);

class Thread;
using ThreadHandle = std::unique_ptr<Thread>;

// A running thread. Destroying the handle of a thread still running asks it to stop and
// waits for it to end; closeThreadHandle lets it run on instead.
class Thread {
public:
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void requestStop();
    bool finished() const;
    // Answers true when the routine ended within timeoutMs.
    bool waitFor(int timeoutMs);

private:
    struct State {
        StopFlag stop;
        ThreadEvent done;
    };

    Thread() = default;
    void detach();

    friend ThreadHandle createThread(ThreadRoutine, void*, int);
    friend void closeThreadHandle(ThreadHandle&);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

// Starts routine(context, stop). A negative priority lowers the thread's scheduling
// priority (-1 below normal, -2 lowest); raising it needs privileges and is not tried.
// Null when the thread cannot be started.
ThreadHandle createThread(ThreadRoutine routine, void* context, int priority = 0);

// Asks the thread to stop and waits up to timeoutMs. When it ended, the handle is closed
// and true answered; otherwise the handle is kept and false answered.
bool killThread(ThreadHandle& handle, int timeoutMs);

// Closes the handle without waiting; a thread still running runs on to its end, so its
// context must stay valid until then.
void closeThreadHandle(ThreadHandle& handle);

// True when the thread ended within timeoutMs (or there is none).
bool waitForThread(Thread* handle, int timeoutMs);

void sleepMs(int milliseconds);

} // namespace Core::Threads
