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

struct AddressList {
    addrinfo* head = nullptr;
    ~AddressList()
    {
        if (head)
            ::freeaddrinfo(head);
    }
};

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

HttpSocket::Result HttpSocket::connect(const char* host, uint16_t port, int timeoutMs, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    AddressList addresses;
    if (const int status = ::getaddrinfo(host, service.c_str(), &hints, &addresses.head); status != 0) {
        error = std::string("cannot resolve the host: ") + ::gai_strerror(status);
        return Result::kError;
    }
    Result result = Result::kError;
    for (const addrinfo* at = addresses.head; at; at = at->ai_next) {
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
