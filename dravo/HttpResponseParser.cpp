#include "dravo/HttpResponseParser.h"

#include "core/StringHelpers.h"

#include <algorithm>
#include <limits>

namespace Dravo {
namespace {

constexpr std::size_t kMaxLengthDigits = 20;
constexpr std::size_t kMaxChunkSizeDigits = 16;
constexpr std::size_t kBodyReserve = 1u << 20;
constexpr int kNoContent = 204;

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Decimal digits only, at most 20 of them, and no overflow.
bool parseLength(const std::string& text, uint64_t& value) noexcept
{
    if (text.empty() || text.size() > kMaxLengthDigits)
        return false;
    value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

int hexDigit(char c) noexcept
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void HttpResponseParser::setBodySink(BodySink sink, std::string failureReason)
{
    sink_ = std::move(sink);
    sinkFailure_ = std::move(failureReason);
}

void HttpResponseParser::feed(const char* data, std::size_t size)
{
    if (!data)
        return;
    std::size_t at = 0;
    while (at < size && phase_ == Phase::kHeaders)
        headerByte(data[at++]);
    while (at < size && phase_ == Phase::kBody)
        at += bodyBytes(data + at, size - at);
}

void HttpResponseParser::endOfStream()
{
    if (phase_ == Phase::kBody && framing_ == Framing::kUntilClose)
        finish();
    else if (phase_ == Phase::kHeaders)
        fail("the connection closed before the end of the headers");
    else if (phase_ == Phase::kBody)
        fail("the connection closed before the end of the body");
}

void HttpResponseParser::fail(const char* reason)
{
    if (phase_ == Phase::kDone || phase_ == Phase::kFailed)
        return;
    phase_ = Phase::kFailed;
    error_ = reason ? reason : "failed";
    body_.clear();
    body_.shrink_to_fit();
}

void HttpResponseParser::finish()
{
    phase_ = Phase::kDone;
}

void HttpResponseParser::headerByte(char c)
{
    if (++headerBytes_ > kMaxHeaderBytes) {
        fail("the headers are too long");
        return;
    }
    if (c != '\n') {
        if (line_.size() < kMaxHeaderLine)
            line_.push_back(c);
        else
            lineCut_ = true;
        return;
    }
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    if (line_.size() >= kMaxHeaderLine)
        lineCut_ = true;
    headerLine();
    line_.clear();
    lineCut_ = false;
}

void HttpResponseParser::headerLine()
{
    if (++headerLines_ > kMaxHeaderLines) {
        fail("too many header lines");
        return;
    }
    if (!statusSeen_) {
        if (lineCut_ || !statusLine(line_))
            fail("malformed status line");
        statusSeen_ = true;
        return;
    }
    if (lineCut_)
        return; // never read a part of a line as a field
    if (line_.empty()) {
        headersSeen_ = true;
        startBody();
        return;
    }
    if (!headerField(line_) && phase_ != Phase::kFailed)
        fail("malformed header field");
}

bool HttpResponseParser::statusLine(const std::string& line)
{
    static constexpr char kPrefix[] = "HTTP/";
    if (line.compare(0, sizeof kPrefix - 1, kPrefix) != 0)
        return false;
    std::size_t at = line.find(' ');
    if (at == std::string::npos)
        return false;
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at + 3 > line.size() || !isDigit(line[at]) || !isDigit(line[at + 1]) || !isDigit(line[at + 2]))
        return false;
    if (at + 3 < line.size() && line[at + 3] != ' ')
        return false;
    status_ = (line[at] - '0') * 100 + (line[at + 1] - '0') * 10 + (line[at + 2] - '0');
    return status_ >= 100;
}

bool HttpResponseParser::headerField(const std::string& line)
{
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return true; // not a field; nothing to read from it
    const std::string name = line.substr(0, colon);
    const std::string value(Core::trimSpaces(std::string_view(line).substr(colon + 1)));
    if (Core::equalsIgnoringCase(name, "Content-Length")) {
        uint64_t length = 0;
        if (!parseLength(value, length) || (lengthSeen_ && length != contentLength_)) {
            fail("malformed Content-Length");
            return false;
        }
        if (length > bodyLimit_) {
            fail("the announced body is too large");
            return false;
        }
        lengthSeen_ = true;
        contentLength_ = length;
    } else if (Core::equalsIgnoringCase(name, "Transfer-Encoding")) {
        if (!Core::equalsIgnoringCase(value, "chunked")) {
            fail("unsupported transfer coding");
            return false;
        }
        chunked_ = true;
    }
    return true;
}

void HttpResponseParser::startBody()
{
    if (status_ < 200 || status_ > 299) {
        fail("the server did not answer with success");
        return;
    }
    if (status_ == kNoContent) {
        finish();
        return;
    }
    if (chunked_) {
        framing_ = Framing::kChunked;
        contentLength_ = 0; // the chunks decide
    } else if (lengthSeen_) {
        framing_ = Framing::kLength;
        if (contentLength_ == 0) {
            finish();
            return;
        }
        if (!sink_)
            body_.reserve(static_cast<std::size_t>(std::min<uint64_t>(contentLength_, kBodyReserve)));
    } else {
        framing_ = Framing::kUntilClose;
    }
    phase_ = Phase::kBody;
}

bool HttpResponseParser::append(const char* data, std::size_t size)
{
    if (size > bodyLimit_ - received_) {
        fail("the body is too large");
        return false;
    }
    if (sink_) {
        if (size > 0 && !sink_(data, size)) {
            fail(sinkFailure_.c_str());
            return false;
        }
    } else {
        body_.insert(body_.end(), data, data + size);
        peakHeld_ = std::max(peakHeld_, body_.capacity());
    }
    received_ += size;
    return true;
}

std::size_t HttpResponseParser::bodyBytes(const char* data, std::size_t size)
{
    switch (framing_) {
    case Framing::kLength: {
        const uint64_t left = contentLength_ - received_;
        const auto take = static_cast<std::size_t>(std::min<uint64_t>(left, size));
        if (append(data, take) && received_ == contentLength_)
            finish(); // bytes behind the body are not read
        return size;
    }
    case Framing::kUntilClose: append(data, size); return size;
    case Framing::kChunked: return chunkedBytes(data, size);
    case Framing::kNone: break;
    }
    finish();
    return size;
}

bool HttpResponseParser::chunkLine(char c, bool& lineDone)
{
    lineDone = false;
    if (++headerBytes_ > kMaxHeaderBytes * 2) {
        fail("too much chunk framing");
        return false;
    }
    if (c != '\n') {
        if (line_.size() >= kMaxHeaderLine) {
            fail("chunk line too long");
            return false;
        }
        line_.push_back(c);
        return true;
    }
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    lineDone = true;
    return true;
}

bool HttpResponseParser::chunkSizeLine()
{
    uint64_t size = 0;
    std::size_t at = 0;
    for (; at < line_.size() && hexDigit(line_[at]) >= 0; ++at) {
        if (at >= kMaxChunkSizeDigits) {
            fail("malformed chunk size");
            return false;
        }
        size = size * 16 + static_cast<uint64_t>(hexDigit(line_[at]));
    }
    while (at < line_.size() && (line_[at] == ' ' || line_[at] == '\t'))
        ++at;
    if (at == 0 || (at < line_.size() && line_[at] != ';')) {
        fail("malformed chunk size");
        return false;
    }
    if (size > bodyLimit_ - received_) {
        fail("the body is too large");
        return false;
    }
    chunkLeft_ = size;
    chunkStep_ = size == 0 ? ChunkStep::kTrailers : ChunkStep::kData;
    return true;
}

std::size_t HttpResponseParser::chunkedBytes(const char* data, std::size_t size)
{
    if (chunkStep_ == ChunkStep::kData) {
        const auto take = static_cast<std::size_t>(std::min<uint64_t>(chunkLeft_, size));
        if (append(data, take)) {
            chunkLeft_ -= take;
            if (chunkLeft_ == 0)
                chunkStep_ = ChunkStep::kDataEnd;
        }
        return take;
    }
    bool lineDone = false;
    if (!chunkLine(data[0], lineDone) || !lineDone)
        return 1;
    switch (chunkStep_) {
    case ChunkStep::kSize: chunkSizeLine(); break;
    case ChunkStep::kDataEnd:
        if (line_.empty())
            chunkStep_ = ChunkStep::kSize;
        else
            fail("chunk data longer than its size");
        break;
    case ChunkStep::kTrailers:
        if (line_.empty())
            finish();
        break;
    case ChunkStep::kData: break;
    }
    line_.clear();
    return 1;
}

} // namespace Dravo
