/*
 * Turns a list of parameter entries into a named block of bytes and finds and reads such a block
 * in outside input. Decoding runs in a fixed order: locate the name, read the header fields, check
 * them against each other and the bytes at hand, unpack the payload, split it into entries. The
 * later steps do no bounds checks of their own and rely on checkHeader having passed. Encoding
 * writes the size fields last, since they need the compressed length.
 */
#include "orvek/ParameterChunk.h"

#include "core/ByteOrder.h"
#include "orvek/InflateExactly.h"

#include <bit>
#include <cstring>
#include <zlib.h>

namespace Orvek {
namespace {

using namespace ParameterChunk;

struct Header {
    uint32_t headerSize;
    int32_t version;
    uint32_t compressed;
    uint32_t storedSize;
    uint32_t unpackedSize;
    uint32_t entrySize;
    uint32_t count;
};

float readFloat(const uint8_t* p) noexcept
{
    return std::bit_cast<float>(Core::readLE32(p));
}

void writeFloat(uint8_t* p, float value) noexcept
{
    Core::writeLE32(p, std::bit_cast<uint32_t>(value));
}

// Position of the name followed by a zero byte, or input.size() when absent.
std::size_t findName(std::span<const uint8_t> input, const char* name) noexcept
{
    const std::size_t length = std::strlen(name);
    // The bound keeps pos + length inside the input: with 10 bytes and a 4-letter name, the last
    // pos tried is 5, whose zero byte is looked for at index 9.
    for (std::size_t pos = 0; input.size() - pos > length; ++pos) {
        if (std::memcmp(input.data() + pos, name, length) == 0 && input[pos + length] == 0)
            return pos;
    }
    return input.size();
}

// The caller must have made sure that kHeaderSize bytes are readable at p.
Header readHeader(const uint8_t* p) noexcept
{
    Header h{};
    h.headerSize = Core::readLE32(p + kHeaderSizeOffset);
    h.version = static_cast<int32_t>(Core::readLE32(p + kVersionOffset));
    h.compressed = Core::readLE32(p + kCompressedOffset);
    h.storedSize = Core::readLE32(p + kStoredSizeOffset);
    h.unpackedSize = Core::readLE32(p + kUnpackedSizeOffset);
    h.entrySize = Core::readLE32(p + kEntrySizeOffset);
    h.count = Core::readLE32(p + kCountOffset);
    return h;
}

// The first failing test decides the result callers see. A pass bounds what unpack allocates: at
// most 65536 entries of 64 bytes, which is 4 MiB.
ChunkReadResult checkHeader(const Header& h, uint64_t payloadAvailable, const ParameterChunkLimits& limits) noexcept
{
    if (h.headerSize != kHeaderSize)
        return ChunkReadResult::kBadHeaderSize;
    if (h.entrySize != kEntrySize)
        return ChunkReadResult::kBadEntrySize;
    // Both limits are inclusive. The version is signed, so a field of 0x80000000 or above turns
    // negative and the default minimum of 0 refuses it.
    if (limits.checkVersion && (h.version < limits.minVersion || h.version > limits.maxVersion))
        return ChunkReadResult::kBadVersion;
    if (h.compressed > 1)
        return ChunkReadResult::kBadCompressedFlag;
    if (h.count > kMaxEntries)
        return ChunkReadResult::kBadCount;
    // Three entries must declare exactly 192 unpacked bytes; this equality lets the decoder step
    // through the payload by count alone.
    if (uint64_t(h.count) * kEntrySize != h.unpackedSize)
        return ChunkReadResult::kSizeMismatch;
    // More bytes than needed are accepted: whatever follows the chunk is ignored.
    if (h.storedSize > payloadAvailable)
        return ChunkReadResult::kTruncatedPayload;
    if (h.compressed == 0 && h.storedSize != h.unpackedSize)
        return ChunkReadResult::kBadStoredSize;
    // Even empty data deflates to a few bytes, so a stored size of zero cannot be a zlib stream.
    if (h.compressed == 1 && (h.storedSize == 0 || h.storedSize > compressBound(h.unpackedSize)))
        return ChunkReadResult::kBadStoredSize;
    return ChunkReadResult::kOk;
}

bool unpack(const Header& h, const uint8_t* stored, std::vector<uint8_t>& raw)
{
    raw.resize(h.unpackedSize);
    if (h.compressed == 0) {
        // With no entries the vector is empty and its data() may be null, which memcpy must not be
        // given even for zero bytes.
        if (h.storedSize > 0)
            std::memcpy(raw.data(), stored, h.storedSize);
        return true;
    }
    return inflateExactly(stored, h.storedSize, raw.data(), raw.size());
}

ParameterChunkEntry readEntry(const uint8_t* p) noexcept
{
    ParameterChunkEntry entry{};
    // Takes 51 bytes and forces the last to zero, so an unterminated identifier is cut. The floats
    // come over bit for bit, so a NaN is left to the caller.
    std::memcpy(entry.identifier, p, kIdentifierBytes - 1);
    entry.identifier[kIdentifierBytes - 1] = '\0';
    entry.value = readFloat(p + kValueOffset);
    entry.minimum = readFloat(p + kMinimumOffset);
    entry.maximum = readFloat(p + kMaximumOffset);
    return entry;
}

} // namespace

ChunkReadResult decodeParameterChunk(std::span<const uint8_t> input, const char* name,
                                     const ParameterChunkLimits& limits, std::vector<ParameterChunkEntry>& entries)
{
    entries.clear();
    if (input.empty())
        return ChunkReadResult::kEmpty;
    if (input.size() > kMaxInputBytes)
        return ChunkReadResult::kTooLarge;
    // Work on our own copy: the caller's memory may change under us.
    const std::vector<uint8_t> copy(input.begin(), input.end());
    // A null name must not reach strlen. Only the first match counts: if its header is refused, no
    // later one is tried.
    const std::size_t pos = findName(copy, name ? name : "");
    if (pos == copy.size())
        return ChunkReadResult::kNotFound;
    if (copy.size() - pos < kHeaderSize)
        return ChunkReadResult::kTruncatedHeader;
    const Header header = readHeader(copy.data() + pos);
    // Cannot wrap, since the test above leaves at least kHeaderSize bytes from pos on.
    const uint64_t payloadAvailable = uint64_t(copy.size()) - pos - kHeaderSize;
    if (const ChunkReadResult verdict = checkHeader(header, payloadAvailable, limits); verdict != ChunkReadResult::kOk)
        return verdict;
    std::vector<uint8_t> raw;
    if (!unpack(header, copy.data() + pos + kHeaderSize, raw))
        return ChunkReadResult::kInflateFailed;
    // Filled apart from entries, so the caller gets the whole list or none of it.
    std::vector<ParameterChunkEntry> decoded;
    decoded.reserve(header.count);
    for (uint32_t i = 0; i < header.count; ++i)
        decoded.push_back(readEntry(raw.data() + std::size_t(i) * kEntrySize));
    entries = std::move(decoded);
    return ChunkReadResult::kOk;
}

// out is replaced only on success; when compression fails it keeps its former content.
bool encodeParameterChunk(const char* name, std::span<const ParameterChunkEntry> entries, bool compress,
                          std::vector<uint8_t>& out)
{
    const std::size_t unpacked = entries.size() * kEntrySize;
    std::vector<uint8_t> raw(unpacked, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        uint8_t* p = raw.data() + i * kEntrySize;
        std::memcpy(p, entries[i].identifier, kIdentifierBytes);
        p[kIdentifierBytes - 1] = 0;
        writeFloat(p + kValueOffset, entries[i].value);
        writeFloat(p + kMinimumOffset, entries[i].minimum);
        writeFloat(p + kMaximumOffset, entries[i].maximum);
    }
    // compressBound covers the worst case, so data that does not shrink still fits.
    const std::size_t room = compress ? compressBound(unpacked) : unpacked;
    std::vector<uint8_t> chunk(kHeaderSize + room, 0);
    // Keeps at most 19 characters; the zero-filled chunk supplies the terminator and padding.
    std::strncpy(reinterpret_cast<char*>(chunk.data()), name ? name : "", kNameBytes - 1);
    std::size_t stored = unpacked;
    if (compress) {
        // Goes in as the room available and comes out as the bytes used.
        uLongf length = room;
        if (compress2(chunk.data() + kHeaderSize, &length, raw.data(), unpacked, 9) != Z_OK)
            return false;
        stored = length;
    } else if (unpacked > 0) {
        std::memcpy(chunk.data() + kHeaderSize, raw.data(), unpacked);
    }
    Core::writeLE32(chunk.data() + kHeaderSizeOffset, kHeaderSize);
    Core::writeLE32(chunk.data() + kVersionOffset, kVersion);
    Core::writeLE32(chunk.data() + kCompressedOffset, compress ? 1 : 0);
    Core::writeLE32(chunk.data() + kStoredSizeOffset, static_cast<uint32_t>(stored));
    Core::writeLE32(chunk.data() + kUnpackedSizeOffset, static_cast<uint32_t>(unpacked));
    Core::writeLE32(chunk.data() + kEntrySizeOffset, kEntrySize);
    Core::writeLE32(chunk.data() + kCountOffset, static_cast<uint32_t>(entries.size()));
    // Cuts off unused compression room. Two uncompressed entries give 48 + 128 = 176 bytes, with
    // nothing to cut.
    chunk.resize(kHeaderSize + stored);
    out = std::move(chunk);
    return true;
}

} // namespace Orvek
