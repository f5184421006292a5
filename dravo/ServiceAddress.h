#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Dravo {

// Where the update service answers: a host name or address and a port.
struct ServiceAddress {
    std::string host; // without the brackets of an IPv6 address
    uint16_t port = 80;
};

// "name", "name:port", "1.2.3.4:port", "[::1]" or "[::1]:port"; false (out untouched)
// for anything else, an empty text included.
bool parseServiceAddress(std::string_view text, ServiceAddress& out);

// path = the path ("/dir/file") of a plain "http://" address on the service's own host
// (compared without case) and port; false for any other scheme, host or port, or an
// address without a path.
bool pathOnService(std::string_view address, const ServiceAddress& service, std::string& path);

} // namespace Dravo
