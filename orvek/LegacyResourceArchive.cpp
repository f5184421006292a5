#include "orvek/LegacyResourceArchive.h"

#include "core/ByteOrder.h"
#include "orvek/PackedPayload.h"

#include <cstring>

namespace {

constexpr unsigned char kTag[10] = {'r', 'e', 's', 'o', 'u', 'r', 'c', 'e', 0, 0};
constexpr unsigned char kSubChunkTag[5] = {'R', 'c', 'n', 'k', 0};
constexpr uint32_t kMaxVersion = 4096;
constexpr uint32_t kMaxUnpackedSize = 64u << 20;
constexpr std::size_t kMaxNameLength = 255;

// Payload offset, version, compressed flag, stored size and unpacked size follow here.
constexpr std::size_t kPayloadFields = 12;

namespace SubField {
constexpr std::size_t kName = 5;
constexpr std::size_t kHeaderSize = 264;
constexpr std::size_t kVersion = 268;
constexpr std::size_t kDataSize = 272;
} // namespace SubField

void unscramble(unsigned char* bytes, std::size_t length) noexcept
{
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] ^= LegacyResourceArchive::kScramble[i % 2];
}

bool unpack(const unsigned char* blob, std::size_t size, std::vector<unsigned char>& out)
{
    if (size < LegacyResourceArchive::kHeaderSize || std::memcmp(blob, kTag, sizeof kTag) != 0)
        return false;
    const Orvek::PackedPayloadHeader header = Orvek::readPackedPayloadHeader(blob + kPayloadFields);
    if (!Orvek::payloadFitsBlob(header, size, LegacyResourceArchive::kHeaderSize, kMaxVersion,
                                kMaxUnpackedSize))
        return false;
    const unsigned char* stored = blob + header.payloadOffset;
    std::vector<unsigned char> payload(stored, stored + header.storedSize);
    unscramble(payload.data(), payload.size());
    return Orvek::unpackPayload(std::move(payload), header, out);
}

} // namespace

std::optional<LegacyResourceArchive> LegacyResourceArchive::open(const void* blob,
                                                                 std::size_t size)
{
    std::vector<unsigned char> payload;
    if (!blob || !unpack(static_cast<const unsigned char*>(blob), size, payload))
        return std::nullopt;
    LegacyResourceArchive archive;
    std::size_t at = 0;
    while (payload.size() - at >= kSubChunkHeaderSize) {
        const unsigned char* chunk = payload.data() + at;
        const std::size_t remaining = payload.size() - at;
        const uint32_t headerSize = Core::readLE32(chunk + SubField::kHeaderSize);
        const uint32_t dataSize = Core::readLE32(chunk + SubField::kDataSize);
        const uint64_t total = uint64_t(headerSize) + dataSize;
        if (std::memcmp(chunk, kSubChunkTag, sizeof kSubChunkTag) != 0
            || !std::memchr(chunk + SubField::kName, 0, kMaxNameLength + 1)
            || Core::readLE32(chunk + SubField::kVersion) > kMaxVersion
            || headerSize < kSubChunkHeaderSize || total > remaining)
            break;
        Entry entry;
        std::memcpy(entry.record.name, chunk + SubField::kName, kMaxNameLength + 1);
        entry.record.size = dataSize;
        entry.bytes.assign(chunk + kSubChunkHeaderSize, chunk + kSubChunkHeaderSize + dataSize);
        archive.entries_.push_back(std::move(entry));
        at += static_cast<std::size_t>(total);
    }
    return archive;
}

const ResourceRecord* LegacyResourceArchive::at(std::size_t index) const noexcept
{
    return index < entries_.size() ? &entries_[index].record : nullptr;
}

const void* LegacyResourceArchive::find(const char* name, int* size) const noexcept
{
    if (size)
        *size = 0;
    if (!name)
        return nullptr;
    for (const Entry& entry : entries_) {
        if (std::strcmp(entry.record.name, name) == 0) {
            if (size)
                *size = static_cast<int>(entry.record.size);
            // A zero-size entry still answers a valid pointer.
            return entry.bytes.empty() ? static_cast<const void*>(&entry.record) : entry.bytes.data();
        }
    }
    return nullptr;
}
