#include "dravo/ServiceAddress.h"

#include <cctype>

namespace Dravo {
namespace {

constexpr std::size_t kMaxHostBytes = 253;
constexpr std::size_t kMaxPortDigits = 5;
constexpr std::string_view kScheme = "http://";

bool isNameCharacter(char c) noexcept
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool isAddress6Character(char c) noexcept
{
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

bool parsePort(std::string_view text, uint16_t& port) noexcept
{
    if (text.empty() || text.size() > kMaxPortDigits)
        return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

bool sameHost(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool parseServiceAddress(std::string_view text, ServiceAddress& out)
{
    ServiceAddress parsed;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close < 2)
            return false;
        const std::string_view host = text.substr(1, close - 1);
        for (const char c : host)
            if (!isAddress6Character(c))
                return false;
        parsed.host.assign(host);
        rest = text.substr(close + 1);
    } else {
        const auto colon = text.find(':');
        const std::string_view host = text.substr(0, colon);
        if (host.empty())
            return false;
        for (const char c : host)
            if (!isNameCharacter(c))
                return false;
        parsed.host.assign(host);
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    if (parsed.host.size() > kMaxHostBytes)
        return false;
    if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1), parsed.port)))
        return false;
    out = std::move(parsed);
    return true;
}

bool pathOnService(std::string_view address, const ServiceAddress& service, std::string& path)
{
    if (address.substr(0, kScheme.size()) != kScheme)
        return false;
    address.remove_prefix(kScheme.size());
    const auto slash = address.find('/');
    if (slash == std::string_view::npos)
        return false;
    ServiceAddress where;
    if (!parseServiceAddress(address.substr(0, slash), where))
        return false;
    if (!sameHost(where.host, service.host) || where.port != service.port)
        return false;
    path.assign(address.substr(slash));
    return true;
}

} // namespace Dravo
