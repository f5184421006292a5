#include "orvek/ResourceDirectory.h"

#include "core/ByteOrder.h"
#include "orvek/InflateExactly.h"

#include <cstring>

namespace RF = ResourceBlobFormat;

namespace {

struct Descriptor {
    uint64_t regionStart;
    uint32_t regionSize;
    uint32_t unpackedSize;
    uint32_t packedSize;
    uint32_t count;
    uint64_t directoryStart;
};

bool readDescriptor(const unsigned char* blob, std::size_t size, Descriptor& out)
{
    if (size < RF::kDescriptorOffsetField + 8 || std::memcmp(blob, RF::kTag, RF::kTagSize) != 0)
        return false;
    if (Core::readLE32(blob + RF::kEncodingField) != RF::kEntryEncodingPlain)
        return false;
    const uint64_t d = Core::readLE32(blob + RF::kDescriptorOffsetField);
    if (d < RF::kDescriptorOffset || d + RF::kDescriptorSize > size)
        return false;
    const unsigned char* descriptor = blob + d;
    out.regionSize = Core::readLE32(descriptor + RF::kDataRegionSizeField);
    out.regionStart = d + Core::readLE32(descriptor + RF::kDataRegionOffsetField);
    out.unpackedSize = Core::readLE32(descriptor + RF::kUnpackedDirectoryField);
    out.packedSize = Core::readLE32(descriptor + RF::kPackedDirectoryField);
    out.count = Core::readLE32(descriptor + RF::kEntryCountField);
    out.directoryStart = d + RF::kDescriptorSize;
    return out.count <= RF::kMaxEntries
        && uint64_t(out.unpackedSize) == uint64_t(out.count) * RF::kRecordSize
        && out.directoryStart + out.packedSize <= size
        && out.regionStart + out.regionSize <= size;
}

std::size_t storedLength(const ResourceRecord& record) noexcept
{
    return record.storedForm == RF::kStoredWhole ? record.size : record.storedForm;
}

bool readRecord(const unsigned char* raw, uint32_t regionSize, ResourceRecord& record)
{
    if (!std::memchr(raw, 0, RF::kNameSize))
        return false;
    std::memcpy(record.name, raw, RF::kNameSize);
    record.size = Core::readLE32(raw + RF::kEntrySizeField);
    record.storedForm = Core::readLE32(raw + RF::kStoredFormField);
    record.offset = Core::readLE32(raw + RF::kEntryOffsetField);
    return record.size <= RF::kMaxEntrySize
        && uint64_t(record.offset) + storedLength(record) <= regionSize;
}

} // namespace

std::optional<ResourceDirectory> ResourceDirectory::open(const void* blob, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(blob);
    Descriptor descriptor{};
    if (!bytes || !readDescriptor(bytes, size, descriptor))
        return std::nullopt;
    std::vector<unsigned char> raw(descriptor.unpackedSize);
    if (!Orvek::inflateExactly(bytes + descriptor.directoryStart, descriptor.packedSize, raw.data(),
                        raw.size()))
        return std::nullopt;
    std::vector<ResourceRecord> records(descriptor.count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!readRecord(raw.data() + i * RF::kRecordSize, descriptor.regionSize, records[i]))
            return std::nullopt;
    }
    return ResourceDirectory(bytes + descriptor.regionStart, std::move(records));
}

const ResourceRecord* ResourceDirectory::at(std::size_t index) const noexcept
{
    return index < records_.size() ? &records_[index] : nullptr;
}

const ResourceRecord* ResourceDirectory::find(const char* name) const noexcept
{
    if (!name)
        return nullptr;
    for (const ResourceRecord& record : records_) {
        if (std::strcmp(record.name, name) == 0)
            return &record;
    }
    return nullptr;
}

bool ResourceDirectory::read(const ResourceRecord& record, std::vector<unsigned char>& out) const
{
    const unsigned char* stored = region_ + record.offset;
    if (record.storedForm == RF::kStoredWhole) {
        out.assign(stored, stored + record.size);
        return true;
    }
    out.assign(record.size, 0);
    return Orvek::inflateExactly(stored, record.storedForm, out.data(), out.size());
}
