#pragma once

#include <mutex>

namespace Core {

// A critical section: re-entrant for its owner thread, and tryLock never waits, so the
// audio thread can skip work instead of blocking on the GUI thread.
class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() noexcept { mutex_.unlock(); }
    bool tryLock() noexcept { return mutex_.try_lock(); }

    // BasicLockable spelling, so std::lock_guard and std::unique_lock work.
    bool try_lock() noexcept { return tryLock(); }

private:
    std::recursive_mutex mutex_;
};

// Holds a CMutex taken without waiting; owns() tells whether it was taken.
class CTryLock {
public:
    explicit CTryLock(CMutex& mutex) noexcept : mutex_(mutex), owns_(mutex.tryLock()) {}
    ~CTryLock()
    {
        if (owns_)
            mutex_.unlock();
    }
    CTryLock(const CTryLock&) = delete;
    CTryLock& operator=(const CTryLock&) = delete;

    bool owns() const noexcept { return owns_; }
    explicit operator bool() const noexcept { return owns_; }

private:
    CMutex& mutex_;
    bool owns_;
};

} // namespace Core
