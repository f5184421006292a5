/*
 * Hands out timer ids counting up from 1, so identifier_ 0 means that none runs, and lets step
 * call the registry's timerProc directly.
 */
#include "velmo/platform/headless/SteppableTimerHost.h"

namespace Velmo {

CSteppableTimerHost::CSteppableTimerHost(CSharedTimer& timer) : timer_(timer)
{
    timer_.setHost(this);
}

CSteppableTimerHost::~CSteppableTimerHost()
{
    timer_.setHost(nullptr);
}

uint32_t CSteppableTimerHost::startTimer(int32_t periodMs)
{
    period_ = periodMs;
    identifier_ = nextId_++;
    ++starts_;
    return identifier_;
}

void CSteppableTimerHost::stopTimer(uint32_t identifier)
{
    // A late stop for an earlier timer must not end the current one: with 2 running, stopTimer(1)
    // changes nothing.
    if (identifier != identifier_)
        return;
    identifier_ = 0;
    ++stops_;
}

bool CSteppableTimerHost::step()
{
    if (identifier_ == 0)
        return false;
    timer_.timerProc();
    return true;
}

} // namespace Velmo
