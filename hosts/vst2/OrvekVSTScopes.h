#pragma once

#include "hosts/vst2/OrvekVST.h"

#include <atomic>
#include <thread>

namespace Orvek {

// Marks this thread as applying host changes for the scope; parameter notifications it
// causes meanwhile are the host's own and are not reported back. Nested scopes restore
// the outer marker.
class OrvekVST::ApplyingScope {
public:
    ApplyingScope(OrvekVST& adapter, ApplySlot slot) noexcept
        : marker_(adapter.applyingThread_[slot]), previous_(marker_.exchange(std::this_thread::get_id()))
    {
    }
    ~ApplyingScope() { marker_.store(previous_); }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;

private:
    std::atomic<std::thread::id>& marker_;
    std::thread::id previous_;
};

// Remembers which parameter is being reported to the host, so that only the host's echo
// of that parameter is ignored.
class OrvekVST::ReportingScope {
public:
    ReportingScope(OrvekVST& adapter, int32_t hostIndex) noexcept
        : marker_(adapter.reportingIndex_), previous_(marker_.exchange(hostIndex))
    {
    }
    ~ReportingScope() { marker_.store(previous_); }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;

private:
    std::atomic<int32_t>& marker_;
    int32_t previous_;
};

// Counts the host's set-parameter calls in progress; cleared on every way out.
class HostSetParameterScope {
public:
    explicit HostSetParameterScope(std::atomic<int32_t>& counter) noexcept : counter_(counter) { ++counter_; }
    ~HostSetParameterScope() { --counter_; }
    HostSetParameterScope(const HostSetParameterScope&) = delete;
    HostSetParameterScope& operator=(const HostSetParameterScope&) = delete;

private:
    std::atomic<int32_t>& counter_;
};

} // namespace Orvek
