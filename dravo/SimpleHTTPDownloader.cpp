#include "dravo/SimpleHTTPDownloader.h"

#include "dravo/HttpSocket.h"
#include "dravo/NotifierHelpers.h"

#include "core/ReplaceFile.h"
#include "core/StringFormat.h"
#include "core/Threads.h"

#include <chrono>
#include <cstdarg>

namespace Dravo {
namespace {

// Steps of one exchange.
enum Step : int {
    kStepFailed = 0,
    kStepIdle = 1,
    kStepThreadStarted = 2,
    kStepConnecting = 3,
    kStepConnected = 4,
    kStepRequestSent = 5,
    kStepNoContent = 6,
    kStepHeadersRead = 7,
    kStepReadingBody = 8,
    kStepFinished = 9,
};

constexpr std::size_t kReceiveBlock = 16 * 1024;
constexpr uint16_t kDefaultHttpPort = 80;

bool isPlainHost(const char* host) noexcept
{
    if (!host || !*host)
        return false;
    std::size_t length = 0;
    for (const char* c = host; *c; ++c, ++length) {
        const auto byte = static_cast<unsigned char>(*c);
        if (length >= CSimpleHTTPDownloader::kMaxHostLength || byte <= ' ' || byte >= 0x7F || *c == '/' || *c == '@')
            return false;
    }
    return true;
}

bool isPlainPath(const std::string& path) noexcept
{
    if (path.size() > CSimpleHTTPDownloader::kMaxPathLength)
        return false;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F)
            return false; // no blank, line end or control byte may reach the request line
    }
    return true;
}

// Starts routine with a reference on the exchange that the routine owns.
Core::Threads::ThreadHandle startWithExchange(Core::Threads::ThreadRoutine routine,
                                              const std::shared_ptr<CSimpleHTTPDownloader::Exchange>& exchange,
                                              int priority)
{
    auto reference = std::make_unique<std::shared_ptr<CSimpleHTTPDownloader::Exchange>>(exchange);
    Core::Threads::ThreadHandle handle = Core::Threads::createThread(routine, reference.get(), priority);
    if (handle)
        reference.release();
    return handle;
}

std::shared_ptr<CSimpleHTTPDownloader::Exchange> adoptExchange(void* context)
{
    std::unique_ptr<std::shared_ptr<CSimpleHTTPDownloader::Exchange>> reference(
        static_cast<std::shared_ptr<CSimpleHTTPDownloader::Exchange>*>(context));
    return *reference;
}

} // namespace

// Shared by the caller, the request thread and the connection thread; whichever ends last
// frees it.
struct CSimpleHTTPDownloader::Exchange {
    Exchange(std::string hostName, uint16_t portNumber, std::string requestPath, std::string agent, uint64_t limit,
             int timeout, NameResolver nameResolver, HttpCallback callbackFunction, void* callbackContext)
        : host(std::move(hostName)), port(portNumber), path(std::move(requestPath)), userAgent(std::move(agent)),
          timeoutMs(timeout), resolver(std::move(nameResolver)), callback(callbackFunction),
          context(callbackContext), parser(limit)
    {
    }

    const std::string host;
    const uint16_t port;
    const std::string path;
    const std::string userAgent;
    const int timeoutMs;
    const NameResolver resolver;
    const HttpCallback callback;
    void* const context;

    // Connection thread only, but wake() from anywhere.
    HttpSocket socket;
    HttpResponseParser parser;

    std::mutex mutex; // guards what follows
    std::condition_variable changed;
    int step = kStepIdle;
    uint64_t generation = 0; // counts body reads, so progress wakes the request thread
    uint64_t received = 0;
    uint64_t total = 0;
    bool wantsBody = false;
    bool cancelled = false;
    std::string error;
    HttpResult result = HttpResult::kFailed;
    std::vector<char> body;
    std::size_t peakBodyHeld = 0;

    Core::Threads::ThreadEvent done;

    void setStep(int next, const std::string& reason = {})
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            step = next;
            if (!reason.empty())
                error = reason;
        }
        changed.notify_all();
    }

    void cancel()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            cancelled = true;
        }
        socket.wake();
        changed.notify_all();
    }

    std::string requestText() const
    {
        std::string text = "GET ";
        if (path.empty() || path.front() != '/')
            text += '/';
        text += path;
        text += " HTTP/1.1\r\nHost: ";
        const bool address6 = host.find(':') != std::string::npos;
        if (address6)
            text += '[';
        text += host;
        if (address6)
            text += ']';
        if (port != kDefaultHttpPort) {
            text += ':';
            text += std::to_string(port);
        }
        text += "\r\nUser-Agent: ";
        text += userAgent;
        text += "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
        return text;
    }

    // Connection thread: one whole exchange on the socket.
    void connectAndRead()
    {
        setStep(kStepConnecting);
        std::string reason;
        if (socket.connect(host.c_str(), port, timeoutMs, resolver, reason) != HttpSocket::Result::kOk) {
            setStep(kStepFailed, reason);
            return;
        }
        setStep(kStepConnected);
        const std::string text = requestText();
        if (socket.sendAll(text.data(), text.size(), timeoutMs) != HttpSocket::Result::kOk) {
            setStep(kStepFailed, "cannot send the request");
            return;
        }
        setStep(kStepRequestSent);
        readAnswer();
        socket.close();
    }

    void readAnswer()
    {
        std::vector<char> block(kReceiveBlock);
        bool headersHandled = false;
        while (!parser.done() && !parser.failed()) {
            std::size_t got = 0;
            switch (socket.receive(block.data(), block.size(), timeoutMs, got)) {
            case HttpSocket::Result::kOk: parser.feed(block.data(), got); break;
            case HttpSocket::Result::kClosed: parser.endOfStream(); break;
            case HttpSocket::Result::kTimedOut: parser.fail("the server stopped answering"); break;
            case HttpSocket::Result::kWoken: parser.fail("stopped"); break;
            case HttpSocket::Result::kError: parser.fail("the connection failed"); break;
            }
            if (parser.failed())
                break;
            if (!headersHandled && parser.headersComplete()) {
                headersHandled = true;
                if (parser.done() && parser.status() == 204) {
                    setStep(kStepNoContent);
                    return;
                }
                if (!waitForCaller())
                    return;
            }
            if (headersHandled)
                reportProgress();
        }
        {
            std::lock_guard<std::mutex> guard(mutex);
            peakBodyHeld = parser.peakBodyHeld();
        }
        if (parser.failed()) {
            setStep(kStepFailed, parser.error());
            return;
        }
        {
            std::lock_guard<std::mutex> guard(mutex);
            body = parser.takeBody();
        }
        setStep(kStepFinished);
    }

    // Step 7: the request thread asks the callback whether the body is wanted.
    bool waitForCaller()
    {
        std::unique_lock<std::mutex> lock(mutex);
        total = parser.framing() == HttpResponseParser::Framing::kLength ? parser.contentLength() : 0;
        step = kStepHeadersRead;
        changed.notify_all();
        changed.wait(lock, [this] { return wantsBody || cancelled; });
        if (cancelled) {
            step = kStepFailed;
            error = "stopped";
            changed.notify_all();
            return false;
        }
        step = kStepReadingBody;
        changed.notify_all();
        return true;
    }

    void reportProgress()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            received = parser.received();
            ++generation;
        }
        changed.notify_all();
    }

    int ask(int event, float value, uint64_t bytes) const
    {
        return callback ? callback(context, event, value, bytes) : 1;
    }

    // Request thread: follows the steps until the exchange ends.
    void stepUntilDone()
    {
        int seenStep = kStepThreadStarted;
        uint64_t seenGeneration = 0;
        uint64_t reported = 0;
        bool reportedAny = false;
        const auto progress = [&](uint64_t bytes, uint64_t length) {
            // Without a length there is no fraction, only the count of bytes.
            ask(kHttpProgress, length > 0 ? static_cast<float>(double(bytes) / double(length)) : -1.0f, bytes);
            reported = bytes;
            reportedAny = true;
        };
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return step != seenStep || generation != seenGeneration || cancelled; });
            if (cancelled) {
                error = "stopped";
                result = HttpResult::kFailed;
                return;
            }
            seenStep = step;
            seenGeneration = generation;
            const uint64_t bytes = received;
            const uint64_t length = total;
            lock.unlock();
            switch (seenStep) {
            case kStepFailed: result = HttpResult::kFailed; return;
            case kStepNoContent: result = HttpResult::kNoContent; return;
            case kStepHeadersRead:
                if (ask(kHttpHeadersRead, 0.0f, 0) == 1) {
                    {
                        std::lock_guard<std::mutex> guard(mutex);
                        wantsBody = true;
                    }
                    changed.notify_all();
                } else {
                    cancel();
                }
                break;
            case kStepReadingBody: progress(bytes, length); break;
            case kStepFinished:
                if (!reportedAny || reported != bytes)
                    progress(bytes, length); // the last read may come with the end
                ask(kHttpFinished, 1.0f, bytes);
                result = HttpResult::kOk;
                return;
            default: break;
            }
        }
    }
};

namespace {

void connectionRoutine(void* context, Core::Threads::StopFlag&)
{
    adoptExchange(context)->connectAndRead();
}

void requestRoutine(void* context, Core::Threads::StopFlag&)
{
    const std::shared_ptr<CSimpleHTTPDownloader::Exchange> exchange = adoptExchange(context);
    Core::Threads::ThreadHandle connection = startWithExchange(connectionRoutine, exchange, -2);
    if (connection) {
        exchange->setStep(kStepThreadStarted);
        exchange->stepUntilDone();
    } else {
        std::lock_guard<std::mutex> guard(exchange->mutex);
        exchange->error = "cannot start the connection thread";
    }
    // Joined, never left behind: a thread of ours still running when the host unloads
    // the library would return into unmapped code. Every wait of the connection gives way
    // to the cancel, so this is prompt.
    exchange->cancel();
    connection.reset();
    exchange->done.set();
}

} // namespace

CSimpleHTTPDownloader::~CSimpleHTTPDownloader()
{
    stop();
}

void CSimpleHTTPDownloader::setResolver(NameResolver resolver)
{
    std::lock_guard<std::mutex> guard(mutex_);
    resolver_ = std::move(resolver);
}

std::size_t CSimpleHTTPDownloader::peakBodyHeld() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return peakBodyHeld_;
}

void CSimpleHTTPDownloader::setUserAgent(std::string userAgent)
{
    std::lock_guard<std::mutex> guard(mutex_);
    userAgent_ = std::move(userAgent);
}

std::string CSimpleHTTPDownloader::lastError() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return lastError_;
}

int CSimpleHTTPDownloader::requestsStarted() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return requestsStarted_;
}

HttpResult CSimpleHTTPDownloader::request(const char* host, uint16_t port, const char* pathFormat,
                                          std::vector<char>& body, HttpCallback callback, void* context, ...)
{
    va_list arguments;
    va_start(arguments, context);
    std::string path = Core::formatStringV(pathFormat, arguments);
    va_end(arguments);
    return perform(host, port, std::move(path), kMaxAnswerSize, nullptr, body, callback, context);
}

bool CSimpleHTTPDownloader::download(const char* host, uint16_t port, const char* pathFormat, const char* filePath,
                                     HttpCallback callback, void* context, ...)
{
    va_list arguments;
    va_start(arguments, context);
    std::string path = Core::formatStringV(pathFormat, arguments);
    va_end(arguments);
    bool attempted = false;
    bool received = false;
    const bool written = writeFileWith(filePath, [&](std::FILE* file) {
        attempted = true;
        // Called on the connection thread only, while this thread waits for the exchange.
        const auto toFile = [file](const char* data, std::size_t size) { return Core::writeAll(file, data, size); };
        std::vector<char> unused;
        received = perform(host, port, std::move(path), kMaxDownloadSize, toFile, unused, callback, context)
                   == HttpResult::kOk;
        return received;
    });
    if (!written && (received || !attempted)) {
        std::lock_guard<std::mutex> guard(mutex_);
        lastError_ = "cannot write the file";
    }
    return written;
}

HttpResult CSimpleHTTPDownloader::perform(const char* host, uint16_t port, std::string path, uint64_t limit,
                                          HttpResponseParser::BodySink sink, std::vector<char>& body,
                                          HttpCallback callback, void* context)
{
    std::lock_guard<std::mutex> serial(serial_);
    body.clear();
    const auto refuse = [this](const char* reason) {
        std::lock_guard<std::mutex> guard(mutex_);
        lastError_ = reason;
        return HttpResult::kFailed;
    };
    if (!isPlainHost(host) || port == 0)
        return refuse("not a host name");
    if (!isPlainPath(path))
        return refuse("not a plain request path");

    std::shared_ptr<Exchange> exchange;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (stopped_) {
            lastError_ = "stopped";
            return HttpResult::kFailed;
        }
        exchange = std::make_shared<Exchange>(host, port, std::move(path), userAgent_, limit, timeoutMs_.load(),
                                              resolver_, callback, context);
        if (sink)
            exchange->parser.setBodySink(std::move(sink), "cannot write the file");
        current_ = exchange;
        ++requestsStarted_;
    }
    Core::Threads::ThreadHandle requestThread = startWithExchange(requestRoutine, exchange, -1);
    const bool started = requestThread != nullptr;
    if (started)
        exchange->done.wait();
    requestThread.reset(); // the routine ends promptly once it has set the event

    std::lock_guard<std::mutex> guard(mutex_);
    current_.reset();
    idle_.notify_all();
    {
        std::lock_guard<std::mutex> exchangeGuard(exchange->mutex);
        lastError_ = started ? exchange->error : "cannot start the request thread";
        peakBodyHeld_ = exchange->peakBodyHeld;
        if (exchange->result == HttpResult::kOk) {
            lastError_.clear();
            body = std::move(exchange->body);
        }
        return exchange->result;
    }
}

void CSimpleHTTPDownloader::stop()
{
    std::shared_ptr<Exchange> running;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopped_ = true;
        running = current_;
    }
    if (running)
        running->cancel();
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait_for(lock, std::chrono::milliseconds(kStopWaitMs), [this] { return !current_; });
}

} // namespace Dravo
