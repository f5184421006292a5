#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dravotest {

// What the server sends for one request.
struct Reply {
    std::string bytes; // sent exactly as they stand
    // Keep the connection open after sending (a keep-alive server that never closes).
    bool keepOpen = false;
    // Send only this many bytes, then stall with the connection open.
    std::size_t stallAfter = std::string::npos;
};

Reply answer(int status, const std::string& body, const std::string& extraHeaders = "");

// A small HTTP server on 127.0.0.1 with a port of the system's choosing. It answers every
// request by its target ("/path?query") from the replies it was given (404 otherwise) and
// records each request head. Connections are served on threads of their own and all end
// when the server is destroyed.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t port() const noexcept { return port_; }
    std::string hostAndPort() const;

    // Matches the request target up to a "?" when the reply's key has none.
    void setReply(const std::string& target, Reply reply);

    std::vector<std::string> requests() const;
    int connections() const noexcept { return connections_; }
    std::string lastTarget() const;

private:
    void acceptLoop();
    void serve(int connection);
    Reply replyFor(const std::string& target) const;

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::atomic<int> connections_{0};

    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace dravotest
