/*
 * Turns dropped bytes into local file paths or text. filesFromUriList limits the input, splits it
 * into lines and gives each candidate to pathFromFileUri, which strips scheme and host, decodes
 * the escapes and then checks the result. The path is checked after decoding because an escape can
 * produce any byte. A failed step ends in an empty string, which the list leaves out.
 */
#include "velmo/input/DropData.h"

#include "core/StringHelpers.h"

#include <optional>

namespace Velmo {

namespace {

constexpr std::string_view kFileScheme = "file:";
constexpr std::string_view kLocalHost = "localhost";

std::optional<int> hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Empty on a malformed escape.
std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // An escape needs two characters after the sign, so a text ending in "%4" is malformed.
        if (i + 2 >= text.size())
            return std::nullopt;
        const std::optional<int> high = hexValue(text[i + 1]);
        const std::optional<int> low = hexValue(text[i + 2]);
        if (!high || !low)
            return std::nullopt;
        // "%20" gives 2 × 16 + 0 = 32, a space.
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
    }
    return out;
}

bool hasControlCharacter(std::string_view text) noexcept
{
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

// The path part of a file URI: after "file:", either "//host/path" or "/path".
std::optional<std::string_view> encodedPath(std::string_view uri)
{
    if (!Core::equalsIgnoringCase(uri.substr(0, kFileScheme.size()), kFileScheme))
        return std::nullopt;
    std::string_view rest = uri.substr(kFileScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !Core::equalsIgnoringCase(host, kLocalHost))
            return std::nullopt;
        // The slash stays as the start of the path: "//localhost/a" leaves "/a".
        rest.remove_prefix(slash);
    }
    // A query or fragment is no part of a file's name.
    if (rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    // The text is still encoded, so "%3F" and "%23" pass the test above and later become "?" and
    // "#" in the file's name.
    return rest;
}

} // namespace

std::string pathFromFileUri(std::string_view uri)
{
    const std::optional<std::string_view> encoded = encodedPath(uri);
    // A decoded byte takes at most three characters, so more than 3 × 4096 = 12288 cannot decode
    // to an allowed path and is turned away before the decoding.
    if (!encoded || encoded->size() > 3 * kMaxDroppedPathBytes)
        return {};
    std::optional<std::string> path = percentDecode(*encoded);
    // "file:a.txt" gets this far as "a.txt" and fails on the missing leading slash.
    if (!path || path->empty() || path->front() != '/' || path->size() > kMaxDroppedPathBytes
        || hasControlCharacter(*path))
        return {};
    return std::move(*path);
}

std::vector<std::string> filesFromUriList(std::string_view uriList)
{
    std::vector<std::string> files;
    uriList = uriList.substr(0, kMaxDropDataBytes);
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        // The last line may have no LF: npos + 1 would wrap to 0, nothing would be removed and the
        // loop would not end.
        uriList.remove_prefix(end == std::string_view::npos ? uriList.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::string path = pathFromFileUri(line);
        if (!path.empty())
            files.push_back(std::move(path));
    }
    return files;
}

std::string textFromDrop(std::string_view bytes)
{
    return std::string(bytes.substr(0, kMaxDropDataBytes));
}

} // namespace Velmo
