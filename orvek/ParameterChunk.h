#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Orvek {

// The parameter chunk: a 48-byte header (little-endian 32-bit fields) followed by one
// 64-byte entry per parameter, deflated as one zlib stream when compressed.
//   0 name (20 bytes, zero-padded)   20 header size (48)   24 version (4096)
//  28 compressed (0 or 1)            32 stored size        36 unpacked size (count x 64)
//  40 entry size (64)                44 count              48 entries
// Entry: identifier in bytes 0..51 (NUL-terminated), value at 52, minimum at 56,
// maximum at 60 (floats).
namespace ParameterChunk {
inline constexpr std::size_t kNameBytes = 20;
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr int32_t kVersion = 0x1000;
inline constexpr std::size_t kEntrySize = 64;
inline constexpr std::size_t kIdentifierBytes = 52;

inline constexpr std::size_t kHeaderSizeOffset = 20;
inline constexpr std::size_t kVersionOffset = 24;
inline constexpr std::size_t kCompressedOffset = 28;
inline constexpr std::size_t kStoredSizeOffset = 32;
inline constexpr std::size_t kUnpackedSizeOffset = 36;
inline constexpr std::size_t kEntrySizeOffset = 40;
inline constexpr std::size_t kCountOffset = 44;

inline constexpr std::size_t kValueOffset = 52;
inline constexpr std::size_t kMinimumOffset = 56;
inline constexpr std::size_t kMaximumOffset = 60;

// Outside input is refused beyond these, before anything is allocated.
inline constexpr std::size_t kMaxInputBytes = 64u << 20;
inline constexpr uint32_t kMaxEntries = 1u << 16;
} // namespace ParameterChunk

// Why a chunk was refused; kOk only when its entries were read.
enum class ChunkReadResult {
    kOk = 0,
    kEmpty,
    kTooLarge,
    kNotFound,
    kTruncatedHeader,
    kBadHeaderSize,
    kBadEntrySize,
    kBadVersion,
    kBadCompressedFlag,
    kBadCount,
    kSizeMismatch,
    kTruncatedPayload,
    kBadStoredSize,
    kInflateFailed,
};

struct ParameterChunkEntry {
    char identifier[ParameterChunk::kIdentifierBytes];
    float value;
    float minimum;
    float maximum;
};

struct ParameterChunkLimits {
    bool checkVersion = true;
    int32_t minVersion = 0;
    int32_t maxVersion = 0xFFFFFF;
};

// Finds the chunk called `name` in `input` (the first place where the name is followed
// by a zero byte), checks every size against the input and inflates its entries. On any
// refusal `entries` is left empty.
ChunkReadResult decodeParameterChunk(std::span<const uint8_t> input, const char* name,
                                     const ParameterChunkLimits& limits, std::vector<ParameterChunkEntry>& entries);

// Writes a whole chunk; answers false when compression fails.
bool encodeParameterChunk(const char* name, std::span<const ParameterChunkEntry> entries, bool compress,
                          std::vector<uint8_t>& out);

} // namespace Orvek
