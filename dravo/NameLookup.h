#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct addrinfo;

namespace Dravo {

// One name lookup that runs on its own and can be given up at any time. Destroying a
// lookup that has not finished abandons it: the caller's thread never waits for the
// resolver, so a stalled name server cannot hold up a stop or the library's unload.
class NameLookup {
public:
    enum class Status { kPending, kDone, kFailed };

    virtual ~NameLookup() = default;
    // Waits up to timeoutMs for the answer.
    virtual Status wait(int timeoutMs) = 0;
    // The addresses once kDone (a list that lives as long as the lookup).
    virtual const addrinfo* addresses() const noexcept = 0;
    // Why it failed once kFailed.
    virtual std::string error() const = 0;
};

// Starts a lookup of host for a TCP port; null when none can be started.
using NameResolver = std::function<std::unique_ptr<NameLookup>(const std::string& host, uint16_t port)>;

// The system's resolver, run asynchronously (see NameLookup.cpp for why so).
std::unique_ptr<NameLookup> startSystemLookup(const std::string& host, uint16_t port);

} // namespace Dravo
