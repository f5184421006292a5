#include "dravo/HttpResponseParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dravo::HttpResponseParser;

constexpr uint64_t kLimit = 1024;

struct ParseCase {
    const char* name;
    std::string bytes;
    bool closeAfter; // the peer closes after the bytes
    bool done;
    std::string body;
    int status;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string longLine(std::size_t length)
{
    return "X-Long: " + std::string(length - 8, 'a');
}

const ParseCase kCases[] = {
    {"CrLf", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, true, "hello", 200},
    {"BareLf", "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello", false, true, "hello", 200},
    {"MixedEndings", "HTTP/1.0 200 OK\r\nContent-Length: 2\n\r\nhi", false, true, "hi", 200},
    {"BytesBehindTheLengthAreIgnored", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiEXTRA", false, true, "hi", 200},
    {"HeaderNamesIgnoreCase", "HTTP/1.1 200 OK\r\ncontent-length:3\r\n\r\nabc", false, true, "abc", 200},
    {"UntilClose", "HTTP/1.1 200 OK\r\n\r\nall of it", true, true, "all of it", 200},
    {"UntilCloseNotClosed", "HTTP/1.1 200 OK\r\n\r\nall of it", false, false, "all of it", 200},
    {"ShortBody", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, false, "", 200},
    {"ClosedInHeaders", "HTTP/1.1 200 OK\r\nContent-", true, false, "", 200},
    {"NoContent", "HTTP/1.1 204 No Content\r\n\r\n", false, true, "", 204},
    {"ZeroLength", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, true, "", 200},
    {"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\nT: x\r\n\r\n",
     false, true, "Wikipedia", 200},
    {"ChunkedBareLf", "HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\na\n0123456789\n0\n\n", false, true, "0123456789", 200},
    {"ChunkedWinsOverLength", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n0\r\n\r\n",
     false, true, "z", 200},
    {"ChunkedCutShort", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", true, false, "", 200},
    {"ChunkLongerThanItsSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", false, false, "", 200},
    {"ChunkSizeOverflow", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", false, false, "", 200},
    {"ChunkSizeNotHex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, false, "", 200},
    {"ChunkOverTheLimit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n401\r\n", false, false, "", 200},
    {"OtherCodingRefused", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, false, "", 200},
    {"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno", false, false, "", 404},
    {"Redirect", "HTTP/1.1 302 Found\r\nLocation: http://x/\r\n\r\n", false, false, "", 302},
    {"FourGigabytes", "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n", false, false, "", 200},
    {"LengthOverflow", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, false, "", 200},
    {"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, false, "", 200},
    {"ConflictingLengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, false, "", 200},
    {"UntilCloseOverTheLimit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1025, 'x'), true, false, "", 200},
    {"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", false, false, "", 0},
    {"StatusWithoutCode", "HTTP/1.1 OK\r\n\r\n", false, false, "", 0},
    {"CutLineIsIgnored", "HTTP/1.1 200 OK\r\n" + longLine(600) + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", false,
     true, "ab", 200},
    {"LineOfMaximumLengthIsRead", "HTTP/1.1 200 OK\r\nContent-Length: 2" + std::string(494, ' ') + "\r\n\r\nab", false,
     true, "ab", 200},
    {"CutStatusLineFails", "HTTP/1.1 200 " + std::string(600, 'O') + "\r\n\r\n", false, false, "", 0},
};

class ParserCases : public ::testing::TestWithParam<ParseCase> {};

void check(const ParseCase& c, HttpResponseParser& parser)
{
    if (c.closeAfter)
        parser.endOfStream();
    EXPECT_EQ(parser.done(), c.done) << parser.error();
    if (c.done || !c.closeAfter) {
        EXPECT_EQ(std::string(parser.body().begin(), parser.body().end()), c.body);
    }
    if (parser.headersComplete() || c.status) {
        EXPECT_EQ(parser.status(), c.status);
    }
    if (parser.failed()) {
        EXPECT_TRUE(parser.body().empty());
    }
}

TEST_P(ParserCases, InOnePiece)
{
    HttpResponseParser parser(kLimit);
    parser.feed(GetParam().bytes.data(), GetParam().bytes.size());
    check(GetParam(), parser);
}

TEST_P(ParserCases, ByteByByte)
{
    HttpResponseParser parser(kLimit);
    for (const char c : GetParam().bytes)
        parser.feed(&c, 1);
    check(GetParam(), parser);
}

INSTANTIATE_TEST_SUITE_P(Answers, ParserCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpResponseParser, ReportsLengthAndProgress)
{
    HttpResponseParser parser(kLimit);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab";
    parser.feed(head.data(), head.size());
    EXPECT_TRUE(parser.headersComplete());
    EXPECT_EQ(parser.framing(), HttpResponseParser::Framing::kLength);
    EXPECT_EQ(parser.contentLength(), 4u);
    EXPECT_EQ(parser.received(), 2u);
    EXPECT_FALSE(parser.done());
    parser.fail("stopped");
    EXPECT_TRUE(parser.failed());
    EXPECT_EQ(parser.error(), "stopped");
}

TEST(HttpResponseParser, EndlessHeadersAreRefused)
{
    HttpResponseParser parser(kLimit);
    const std::string line = "X: y\r\n";
    const std::string status = "HTTP/1.1 200 OK\r\n";
    parser.feed(status.data(), status.size());
    for (int i = 0; i < 100000 && !parser.failed(); ++i)
        parser.feed(line.data(), line.size());
    EXPECT_TRUE(parser.failed());
}

TEST(HttpResponseParser, ABodySinkTakesTheBodyAndTheLimitStillHolds)
{
    const struct {
        const char* name;
        std::string bytes;
        bool sinkAccepts;
        bool done;
        std::size_t handedOn;
        std::string error;
    } cases[] = {
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true,
         true, 5, ""},
        {"chunked over the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n300\r\n" + std::string(0x300, 'x')
             + "\r\n200\r\n" + std::string(0x200, 'y') + "\r\n0\r\n\r\n",
         true, false, 0x300, "the body is too large"},
        {"until close over the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(kLimit + 1, 'z'), true, false, 0,
         "the body is too large"},
        {"sink refuses", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", false, false, 0, "cannot write"},
    };
    for (const auto& c : cases) {
        HttpResponseParser parser(kLimit);
        std::string handedOn;
        parser.setBodySink(
            [&](const char* data, std::size_t size) {
                if (c.sinkAccepts)
                    handedOn.append(data, size);
                return c.sinkAccepts;
            },
            "cannot write");
        parser.feed(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(parser.done(), c.done) << c.name;
        EXPECT_EQ(handedOn.size(), c.handedOn) << c.name;
        EXPECT_EQ(parser.error(), c.error) << c.name;
        EXPECT_TRUE(parser.body().empty()) << c.name;
        EXPECT_EQ(parser.peakBodyHeld(), 0u) << c.name;
    }
}

} // namespace
