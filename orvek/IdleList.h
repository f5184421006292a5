#pragma once

#include "core/Mutex.h"

#include <chrono>
#include <cstddef>
#include <list>

namespace Orvek {

class IPluginEditor;

// Gives open editors a regular idle call on the GUI thread. There are no thread timers
// here: the GUI thread ticks the list often (the editor wrapper's idle, the runner's
// loop) and the list runs its timer procedure once per period while its timer runs.
// add and remove may come from any thread; a tick never waits for the lock.
class IdleList {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{25};
    static constexpr std::size_t kMaxNodes = 0x0FFFFFFE;

    IdleList() = default;
    virtual ~IdleList();
    IdleList(const IdleList&) = delete;
    IdleList& operator=(const IdleList&) = delete;

    // Appends the editor and starts the timer when it is stopped. Throws
    // std::length_error("list<T> too long") when the list is full.
    void add(IPluginEditor* editor);
    // Marks every node of the editor removed; the next tick unlinks them.
    void remove(IPluginEditor* editor);

    // `idledAlready` had its turn from its own host call just before: it is not idled twice.
    void tick(const IPluginEditor* idledAlready = nullptr);
    void tick(Clock::time_point now, const IPluginEditor* idledAlready = nullptr);

    bool isTimerRunning() const;
    std::size_t size() const;

private:
    struct Node {
        IPluginEditor* editor;
        bool removed;
    };

    void runTimerProcedure(const IPluginEditor* idledAlready);
    void unlinkRemoved() noexcept;

    mutable Core::CMutex mutex_;
    std::list<Node> nodes_;
    bool timerRunning_ = false;
    Clock::time_point lastTick_{};
    // Ticks in progress on the owning thread: a modal loop inside an editor's idle may
    // tick again, and only the outermost tick may unlink nodes.
    int tickDepth_ = 0;
};

// The process-wide list every editor of the library registers with.
IdleList& processIdleList();

} // namespace Orvek
