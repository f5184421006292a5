#include "orvek/InflateExactly.h"

#include <zlib.h>

namespace Orvek {

bool inflateExactly(const unsigned char* source, std::size_t sourceSize, unsigned char* target,
                    std::size_t targetSize) noexcept
{
    // zlib wants a valid pointer even for an empty destination.
    unsigned char none = 0;
    uLongf length = targetSize;
    uLong consumed = sourceSize;
    return source
        && uncompress2(targetSize ? target : &none, &length, source, &consumed) == Z_OK
        && length == targetSize;
}

} // namespace Orvek
