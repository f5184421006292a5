#pragma once

#include "dravo/HttpResponseParser.h"
#include "dravo/NameLookup.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Dravo {

// Events of a request's callback, called on the request thread.
enum HttpEvent : int {
    kHttpProgress = 1,    // value: fraction 0..1, or -1 when the answer has no length
    kHttpFinished = 2,    // value 1
    kHttpHeadersRead = 3, // answer 1 to fetch the body, anything else gives up
};

// (context, event, value, body bytes received so far) -> answer (1 = go on).
using HttpCallback = int (*)(void* context, int event, float value, uint64_t received);

enum class HttpResult { kFailed, kNoContent, kOk };

// Fetches one page or file over plain HTTP/1.1 ("Connection: close"). Each request runs on
// a request thread that steps the exchange and reports to the callback, and a connection
// thread that resolves, connects, sends and reads; the caller blocks until the exchange
// ends, and both threads have ended by then: every wait of theirs, the name lookup
// included, gives way to stop(), so no thread of the client outlives it. Only 2xx answers
// count; 204 is kNoContent. Answers are outside input: header lines, header blocks and
// bodies are bounded (HttpResponseParser) and every socket wait has a time-out. One
// request runs at a time; stop() ends the running one and refuses later ones.
class CSimpleHTTPDownloader {
public:
    static constexpr uint64_t kMaxAnswerSize = 16u << 20;   // a page kept in memory
    static constexpr uint64_t kMaxDownloadSize = 256u << 20; // a file
    static constexpr std::size_t kMaxPathLength = 2047;
    static constexpr std::size_t kMaxHostLength = 255;
    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr int kStopWaitMs = 500;

    CSimpleHTTPDownloader() = default;
    virtual ~CSimpleHTTPDownloader();
    CSimpleHTTPDownloader(const CSimpleHTTPDownloader&) = delete;
    CSimpleHTTPDownloader& operator=(const CSimpleHTTPDownloader&) = delete;

    // GET of the formatted path (the caller's own format; a leading "/" is added when
    // missing) from host:port. body = the answer's body for kOk, empty otherwise. The path
    // must be printable ASCII without blanks and at most kMaxPathLength bytes; the host a
    // name or address without blanks, slashes or control characters.
    HttpResult request(const char* host, uint16_t port, const char* pathFormat, std::vector<char>& body,
                       HttpCallback callback, void* context, ...) __attribute__((format(printf, 4, 8)));

    // request, with the body written as it comes to a temporary file beside filePath that
    // replaces filePath once the body arrived whole (so memory stays bounded whatever the
    // body's size). True only when every byte of it reached the file.
    bool download(const char* host, uint16_t port, const char* pathFormat, const char* filePath,
                  HttpCallback callback, void* context, ...) __attribute__((format(printf, 4, 8)));

    // Any thread: ends the running exchange (its socket waits are woken, nothing is
    // killed), waits up to kStopWaitMs for it, and makes later requests fail at once.
    void stop();

    void setTimeoutMs(int timeoutMs) noexcept { timeoutMs_ = timeoutMs; }
    int timeoutMs() const noexcept { return timeoutMs_; }
    void setUserAgent(std::string userAgent);
    // Tests: how host names are looked up (the system's resolver when empty).
    void setResolver(NameResolver resolver);

    // Why the last request failed ("" after a success).
    std::string lastError() const;
    // Requests that got as far as starting their threads.
    int requestsStarted() const;
    // The most body bytes the last request held in memory at once.
    std::size_t peakBodyHeld() const;

    struct Exchange;

private:
    HttpResult perform(const char* host, uint16_t port, std::string path, uint64_t limit,
                       HttpResponseParser::BodySink sink, std::vector<char>& body, HttpCallback callback,
                       void* context);

    std::mutex serial_; // one exchange at a time

    mutable std::mutex mutex_; // guards the members below
    std::condition_variable idle_;
    std::shared_ptr<Exchange> current_;
    bool stopped_ = false;
    std::string lastError_;
    std::string userAgent_ = "zentraXL";
    int requestsStarted_ = 0;
    std::size_t peakBodyHeld_ = 0;
    NameResolver resolver_;

    std::atomic<int> timeoutMs_{kDefaultTimeoutMs};
};

} // namespace Dravo
