/*
 * Collects named byte strings and lays them out as one little-endian binary blob. add() checks an
 * entry and settles its stored bytes at once, so build() only has to compute offsets and compress
 * the directory. The blob starts with a tag and header fields, then come a descriptor, the
 * deflated directory and the data region with the entries' bytes. build() changes no state, so it
 * can be called again after more entries are added.
 */
#include "tools/resource-packer/ResourceBlobWriter.h"

#include "core/ByteOrder.h"
#include "orvek/ResourceBlobFormat.h"

#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace RF = ResourceBlobFormat;

namespace {

std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes)
{
    // The length goes in as the buffer's capacity and comes back as the bytes used, hence the
    // final resize.
    uLongf length = compressBound(bytes.size());
    std::vector<unsigned char> out(length);
    if (compress2(out.data(), &length, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not deflate an entry");
    out.resize(length);
    return out;
}

// Copies bytes at `at` and answers the position behind them.
std::size_t place(std::vector<unsigned char>& to, std::size_t at,
                  const std::vector<unsigned char>& bytes)
{
    if (!bytes.empty())
        std::memcpy(to.data() + at, bytes.data(), bytes.size());
    return at + bytes.size();
}

} // namespace

void ResourceBlobWriter::add(const std::string& name, const std::vector<unsigned char>& bytes)
{
    // The strict size limit leaves space for a zero after the name within kNameSize bytes. An
    // embedded zero would make the name end early for a reader that stops there.
    if (name.empty() || name.size() >= RF::kNameSize || name.find('\0') != std::string::npos)
        throw std::runtime_error("resource name \"" + name + "\" is empty or too long");
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            throw std::runtime_error("resource \"" + name + "\" is listed twice");
    }
    if (bytes.size() > RF::kMaxEntrySize || entries_.size() >= RF::kMaxEntries)
        throw std::runtime_error("resource \"" + name + "\" exceeds the blob's limits");
    Entry entry{name, static_cast<uint32_t>(bytes.size()), RF::kStoredWhole, bytes};
    // Only a strictly smaller result is used: 100 bytes that deflate to 100 stay whole. storedForm
    // then holds the deflated size, otherwise the kStoredWhole marker.
    if (std::vector<unsigned char> packed = deflated(bytes); packed.size() < bytes.size()) {
        entry.storedForm = static_cast<uint32_t>(packed.size());
        entry.stored = std::move(packed);
    }
    entries_.push_back(std::move(entry));
}

std::vector<unsigned char> ResourceBlobWriter::build() const
{
    // The zero fill pads each name, as only its own characters are copied in.
    std::vector<unsigned char> directory(entries_.size() * RF::kRecordSize, 0);
    std::size_t regionSize = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        unsigned char* record = directory.data() + i * RF::kRecordSize;
        std::memcpy(record, entry.name.data(), entry.name.size());
        Core::writeLE32(record + RF::kEntrySizeField, entry.size);
        Core::writeLE32(record + RF::kStoredFormField, entry.storedForm);
        // Offsets count from the start of the data region: stored sizes 10, 20 and 5 give 0, 10
        // and 30.
        Core::writeLE32(record + RF::kEntryOffsetField, static_cast<uint32_t>(regionSize));
        regionSize += entry.stored.size();
    }
    const std::vector<unsigned char> packedDirectory = deflated(directory);
    const std::size_t d = RF::kDescriptorOffset;
    // Counted from the descriptor, not from the start of the blob, so d is added wherever a
    // position in the blob is needed.
    const std::size_t regionOffset = RF::kDescriptorSize + packedDirectory.size();
    if (d + regionOffset + regionSize > 0x7FFFFFFFu)
        throw std::runtime_error("the blob would exceed 2 GiB");

    std::vector<unsigned char> blob(d + regionOffset + regionSize, 0);
    std::memcpy(blob.data(), RF::kTag, RF::kTagSize);
    Core::writeLE32(blob.data() + RF::kDescriptorOffsetField, RF::kDescriptorOffset);
    Core::writeLE32(blob.data() + RF::kEncodingField, RF::kEntryEncodingPlain);
    unsigned char* descriptor = blob.data() + d;
    Core::writeLE32(descriptor + RF::kDataRegionSizeField, static_cast<uint32_t>(regionSize));
    Core::writeLE32(descriptor + RF::kDataRegionOffsetField, static_cast<uint32_t>(regionOffset));
    Core::writeLE32(descriptor + RF::kUnpackedDirectoryField,
                     static_cast<uint32_t>(directory.size()));
    Core::writeLE32(descriptor + RF::kPackedDirectoryField,
                     static_cast<uint32_t>(packedDirectory.size()));
    Core::writeLE32(descriptor + RF::kEntryCountField, static_cast<uint32_t>(entries_.size()));
    std::size_t at = place(blob, d + RF::kDescriptorSize, packedDirectory);
    // Must run in the directory loop's order, since the recorded offsets assume it.
    for (const Entry& entry : entries_)
        at = place(blob, at, entry.stored);
    return blob;
}
