#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvek {

// The payload fields shared by the state blob and the older resource blob: five
// consecutive 32-bit little-endian integers (payload offset, version, compressed flag,
// stored size, unpacked size) in front of a byte-order transformed, maybe deflated payload.
struct PackedPayloadHeader {
    uint32_t payloadOffset = 0;
    uint32_t version = 0;
    uint32_t compressed = 0;
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
};

// Reads the five fields from `fields` on; the caller has checked that 20 bytes are there.
PackedPayloadHeader readPackedPayloadHeader(const unsigned char* fields) noexcept;

// True when the payload lies behind the blob's header of headerSize bytes and within its
// blobSize bytes, the version is at most maxVersion, the flag is 0 or 1, the unpacked size
// is at most maxUnpackedSize, and a payload kept whole is exactly as long as unpacked.
bool payloadFitsBlob(const PackedPayloadHeader& header, std::size_t blobSize,
                     std::size_t headerSize, uint32_t maxVersion,
                     uint32_t maxUnpackedSize) noexcept;

// Undoes the byte-order transform of the stored bytes (a copy the caller may already have
// descrambled) and inflates them when the header says so; false when they do not inflate
// to exactly the unpacked size.
bool unpackPayload(std::vector<unsigned char> stored, const PackedPayloadHeader& header,
                   std::vector<unsigned char>& unpacked);

} // namespace Orvek
