#include "orvek/OpaqueChunkFile.h"

#include "core/CString.h"
#include "core/FileHandle.h"
#include "core/FileHelpers.h"
#include "core/ReplaceFile.h"
#include "core/ByteOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvek {

namespace {

namespace Field {
constexpr std::size_t kChunkMagic = 0;
constexpr std::size_t kByteSize = 4;
constexpr std::size_t kFxMagic = 8;
constexpr std::size_t kVersion = 12;
constexpr std::size_t kFxId = 16;
constexpr std::size_t kFxVersion = 20;
constexpr std::size_t kNumPrograms = 24;
} // namespace Field

constexpr uint32_t kFormatVersion = 1;
constexpr std::size_t kByteSizeExcluded = 8; // chunkMagic and byteSize itself

std::size_t chunkSizeOffset(const OpaqueChunkLayout& layout) noexcept
{
    return layout.headerSize - 4;
}

bool acceptsHeader(const OpaqueChunkLayout& layout, uint32_t pluginId,
                   const unsigned char* header) noexcept
{
    const uint32_t fxId = Core::readBE32(header + Field::kFxId);
    return Core::readBE32(header + Field::kChunkMagic) == kChunkMagic
        && Core::readBE32(header + Field::kFxMagic) == layout.fxMagic
        && (fxId == pluginId || (layout.acceptsNoId && fxId == 0));
}

std::vector<unsigned char> buildHeader(const OpaqueChunkLayout& layout, uint32_t pluginId,
                                       const char* path, uint32_t chunkSize)
{
    std::vector<unsigned char> header(layout.headerSize, 0);
    unsigned char* h = header.data();
    Core::writeBE32(h + Field::kChunkMagic, kChunkMagic);
    Core::writeBE32(h + Field::kByteSize,
              static_cast<uint32_t>(chunkSize + layout.headerSize - kByteSizeExcluded));
    Core::writeBE32(h + Field::kFxMagic, layout.fxMagic);
    Core::writeBE32(h + Field::kVersion, kFormatVersion);
    Core::writeBE32(h + Field::kFxId, pluginId);
    Core::writeBE32(h + Field::kFxVersion, kFormatVersion);
    Core::writeBE32(h + Field::kNumPrograms, 0);
    if (layout.carriesProgramName)
        Core::copyBounded(reinterpret_cast<char*>(h + kProgramNameOffset), kProgramNameSize,
                          Core::fileTitleOf(path).c_str());
    Core::writeBE32(h + chunkSizeOffset(layout), chunkSize);
    return header;
}

} // namespace

bool readAtMost(std::FILE* file, std::size_t limit, std::vector<unsigned char>& out)
{
    constexpr std::size_t kPiece = 1u << 16;
    if (!file)
        return false;
    while (limit > 0) {
        const std::size_t want = std::min(limit, kPiece);
        const std::size_t start = out.size();
        out.resize(start + want);
        const std::size_t got = std::fread(out.data() + start, 1, want, file);
        out.resize(start + got);
        limit -= got;
        if (got < want)
            break;
    }
    return std::ferror(file) == 0;
}

bool loadOpaqueChunk(const OpaqueChunkLayout& layout, uint32_t pluginId, const char* path,
                     void** data, int* size)
{
    if (!path || !data || !size)
        return false;
    const Core::FileHandle file(std::fopen(path, "rb"));
    // Read by the header's own sizes, never by first counting the whole file.
    std::vector<unsigned char> header;
    if (!readAtMost(file.get(), layout.headerSize, header) || header.size() != layout.headerSize
        || !acceptsHeader(layout, pluginId, header.data()))
        return false;
    const uint32_t chunkSize = Core::readBE32(header.data() + chunkSizeOffset(layout));
    std::vector<unsigned char> chunk;
    if (chunkSize > kMaxChunkSize || !readAtMost(file.get(), chunkSize, chunk)
        || chunk.size() != chunkSize)
        return false;
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(chunkSize ? chunkSize : 1),
                                                      &std::free);
    if (!block)
        return false;
    if (chunkSize > 0)
        std::memcpy(block.get(), chunk.data(), chunkSize);
    *data = block.release();
    *size = static_cast<int>(chunkSize);
    return true;
}

bool saveOpaqueChunk(const OpaqueChunkLayout& layout, uint32_t pluginId, const char* path,
                     const void* data, int size)
{
    // Nothing is written that the reading side would refuse.
    if (size < 0 || (size > 0 && !data) || uint32_t(size) > kMaxChunkSize)
        return false;
    const std::vector<unsigned char> header =
        buildHeader(layout, pluginId, path, static_cast<uint32_t>(size));
    return Core::replaceFile(path, [&](std::FILE* file) {
        return Core::writeAll(file, header.data(), header.size())
            && Core::writeAll(file, data, std::size_t(size));
    });
}

} // namespace Orvek
