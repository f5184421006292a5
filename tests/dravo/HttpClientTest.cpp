/*
 * Drives the HTTP client against a server on the loopback address that sends prepared replies, and
 * checks the request sent, the result, the body, the error text and the progress events. Requests
 * go through the fixture's get(), which records events in the shared progress, or straight to the
 * client. Stop is tested from a second thread, once against a stalled body and once against a
 * stalled name lookup. Downloads go to temporary folders and are compared with the full expected
 * content.
 */
#include "dravo/SimpleHTTPDownloader.h"

#include "LoopbackServer.h"
#include "StalledResolver.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Dravo::CSimpleHTTPDownloader;
using Dravo::HttpResult;
using dravotest::Reply;
using dravotest::answer;

// The cases with a silent or never-ending server have to wait this out, so it is kept short.
constexpr int kShortTimeoutMs = 300;

struct Progress {
    std::vector<float> fractions;
    std::vector<uint64_t> bytes;
    int finished = 0;
    int headers = 0;
};

// Returning 1 lets the exchange go on; a 0 when the headers are read ends it, as the last test
// shows.
int record(void* context, int event, float value, uint64_t received)
{
    auto* progress = static_cast<Progress*>(context);
    if (event == Dravo::kHttpProgress) {
        progress->fractions.push_back(value);
        progress->bytes.push_back(received);
    } else if (event == Dravo::kHttpFinished) {
        ++progress->finished;
    } else if (event == Dravo::kHttpHeadersRead) {
        ++progress->headers;
    }
    return 1;
}

class HttpClient : public ::testing::Test {
protected:
    HttpClient() { client.setTimeoutMs(kShortTimeoutMs); }

    // The path travels as an argument to "%s", so a percent sign in it is never taken as a format.
    HttpResult get(const char* path, std::vector<char>& body)
    {
        return client.request("127.0.0.1", server.port(), "%s", body, record, &progress, path);
    }

    // Declared before the client and so destroyed after it.
    dravotest::LoopbackServer server;
    CSimpleHTTPDownloader client;
    Progress progress;
};

TEST_F(HttpClient, SendsOneBoundedRequestWithItsHeaders)
{
    server.setReply("/q", answer(200, "ok"));
    client.setUserAgent("TZR zentraXL/1.2.8");
    std::vector<char> body;
    // The path is given without its leading slash, and the request line must have it.
    ASSERT_EQ(client.request("127.0.0.1", server.port(), "q?WEB_ID=%s&V=%s", body, nullptr, nullptr, "ZENTRAXL", "1.2.8"),
              HttpResult::kOk);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET /q?WEB_ID=ZENTRAXL&V=1.2.8 HTTP/1.1\r\nHost: 127.0.0.1:"
                                        + std::to_string(server.port())
                                        + "\r\nUser-Agent: TZR zentraXL/1.2.8\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

// A line break or blank in the path would end the request line early and turn the rest into
// headers. The connection count of 0 shows that the refusal comes before anything is sent.
TEST_F(HttpClient, PathsThatCouldSplitTheRequestAreRefusedBeforeConnecting)
{
    std::vector<char> body;
    for (const char* path : {"/a\r\nX-Injected: 1", "/a b", "/\x01", "/caf\xc3\xa9"})
        EXPECT_EQ(get(path, body), HttpResult::kFailed) << path;
    // With the slash this is one character over the limit.
    EXPECT_EQ(get(("/" + std::string(CSimpleHTTPDownloader::kMaxPathLength, 'a')).c_str(), body), HttpResult::kFailed);
    EXPECT_EQ(client.request("bad host", server.port(), "/", body, nullptr, nullptr), HttpResult::kFailed);
    EXPECT_EQ(server.connections(), 0);
}

struct ExchangeCase {
    const char* name;
    Reply reply;
    HttpResult result;
    std::string body;
};

void PrintTo(const ExchangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// For replies whose framing is the point of the test: the case spells out status line, headers and
// line ends itself. With keepOpen the end of the body cannot be told from the connection closing.
Reply raw(std::string bytes, bool keepOpen = false)
{
    Reply reply;
    reply.bytes = std::move(bytes);
    reply.keepOpen = keepOpen;
    return reply;
}

// Has to stand above the table that copies it: objects in one source file are initialised in order
// of definition.
const std::string kBig(200000, 'b');

// The body must be empty whenever the result is not kOk, even if part of it arrived, as with 9 of
// 100 bytes in ShortBody. 4294967296 is 2^32, which a 32-bit length would turn into 0 and so into
// an empty success.
const ExchangeCase kExchanges[] = {
    {"Length", answer(200, "UPDATE=1\n"), HttpResult::kOk, "UPDATE=1\n"},
    {"LargeBodyInManyReads", answer(200, kBig), HttpResult::kOk, kBig},
    {"NoContent", raw("HTTP/1.1 204 No Content\r\n\r\n"), HttpResult::kNoContent, ""},
    {"NotFound", answer(404, "missing"), HttpResult::kFailed, ""},
    {"UntilClose", raw("HTTP/1.1 200 OK\r\n\r\nuntil the end"), HttpResult::kOk, "until the end"},
    {"BareLf", raw("HTTP/1.1 200 OK\nContent-Length: 3\n\nabc"), HttpResult::kOk, "abc"},
    {"Chunked", raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"),
     HttpResult::kOk, "abcde"},
    {"ShortBody", raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"), HttpResult::kFailed, ""},
    {"FourGigabytes", raw("HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n", true), HttpResult::kFailed, ""},
    {"LongHeaderLine", raw("HTTP/1.1 200 OK\r\nX-Pad: " + std::string(700, 'p') + "\r\nContent-Length: 2\r\n\r\nok"),
     HttpResult::kOk, "ok"},
    {"KeepAliveFinishedByLength", raw("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndone", true), HttpResult::kOk, "done"},
    {"KeepAliveWithoutLengthTimesOut", raw("HTTP/1.1 200 OK\r\n\r\nnever ends", true), HttpResult::kFailed, ""},
    {"SilentServerTimesOut", raw("", true), HttpResult::kFailed, ""},
};

// Adds the parameter to the same fixture, so these cases share its server, client and recorder.
class HttpExchanges : public HttpClient, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(HttpExchanges, AnswerDecidesTheResult)
{
    server.setReply("/page", GetParam().reply);
    std::vector<char> body;
    EXPECT_EQ(get("/page", body), GetParam().result) << client.lastError();
    EXPECT_EQ(std::string(body.begin(), body.end()), GetParam().body);
    if (GetParam().result == HttpResult::kOk) {
        EXPECT_EQ(progress.finished, 1);
        EXPECT_TRUE(client.lastError().empty());
    } else {
        EXPECT_EQ(progress.finished, 0);
        // Fails only for kFailed without an error text; kNoContent may go either way.
        EXPECT_FALSE(client.lastError().empty() && GetParam().result == HttpResult::kFailed);
    }
}

INSTANTIATE_TEST_SUITE_P(Server, HttpExchanges, ::testing::ValuesIn(kExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClient, ProgressIsAFractionOnlyWithALength)
{
    server.setReply("/sized", answer(200, kBig));
    std::vector<char> body;
    ASSERT_EQ(get("/sized", body), HttpResult::kOk);
    ASSERT_FALSE(progress.fractions.empty());
    EXPECT_EQ(progress.headers, 1);
    EXPECT_FLOAT_EQ(progress.fractions.back(), 1.0f);
    for (std::size_t i = 1; i < progress.fractions.size(); ++i)
        EXPECT_LE(progress.fractions[i - 1], progress.fractions[i]);

    // The recorder only appends, so the fractions of the first request would otherwise be checked
    // again below.
    progress = {};
    server.setReply("/unsized", raw("HTTP/1.1 200 OK\r\n\r\n" + kBig));
    ASSERT_EQ(get("/unsized", body), HttpResult::kOk);
    ASSERT_FALSE(progress.fractions.empty());
    // Without a length the fraction is -1 each time, while the byte count still rises to the full
    // size.
    for (const float fraction : progress.fractions)
        EXPECT_EQ(fraction, -1.0f);
    EXPECT_EQ(progress.bytes.back(), kBig.size());
}

TEST_F(HttpClient, DownloadWritesTheBodyWhole)
{
    zxtest::TempDir dir;
    const auto path = dir.path() / "file.bin";
    server.setReply("/file", answer(200, kBig));
    ASSERT_TRUE(client.download("127.0.0.1", server.port(), "%s", path.c_str(), nullptr, nullptr, "/file"));
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kBig);

    // Nine bytes are announced and three arrive: the download fails and leaves no partial file.
    server.setReply("/short", raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc"));
    const auto shortPath = dir.path() / "short.bin";
    EXPECT_FALSE(client.download("127.0.0.1", server.port(), "%s", shortPath.c_str(), nullptr, nullptr, "/short"));
    EXPECT_FALSE(std::filesystem::exists(shortPath));
}

TEST_F(HttpClient, StopDuringAStalledBodyReturnsWithinASecond)
{
    // With the short timeout the stall would end by itself and hide whether stop() did it.
    client.setTimeoutMs(CSimpleHTTPDownloader::kDefaultTimeoutMs);
    Reply stalled = answer(200, std::string(1000, 's'));
    // The body is 1000 bytes, so the server goes quiet after the headers and the first 500.
    stalled.stallAfter = stalled.bytes.size() - 500;
    server.setReply("/stall", stalled);
    HttpResult result = HttpResult::kOk;
    std::thread worker([&] {
        std::vector<char> body;
        result = get("/stall", body);
    });
    // Stopping before the request has arrived would test a different path from the stalled body.
    while (server.requests().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the first part of the body is read
    const auto start = std::chrono::steady_clock::now();
    client.stop();
    // The join also makes it correct to read result here, which the worker wrote without a lock.
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(result, HttpResult::kFailed);
    std::vector<char> body;
    EXPECT_EQ(get("/stall", body), HttpResult::kFailed); // a stopped client stays stopped
}

// Chunks of a body far larger than any answer kept in memory.
std::string chunkedBody(std::size_t chunks, std::size_t chunkSize, std::string& body)
{
    // Returns the complete reply and appends the same data without chunk framing to body, for
    // comparison with what was received.
    std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    char size[32];
    // Chunk sizes are hexadecimal: 65536 becomes 10000.
    std::snprintf(size, sizeof size, "%zx\r\n", chunkSize);
    for (std::size_t i = 0; i < chunks; ++i) {
        // The letter changes with each chunk, so lost or swapped neighbours show up.
        const std::string chunk(chunkSize, static_cast<char>('a' + i % 26));
        body += chunk;
        bytes += size + chunk + "\r\n";
    }
    return bytes + "0\r\n\r\n";
}

TEST_F(HttpClient, DownloadStreamsAChunkedBodyToTheFileWithoutHoldingIt)
{
    constexpr std::size_t kChunk = 64 * 1024;
    // Exceeds the limit for answers kept in memory by about 4 MiB, or 64 chunks, so the download
    // can succeed only if that limit does not apply to it.
    constexpr std::size_t kChunks = (CSimpleHTTPDownloader::kMaxAnswerSize + (4u << 20)) / kChunk;
    std::string expected;
    server.setReply("/large", raw(chunkedBody(kChunks, kChunk, expected)));
    zxtest::TempDir dir;
    const auto path = dir.path() / "large.bin";
    client.setTimeoutMs(CSimpleHTTPDownloader::kDefaultTimeoutMs);
    ASSERT_TRUE(client.download("127.0.0.1", server.port(), "%s", path.c_str(), nullptr, nullptr, "/large"))
        << client.lastError();
    EXPECT_EQ(client.peakBodyHeld(), 0u);
    std::ifstream file(path, std::ios::binary);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(file), {}) == expected);

    std::vector<char> page;
    server.setReply("/page", answer(200, kBig));
    ASSERT_EQ(get("/page", page), HttpResult::kOk); // a page, by contrast, is kept
    EXPECT_GE(client.peakBodyHeld(), kBig.size());
}

TEST_F(HttpClient, StopDuringAStalledNameLookupAbandonsIt)
{
    dravotest::StalledResolver stalled;
    client.setResolver(stalled.resolver());
    client.setTimeoutMs(CSimpleHTTPDownloader::kDefaultTimeoutMs);
    HttpResult result = HttpResult::kOk;
    std::thread worker([&] {
        std::vector<char> body;
        result = client.request("slow.invalid", 80, "/", body, nullptr, nullptr);
    });
    // Makes sure the lookup is under way, so that stop() has something to abandon.
    stalled.waitForStart();
    client.stop();
    worker.join();
    EXPECT_EQ(result, HttpResult::kFailed);
    // Given up by the time the request returned (its threads have ended with it), and
    // without waiting for the name server.
    EXPECT_EQ(stalled.abandonedUnanswered(), 1);
    EXPECT_EQ(stalled.answered(), 0);
}

TEST_F(HttpClient, NobodyListeningFailsCleanly)
{
    std::vector<char> body;
    // Relies on nothing listening on port 1 of the loopback address.
    EXPECT_EQ(client.request("127.0.0.1", 1, "/", body, nullptr, nullptr), HttpResult::kFailed);
    EXPECT_FALSE(client.lastError().empty());
}

TEST_F(HttpClient, DecliningTheBodyEndsTheExchange)
{
    server.setReply("/x", answer(200, "body"));
    std::vector<char> body;
    // Refuses when the headers have been read, before the body: the result is kFailed and the four
    // bytes on offer are not delivered.
    const auto decline = [](void*, int event, float, uint64_t) { return event == Dravo::kHttpHeadersRead ? 0 : 1; };
    EXPECT_EQ(client.request("127.0.0.1", server.port(), "/x", body, decline, nullptr), HttpResult::kFailed);
    EXPECT_TRUE(body.empty());
}

} // namespace
