#pragma once

#include "dravo/NameLookup.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Dravo {

// One TCP connection whose every wait (connect, send, receive) is bounded by a time-out
// and can be cut short from another thread with wake(), so no thread ever has to be
// killed to end a stalled exchange.
class HttpSocket {
public:
    enum class Result { kOk, kClosed, kTimedOut, kWoken, kError };

    HttpSocket();
    ~HttpSocket();
    HttpSocket(const HttpSocket&) = delete;
    HttpSocket& operator=(const HttpSocket&) = delete;

    // Resolves host (a name, an IPv4 or an IPv6 address) with resolver within timeoutMs,
    // and connects to the first of its addresses that answers within timeoutMs each. A
    // wake() gives up the lookup as it gives up any other wait.
    Result connect(const char* host, uint16_t port, int timeoutMs, const NameResolver& resolver,
                   std::string& error);
    Result sendAll(const char* data, std::size_t size, int timeoutMs);
    // received = bytes read (0 with kClosed when the peer closed).
    Result receive(char* buffer, std::size_t size, int timeoutMs, std::size_t& received);
    void close() noexcept;

    // Any thread: makes the current and every later wait answer kWoken.
    void wake() noexcept;

private:
    Result waitFor(short events, int timeoutMs) const;
    Result waitForLookup(NameLookup& lookup, int timeoutMs, std::string& error) const;
    bool woken() const noexcept;
    Result connectTo(const void* address, unsigned addressLength, int family, int timeoutMs);

    int socket_ = -1;
    int wake_ = -1;
};

} // namespace Dravo
