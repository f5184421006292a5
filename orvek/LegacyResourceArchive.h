#pragma once

#include "orvek/ResourceRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The older resource blob (tag "resource", sub-chunks "Rcnk"), still accepted. Its
// integers are 32-bit little-endian: payload offset at 12, version at 16 (at most 4096),
// compressed flag (0 or 1) at 20, stored size at 24, unpacked size at 28. The payload is XORed
// with kScramble (an odd last byte with its first value), byte-order transformed like a
// state payload and, when compressed, deflated. A sub-chunk is "Rcnk\0", name at 5
// (at most 255 characters), header size at 264, version at 268, data size at 272 and
// data at 280; the next follows header size + data size bytes later.
class LegacyResourceArchive {
public:
    static constexpr unsigned char kScramble[2] = {0x5A, 0xC3};
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kSubChunkHeaderSize = 280;

    // Works on a copy of the blob. Reading stops at the first sub-chunk that is broken
    // or no longer fits; a refused header answers nothing.
    static std::optional<LegacyResourceArchive> open(const void* blob, std::size_t size);

    std::size_t count() const noexcept { return entries_.size(); }
    const ResourceRecord* at(std::size_t index) const noexcept;

    // The first entry of exactly this name: its bytes and size; null and 0 when none.
    const void* find(const char* name, int* size) const noexcept;

private:
    struct Entry {
        ResourceRecord record;
        std::vector<unsigned char> bytes;
    };

    LegacyResourceArchive() = default;

    std::vector<Entry> entries_;
};
