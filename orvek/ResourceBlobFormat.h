#pragma once

#include <cstddef>
#include <cstdint>

// The "RESOURCE2" blob the library carries its images, presets and fonts in; written by
// the resource packer at build time and read by the resource store. Integers are 32-bit
// little-endian, offsets in bytes.
//
//   0   tag "RESOURCE2\0"           12  directory descriptor offset d (20)
//   10  unused (0)                  16  entry encoding (kEntryEncodingPlain)
//   d+0 data region size            d+4 data region offset, counted from d
//   d+8 unpacked directory size     d+12 packed directory size
//   d+16 entry count                d+20 the directory, one zlib stream
//
// The directory is `count` records of 268 bytes: name[256] (zero-padded, terminated),
// entry size, stored form (kStoredWhole or the packed length) and the entry's offset in
// the data region. A packed entry is one zlib stream of the entry's bytes.
namespace ResourceBlobFormat {

inline constexpr char kTag[10] = {'R', 'E', 'S', 'O', 'U', 'R', 'C', 'E', '2', 0};
inline constexpr std::size_t kTagSize = sizeof kTag;

inline constexpr std::size_t kDescriptorOffsetField = 12;
inline constexpr std::size_t kEncodingField = 16;
inline constexpr uint32_t kDescriptorOffset = 20;

// Entries are stored as their own bytes; other values are refused by the reader.
inline constexpr uint32_t kEntryEncodingPlain = 0;

// Fields of the directory descriptor, from d.
inline constexpr std::size_t kDataRegionSizeField = 0;
inline constexpr std::size_t kDataRegionOffsetField = 4;
inline constexpr std::size_t kUnpackedDirectoryField = 8;
inline constexpr std::size_t kPackedDirectoryField = 12;
inline constexpr std::size_t kEntryCountField = 16;
inline constexpr std::size_t kDescriptorSize = 20;

// Directory record.
inline constexpr std::size_t kNameSize = 256;
inline constexpr std::size_t kEntrySizeField = 256;
inline constexpr std::size_t kStoredFormField = 260;
inline constexpr std::size_t kEntryOffsetField = 264;
inline constexpr std::size_t kRecordSize = 268;

inline constexpr uint32_t kStoredWhole = 0xFFFFFFFFu;

// Bounds the reader enforces before it allocates anything.
inline constexpr uint32_t kMaxEntries = 1u << 16;
inline constexpr uint32_t kMaxEntrySize = 64u << 20;

} // namespace ResourceBlobFormat
