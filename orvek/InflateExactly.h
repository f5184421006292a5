#pragma once

#include <cstddef>

namespace Orvek {

// Inflates one zlib stream into exactly targetSize bytes; false when the stream is
// broken or its length differs. An empty target needs no storage.
bool inflateExactly(const unsigned char* source, std::size_t sourceSize, unsigned char* target,
                    std::size_t targetSize) noexcept;

} // namespace Orvek
