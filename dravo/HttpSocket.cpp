#include "dravo/HttpSocket.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Dravo {
namespace {

// How often a lookup in progress looks for a wake(); bounds how long a stop waits for it.
constexpr int kLookupSliceMs = 20;

} // namespace

HttpSocket::HttpSocket() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HttpSocket::~HttpSocket()
{
    close();
    if (wake_ >= 0)
        ::close(wake_);
}

void HttpSocket::close() noexcept
{
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

void HttpSocket::wake() noexcept
{
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }
}

HttpSocket::Result HttpSocket::waitFor(short events, int timeoutMs) const
{
    if (wake_ < 0)
        return Result::kError;
    pollfd fds[2] = {{socket_, events, 0}, {wake_, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMs < 0 ? 0 : timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue; // the time-out restarts; a signal storm is no concern here
        if (ready < 0)
            return Result::kError;
        if (ready == 0)
            return Result::kTimedOut;
        if (fds[1].revents)
            return Result::kWoken;
        return Result::kOk;
    }
}

HttpSocket::Result HttpSocket::connectTo(const void* address, unsigned addressLength, int family, int timeoutMs)
{
    close();
    socket_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket_ < 0)
        return Result::kError;
    if (::connect(socket_, static_cast<const sockaddr*>(address), addressLength) == 0)
        return Result::kOk;
    if (errno != EINPROGRESS)
        return Result::kError;
    const Result waited = waitFor(POLLOUT, timeoutMs);
    if (waited != Result::kOk)
        return waited;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return Result::kError;
    return Result::kOk;
}

bool HttpSocket::woken() const noexcept
{
    pollfd wake{wake_, POLLIN, 0};
    return ::poll(&wake, 1, 0) > 0;
}

HttpSocket::Result HttpSocket::waitForLookup(NameLookup& lookup, int timeoutMs, std::string& error) const
{
    for (int waited = 0;; waited += kLookupSliceMs) {
        if (woken())
            return Result::kWoken;
        switch (lookup.wait(kLookupSliceMs)) {
        case NameLookup::Status::kDone: return Result::kOk;
        case NameLookup::Status::kFailed: error = "cannot resolve the host: " + lookup.error(); return Result::kError;
        case NameLookup::Status::kPending: break;
        }
        if (waited >= timeoutMs) {
            error = "the name lookup timed out";
            return Result::kTimedOut;
        }
    }
}

HttpSocket::Result HttpSocket::connect(const char* host, uint16_t port, int timeoutMs, const NameResolver& resolver,
                                       std::string& error)
{
    const std::unique_ptr<NameLookup> lookup = resolver ? resolver(host, port) : startSystemLookup(host, port);
    if (!lookup) {
        error = "cannot start the name lookup";
        return Result::kError;
    }
    if (const Result resolved = waitForLookup(*lookup, timeoutMs, error); resolved != Result::kOk)
        return resolved;
    Result result = Result::kError;
    for (const addrinfo* at = lookup->addresses(); at; at = at->ai_next) {
        result = connectTo(at->ai_addr, at->ai_addrlen, at->ai_family, timeoutMs);
        if (result == Result::kOk || result == Result::kWoken)
            break;
    }
    if (result != Result::kOk) {
        close();
        error = result == Result::kTimedOut ? "the connection timed out" : "cannot connect to the host";
    }
    return result;
}

HttpSocket::Result HttpSocket::sendAll(const char* data, std::size_t size, int timeoutMs)
{
    while (size > 0) {
        const Result waited = waitFor(POLLOUT, timeoutMs);
        if (waited != Result::kOk)
            return waited;
        // MSG_NOSIGNAL: a peer that has gone must not raise SIGPIPE in the host.
        const ssize_t sent = ::send(socket_, data, size, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (sent <= 0)
            return Result::kError;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return Result::kOk;
}

HttpSocket::Result HttpSocket::receive(char* buffer, std::size_t size, int timeoutMs, std::size_t& received)
{
    received = 0;
    for (;;) {
        const Result waited = waitFor(POLLIN, timeoutMs);
        if (waited != Result::kOk)
            return waited;
        const ssize_t got = ::recv(socket_, buffer, size, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (got < 0)
            return Result::kError;
        received = static_cast<std::size_t>(got);
        return got == 0 ? Result::kClosed : Result::kOk;
    }
}

} // namespace Dravo
