#pragma once

#include "hosts/vst2/OrvekVST.h"

#include <atomic>

namespace Orvek {

// Remembers which parameter is being reported to the host, so that only the host's echo
// of that parameter is ignored. The first report in flight holds the mark and only it
// clears it; a report made meanwhile on another thread leaves the mark alone.
class OrvekVST::ReportingScope {
public:
    ReportingScope(OrvekVST& adapter, int32_t hostIndex) noexcept
        : marker_(adapter.reportingIndex_)
    {
        int32_t none = kNotReporting;
        claimed_ = marker_.compare_exchange_strong(none, hostIndex);
    }
    ~ReportingScope()
    {
        if (claimed_)
            marker_.store(kNotReporting);
    }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;

    static constexpr int32_t kNotReporting = -1;

private:
    std::atomic<int32_t>& marker_;
    bool claimed_ = false;
};

// Counts the host's calls of one kind in progress; cleared on every way out.
class HostCallScope {
public:
    explicit HostCallScope(std::atomic<int32_t>& counter) noexcept : counter_(counter) { ++counter_; }
    ~HostCallScope() { --counter_; }
    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;

private:
    std::atomic<int32_t>& counter_;
};

} // namespace Orvek
