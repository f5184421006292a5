#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The plug-in's state blob: named binary sub-chunks, deflated and byte-order transformed
// behind a 44-byte header. The owner serialises all use; there is no lock.
//
// Blob (little-endian): id[20], reserved, payload offset (44), version (4096),
// compressed flag, stored size, unpacked size, payload. Sub-chunk: "KCnk\0", name[20],
// 3 reserved bytes, header size (40), version (4096), data size, data.
class PresetStateContainer {
public:
    static constexpr int kLoaded = 0;
    static constexpr int kHeaderRefused = 2;
    // The header was fine but the payload does not inflate or its sub-chunks are broken.
    static constexpr int kPayloadCorrupt = 3;

    static constexpr std::size_t kIdLength = 20;
    static constexpr std::size_t kNameLength = 40;
    static constexpr std::size_t kSubChunkNameLength = 20;
    static constexpr std::size_t kHeaderSize = 44;
    static constexpr std::size_t kSubChunkHeaderSize = 40;
    static constexpr uint32_t kVersion = 4096;
    // Far above any real state; keeps a forged unpacked size from exhausting memory.
    static constexpr uint32_t kMaxUnpackedSize = 64u << 20;

    struct Entry {
        char name[kSubChunkNameLength + 1] = {};
        const unsigned char* data = nullptr;
        uint32_t size = 0;
    };

    PresetStateContainer();

    void setId(const char* id);
    void setName(const char* name);
    void setCompress(bool compress) noexcept { compress_ = compress; }

    const char* getId() const noexcept { return id_; }
    const char* getName() const noexcept { return name_; }
    bool getCompress() const noexcept { return compress_; }

    void reset();
    void clear();

    // Appends a sub-chunk for the next build; null bytes or a negative size add nothing.
    // False when nothing was added (also when the sequence would outgrow the format).
    bool addSubChunk(const char* name, const void* bytes, int size);
    bool addStringSubChunk(const std::string& name, const std::string& value);

    // The blob stays owned by the container until the next build, reset or clear.
    // Answers its length; 0 and a null blob when no sub-chunk was added.
    int build(void** out);

    // Reads a blob (copied first, the caller's bytes are never changed). Anything but
    // kLoaded leaves the container exactly as it was.
    int load(const void* blob, int size);

    // The first entry of the last load whose name matches in its first 20 characters:
    // its data in out and its size; 0 and null when none.
    int getSubChunk(const char* name, const void** out) const;

    int getEntryCount() const noexcept { return static_cast<int>(entries_.size()); }
    const Entry* getEntry(int index) const noexcept;

private:
    void appendPresetName();

    char id_[kIdLength + 1] = {};
    char name_[kNameLength + 1] = {};
    std::vector<unsigned char> blob_;
    std::vector<Entry> entries_;
    std::vector<unsigned char> data_;
    bool compress_ = true;
};
