// The update service's answer as it comes off the wire: the HTTP status line and headers,
// the body in whatever framing, then the KEY=value lines of that body. No crash, no body
// beyond its limit, and a refused answer hands out no bytes.
#include "dravo/HttpResponseParser.h"
#include "dravo/KeyValueText.h"
#include "dravo/ServiceAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr uint64_t kLimit = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    // The first byte picks how the bytes are split into reads, as a network would.
    const std::size_t step = size > 0 ? 1 + data[0] % 64 : 1;
    Dravo::HttpResponseParser parser(kLimit);
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += step)
        parser.feed(bytes + at, std::min(step, size - at));
    if (size % 2)
        parser.endOfStream();
    if (parser.received() > kLimit || (parser.failed() && !parser.body().empty()))
        std::abort();
    if (parser.done() && parser.framing() == Dravo::HttpResponseParser::Framing::kLength
        && parser.received() != parser.contentLength())
        std::abort();

    const std::vector<char>& body = parser.done() ? parser.body() : std::vector<char>(bytes, bytes + size);
    Dravo::CKeyValueText answer(body.data(), body.size());
    for (const char* key : {"UPDATE", "URL", "PRODUCT_PAGE"}) {
        const std::string& value = answer.getValue(key);
        if (value.size() > body.size() || value.find('\n') != std::string::npos || value.find('\r') != std::string::npos)
            std::abort();
    }
    const bool update = answer.isTrue("UPDATE");
    std::string path;
    const Dravo::ServiceAddress service{"127.0.0.1", 8080};
    if (Dravo::pathOnService(answer.getValue("URL"), service, path) && (path.empty() || path.front() != '/'))
        std::abort();
    (void)update;
    return 0;
}
