/*
 * Packs named chunks of bytes into one preset blob and takes such a blob apart again. For writing,
 * addSubChunk appends to data_, and build adds the preset name, optionally compresses, transforms
 * and puts a header in front, leaving the result in blob_. For reading, load checks the header,
 * unpacks into data_ and lists the chunks in entries_, which getSubChunk and getEntry search.
 * Entries point into data_ rather than own their bytes, so adding a chunk or building empties the
 * list first.
 */
#include "orvek/PresetStateContainer.h"

#include "core/CString.h"
#include "core/ByteOrder.h"
#include "orvek/PackedPayload.h"
#include "orvek/PayloadTransform.h"

#include <cstring>
#include <limits>
#include <zlib.h>

namespace {

constexpr char kDefaultId[] = "ppst";
constexpr char kEmptyName[] = "NoName";
constexpr char kPresetNameChunk[] = "PresetName";
constexpr unsigned char kSubChunkTag[5] = {'K', 'C', 'n', 'k', 0};
constexpr uint32_t kBuildSlack = 12;

namespace Field {
constexpr std::size_t kReserved = 20;
constexpr std::size_t kPayloadOffset = 24; // the packed payload's fields start here
constexpr std::size_t kVersion = 28;
constexpr std::size_t kCompressed = 32;
constexpr std::size_t kStoredSize = 36;
constexpr std::size_t kUnpackedSize = 40;
} // namespace Field

namespace SubField {
constexpr std::size_t kName = 5;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kVersion = 32;
constexpr std::size_t kDataSize = 36;
} // namespace SubField

// Copies text into a zero-filled field of `size` bytes, without a terminator when full.
void copyField(unsigned char* field, std::size_t size, const char* text) noexcept
{
    // Zeroing first gives every byte behind a short text a defined value; a null text leaves the
    // whole field zero.
    std::memset(field, 0, size);
    if (text)
        std::memcpy(field, text, strnlen(text, size));
}

bool readHeader(const unsigned char* blob, std::size_t size, const char* id,
                Orvek::PackedPayloadHeader& header)
{
    using C = PresetStateContainer;
    if (!blob || size < C::kHeaderSize)
        return false;
    unsigned char expected[C::kIdLength];
    // The id is padded just as build pads it, so the comparison covers the full field and a blob
    // whose id merely begins with this one is refused.
    copyField(expected, sizeof expected, id);
    if (std::memcmp(blob, expected, C::kIdLength) != 0)
        return false;
    header = Orvek::readPackedPayloadHeader(blob + Field::kPayloadOffset);
    // Has to pass before load forms a pointer from the header's offset and stored size.
    return Orvek::payloadFitsBlob(header, size, C::kHeaderSize, C::kVersion, C::kMaxUnpackedSize);
}

// Splits the whole sequence into entries; any broken sub-chunk refuses the payload.
bool readSubChunks(const std::vector<unsigned char>& data,
                   std::vector<PresetStateContainer::Entry>& entries)
{
    using C = PresetStateContainer;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t remaining = data.size() - at;
        const unsigned char* chunk = data.data() + at;
        // The remaining length is tested first, so neither the tag comparison nor the field reads
        // below run past the end.
        if (remaining < C::kSubChunkHeaderSize
            || std::memcmp(chunk, kSubChunkTag, sizeof kSubChunkTag) != 0)
            return false;
        const uint32_t headerSize = Core::readLE32(chunk + SubField::kHeaderSize);
        const uint32_t version = Core::readLE32(chunk + SubField::kVersion);
        const uint32_t dataSize = Core::readLE32(chunk + SubField::kDataSize);
        // Added in 64 bits, because a data size near 4 GiB plus the header would wrap in 32 bits
        // and pass the check.
        const uint64_t total = uint64_t(headerSize) + dataSize;
        // A header size of at least the known header also makes each round advance. A larger one
        // is accepted, and its extra bytes are skipped.
        if (headerSize < C::kSubChunkHeaderSize || version > C::kVersion || total > remaining)
            return false;
        C::Entry entry;
        std::memcpy(entry.name, chunk + SubField::kName, C::kSubChunkNameLength);
        entry.data = chunk + headerSize;
        entry.size = dataSize;
        entries.push_back(entry);
        at += static_cast<std::size_t>(total);
    }
    return true;
}

bool namesMatch(const char* a, const char* b) noexcept
{
    // Bounded because a full name field has no terminator. A longer name matches on its leading
    // characters, just as addSubChunk cuts it when storing.
    return std::strncmp(a, b, PresetStateContainer::kSubChunkNameLength) == 0;
}

} // namespace

PresetStateContainer::PresetStateContainer()
{
    Core::copyBounded(id_, sizeof id_, kDefaultId);
}

void PresetStateContainer::setId(const char* id)
{
    if (id)
        Core::copyBounded(id_, sizeof id_, id);
}

void PresetStateContainer::setName(const char* name)
{
    // An empty name is replaced by the placeholder, while null leaves the current name alone.
    if (name)
        Core::copyBounded(name_, sizeof name_, *name ? name : kEmptyName);
}

// Drops the contents but keeps the id, the name and the vectors' capacity for reuse.
void PresetStateContainer::reset()
{
    entries_.clear();
    data_.clear();
    blob_.clear();
}

void PresetStateContainer::clear()
{
    reset();
    // Swapping with an empty temporary releases the memory, which a vector's clear() does not do.
    std::vector<Entry>().swap(entries_);
    std::vector<unsigned char>().swap(data_);
    std::vector<unsigned char>().swap(blob_);
}

bool PresetStateContainer::addSubChunk(const char* name, const void* bytes, int size)
{
    // A size of zero is allowed, but the pointer must still be non-null.
    if (!bytes || size < 0)
        return false;
    // Entries of a load point into data, which is about to grow.
    entries_.clear();
    // Header, sequence and zlib's room must stay within the 32-bit signed result of build.
    const uint64_t grown = uint64_t(data_.size()) + kSubChunkHeaderSize + uint64_t(size);
    if (grown + kHeaderSize + kBuildSlack > uint64_t(std::numeric_limits<int>::max()))
        return false;
    unsigned char header[kSubChunkHeaderSize] = {};
    std::memcpy(header, kSubChunkTag, sizeof kSubChunkTag);
    copyField(header + SubField::kName, kSubChunkNameLength, name);
    Core::writeLE32(header + SubField::kHeaderSize, kSubChunkHeaderSize);
    Core::writeLE32(header + SubField::kVersion, kVersion);
    Core::writeLE32(header + SubField::kDataSize, static_cast<uint32_t>(size));
    // This insertion may move data_, so bytes must not point into it, as a pointer from
    // getSubChunk does.
    data_.insert(data_.end(), header, header + sizeof header);
    const auto* first = static_cast<const unsigned char*>(bytes);
    data_.insert(data_.end(), first, first + size);
    return true;
}

bool PresetStateContainer::addStringSubChunk(const std::string& name, const std::string& value)
{
    if (value.size() >= std::size_t(std::numeric_limits<int>::max()))
        return false;
    // The terminator is stored too, so "abc" takes 4 bytes. That extra byte is why a length of
    // INT_MAX is refused above.
    return addSubChunk(name.c_str(), value.c_str(), static_cast<int>(value.size() + 1));
}

void PresetStateContainer::appendPresetName()
{
    if (*name_)
        addSubChunk(kPresetNameChunk, name_, static_cast<int>(std::strlen(name_) + 1));
}

int PresetStateContainer::build(void** out)
{
    if (!out)
        return 0;
    *out = nullptr;
    // Entries of a load point into data; a build replaces data's meaning.
    entries_.clear();
    // Tested before the name is appended, so a container without chunks yields no blob instead of
    // one holding only a name.
    if (data_.empty())
        return 0;
    appendPresetName();
    const std::size_t n = data_.size();
    // Sized for the largest result allowed and cut to the real length once that is known.
    blob_.assign(kHeaderSize + n + kBuildSlack, 0);
    unsigned char* header = blob_.data();
    copyField(header, kIdLength, id_);
    Core::writeLE32(header + Field::kReserved, 0);
    Core::writeLE32(header + Field::kPayloadOffset, kHeaderSize);
    Core::writeLE32(header + Field::kVersion, kVersion);
    Core::writeLE32(header + Field::kUnpackedSize, static_cast<uint32_t>(n));
    unsigned char* payload = header + kHeaderSize;
    uLongf stored = n + kBuildSlack;
    // compress2 fails when its output would exceed n + 12 bytes. Such data is stored raw below,
    // and the flag in the header tells the reader which form it has.
    const bool packed = compress_
        && compress2(payload, &stored, data_.data(), n, Z_BEST_COMPRESSION) == Z_OK;
    if (!packed) {
        std::memcpy(payload, data_.data(), n);
        stored = n;
    }
    Core::writeLE32(header + Field::kCompressed, packed ? 1 : 0);
    Core::writeLE32(header + Field::kStoredSize, static_cast<uint32_t>(stored));
    // Transformed whether packed or not, so that the reading side always agrees.
    Orvek::applyPayloadTransform(payload, stored);
    // Shrinking does not reallocate. The pointer handed out belongs to the container and ends with
    // the next build, load, reset or clear.
    blob_.resize(kHeaderSize + stored);
    *out = blob_.data();
    return static_cast<int>(blob_.size());
}

int PresetStateContainer::load(const void* blob, int size)
{
    const auto* bytes = static_cast<const unsigned char*>(blob);
    Orvek::PackedPayloadHeader header;
    // The sign is checked before the cast, which would turn a negative size into a huge one.
    if (size < 0 || !readHeader(bytes, static_cast<std::size_t>(size), id_, header))
        return kHeaderRefused;
    const unsigned char* stored = bytes + header.payloadOffset;
    // Unpacked into locals and moved into the members only after all checks, so a refused blob
    // leaves the container as it was.
    std::vector<unsigned char> data;
    std::vector<Entry> entries;
    if (!Orvek::unpackPayload({stored, stored + header.storedSize}, header, data)
        || !readSubChunks(data, entries))
        return kPayloadCorrupt;
    // Moving a vector keeps its storage, so the entries' pointers stay valid.
    data_ = std::move(data);
    entries_ = std::move(entries);
    blob_.clear();
    const void* text = nullptr;
    const int length = getSubChunk(kPresetNameChunk, &text);
    if (length > 0) {
        const auto* chars = static_cast<const char*>(text);
        // The name ends at the first zero, or at the end of the chunk if there is none: "Lead"
        // with its terminator has length 5 and gives 4 characters.
        const void* zero = std::memchr(chars, 0, static_cast<std::size_t>(length));
        const std::size_t nameLength =
            zero ? std::size_t(static_cast<const char*>(zero) - chars) : std::size_t(length);
        // A name that is too long is passed over, not cut: name_ keeps its old text and the load
        // still succeeds.
        if (nameLength <= kNameLength) {
            std::memcpy(name_, chars, nameLength);
            // Clears the tail so that nothing of a longer earlier name remains.
            std::memset(name_ + nameLength, 0, sizeof name_ - nameLength);
        }
    }
    return kLoaded;
}

int PresetStateContainer::getSubChunk(const char* name, const void** out) const
{
    if (out)
        *out = nullptr;
    if (!name)
        return 0;
    // Searches loaded chunks only, and the first of several equal names wins. An empty chunk
    // returns 0 like a missing one, but sets the pointer.
    for (const Entry& entry : entries_) {
        if (namesMatch(entry.name, name)) {
            if (out)
                *out = entry.data;
            return static_cast<int>(entry.size);
        }
    }
    return 0;
}

const PresetStateContainer::Entry* PresetStateContainer::getEntry(int index) const noexcept
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        return nullptr;
    // Points into entries_, so it is valid only until the list is next changed.
    return &entries_[std::size_t(index)];
}
