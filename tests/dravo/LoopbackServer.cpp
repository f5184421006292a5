#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace dravotest {
namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;

// Waits for the descriptor or the wake pipe; false when woken.
bool waitReadable(int fd, int wake)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
    }
    return fds[1].revents == 0;
}

void sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

std::string targetOf(const std::string& head)
{
    const auto start = head.find(' ');
    const auto end = start == std::string::npos ? start : head.find(' ', start + 1);
    return end == std::string::npos ? std::string() : head.substr(start + 1, end - start - 1);
}

} // namespace

Reply answer(int status, const std::string& body, const std::string& extraHeaders)
{
    Reply reply;
    reply.bytes = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size())
        + "\r\n" + extraHeaders + "\r\n" + body;
    return reply;
}

LoopbackServer::LoopbackServer()
{
    if (::pipe(wake_) != 0)
        throw std::runtime_error("pipe");
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 16) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on the loopback");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
    acceptor_.join();
    for (auto& worker : workers_)
        worker.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string LoopbackServer::hostAndPort() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::setReply(const std::string& target, Reply reply)
{
    std::lock_guard<std::mutex> guard(mutex_);
    replies_[target] = std::move(reply);
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

std::string LoopbackServer::lastTarget() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_.empty() ? std::string() : targetOf(requests_.back());
}

Reply LoopbackServer::replyFor(const std::string& target) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (auto found = replies_.find(target); found != replies_.end())
        return found->second;
    if (auto found = replies_.find(target.substr(0, target.find('?'))); found != replies_.end())
        return found->second;
    return answer(404, "not here");
}

void LoopbackServer::acceptLoop()
{
    while (waitReadable(listener_, wake_[0])) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        ++connections_;
        std::lock_guard<std::mutex> guard(mutex_);
        workers_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackServer::serve(int connection)
{
    std::string head;
    char block[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
        if (!waitReadable(connection, wake_[0])) {
            ::close(connection);
            return;
        }
        const ssize_t got = ::recv(connection, block, sizeof block, 0);
        if (got <= 0)
            break;
        head.append(block, static_cast<std::size_t>(got));
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(head);
    }
    const Reply reply = replyFor(targetOf(head));
    const std::size_t count = std::min(reply.stallAfter, reply.bytes.size());
    sendAll(connection, reply.bytes.data(), count);
    if (reply.keepOpen || count < reply.bytes.size()) {
        // Held until the client goes or the server ends.
        while (waitReadable(connection, wake_[0]) && ::recv(connection, block, sizeof block, 0) > 0) {
        }
    }
    ::close(connection);
}

} // namespace dravotest
