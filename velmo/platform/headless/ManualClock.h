#pragma once

#include <cstdint>

namespace Velmo {

// A tick count the test sets: while one lives, tickCount() answers its value. Only one
// at a time; the destructor puts the real clock back.
class ManualClock {
public:
    explicit ManualClock(uint32_t start = 0) noexcept;
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(uint32_t now) noexcept;
    // Wraps like the real count.
    void advance(uint32_t milliseconds) noexcept;
    uint32_t now() const noexcept;
};

} // namespace Velmo
