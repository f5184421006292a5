#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravo {

// Reads one HTTP/1.x answer from the bytes of a connection, as they come. Every length is
// checked: header lines are cut at kMaxHeaderLine (the rest of a cut line is dropped and
// the line ignored), the header block is bounded, and a body larger than the limit is
// refused whether it is announced by Content-Length, sent in chunks or read until close.
class HttpResponseParser {
public:
    static constexpr std::size_t kMaxHeaderLine = 512; // the terminator included
    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr std::size_t kMaxHeaderLines = 200;

    enum class Phase { kHeaders, kBody, kDone, kFailed };
    enum class Framing { kNone, kLength, kChunked, kUntilClose };

    // Takes body bytes as they come; answers false when it cannot take them (the answer
    // then fails with the sink's reason).
    using BodySink = std::function<bool(const char* data, std::size_t size)>;

    explicit HttpResponseParser(uint64_t bodyLimit) noexcept : bodyLimit_(bodyLimit) {}

    // With a sink the body is handed on and never kept, so memory stays bounded whatever
    // its size; without one it is kept for body().
    void setBodySink(BodySink sink, std::string failureReason);

    // Consumes all bytes; after kDone or kFailed further bytes are ignored.
    void feed(const char* data, std::size_t size);
    // The peer closed: completes a body read until close, fails any other unfinished one.
    void endOfStream();
    // Gives up (time-out, stop) with the reason.
    void fail(const char* reason);

    Phase phase() const noexcept { return phase_; }
    bool headersComplete() const noexcept { return phase_ == Phase::kBody || headersSeen_; }
    bool done() const noexcept { return phase_ == Phase::kDone; }
    bool failed() const noexcept { return phase_ == Phase::kFailed; }
    const std::string& error() const noexcept { return error_; }

    int status() const noexcept { return status_; }
    Framing framing() const noexcept { return framing_; }
    // The announced Content-Length; 0 when none was announced.
    uint64_t contentLength() const noexcept { return contentLength_; }
    uint64_t received() const noexcept { return received_; }
    // The most body bytes held in memory at once.
    std::size_t peakBodyHeld() const noexcept { return peakHeld_; }

    const std::vector<char>& body() const noexcept { return body_; }
    std::vector<char> takeBody() noexcept { return std::move(body_); }

private:
    enum class ChunkStep { kSize, kData, kDataEnd, kTrailers };

    void headerByte(char c);
    void headerLine();
    bool statusLine(const std::string& line);
    bool headerField(const std::string& line);
    void startBody();
    std::size_t bodyBytes(const char* data, std::size_t size);
    std::size_t chunkedBytes(const char* data, std::size_t size);
    bool chunkLine(char c, bool& lineDone);
    bool chunkSizeLine();
    bool append(const char* data, std::size_t size);
    void finish();

    uint64_t bodyLimit_;
    Phase phase_ = Phase::kHeaders;
    Framing framing_ = Framing::kNone;
    std::string error_;

    std::string line_;
    bool lineCut_ = false;
    bool statusSeen_ = false;
    bool headersSeen_ = false;
    std::size_t headerBytes_ = 0;
    std::size_t headerLines_ = 0;

    int status_ = 0;
    bool lengthSeen_ = false;
    bool chunked_ = false;
    uint64_t contentLength_ = 0;

    ChunkStep chunkStep_ = ChunkStep::kSize;
    uint64_t chunkLeft_ = 0;

    std::vector<char> body_;
    uint64_t received_ = 0;
    std::size_t peakHeld_ = 0;
    BodySink sink_;
    std::string sinkFailure_;
};

} // namespace Dravo
