#include "orvek/PackedPayload.h"

#include "core/ByteOrder.h"
#include "orvek/InflateExactly.h"
#include "orvek/PayloadTransform.h"

namespace Orvek {

PackedPayloadHeader readPackedPayloadHeader(const unsigned char* fields) noexcept
{
    PackedPayloadHeader header;
    header.payloadOffset = Core::readLE32(fields);
    header.version = Core::readLE32(fields + 4);
    header.compressed = Core::readLE32(fields + 8);
    header.storedSize = Core::readLE32(fields + 12);
    header.unpackedSize = Core::readLE32(fields + 16);
    return header;
}

bool payloadFitsBlob(const PackedPayloadHeader& header, std::size_t blobSize,
                     std::size_t headerSize, uint32_t maxVersion,
                     uint32_t maxUnpackedSize) noexcept
{
    const uint64_t end = uint64_t(header.payloadOffset) + header.storedSize;
    if (header.payloadOffset < headerSize || end > blobSize)
        return false;
    if (header.version > maxVersion || header.compressed > 1)
        return false;
    if (header.unpackedSize > maxUnpackedSize)
        return false;
    return header.compressed == 1 || header.storedSize == header.unpackedSize;
}

bool unpackPayload(std::vector<unsigned char> stored, const PackedPayloadHeader& header,
                   std::vector<unsigned char>& unpacked)
{
    undoPayloadTransform(stored.data(), stored.size());
    if (header.compressed == 0) {
        unpacked = std::move(stored);
        return true;
    }
    unpacked.assign(header.unpackedSize, 0);
    return inflateExactly(stored.data(), stored.size(), unpacked.data(), unpacked.size());
}

} // namespace Orvek
