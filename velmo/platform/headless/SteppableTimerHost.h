#pragma once

#include "velmo/views/SharedTimer.h"

#include <cstdint>

namespace Velmo {

// A timer host stepped by the test: it records the period the registry asks for and
// runs one tick per step while a timer runs. Installs itself on the given registry and
// puts the default host back when it goes.
class CSteppableTimerHost : public ITimerHost {
public:
    explicit CSteppableTimerHost(CSharedTimer& timer);
    ~CSteppableTimerHost() override;
    CSteppableTimerHost(const CSteppableTimerHost&) = delete;
    CSteppableTimerHost& operator=(const CSteppableTimerHost&) = delete;

    uint32_t startTimer(int32_t periodMs) override;
    void stopTimer(uint32_t identifier) override;

    // One tick when a timer runs; answers whether it ran.
    bool step();
    bool isRunning() const noexcept { return identifier_ != 0; }
    int32_t period() const noexcept { return period_; }
    int starts() const noexcept { return starts_; }
    int stops() const noexcept { return stops_; }

private:
    CSharedTimer& timer_;
    int32_t period_ = 0;
    uint32_t identifier_ = 0;
    uint32_t nextId_ = 1;
    int starts_ = 0;
    int stops_ = 0;
};

} // namespace Velmo
