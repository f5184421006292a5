#include "orvek/CFileFormat.h"

#include "core/FileHandle.h"
#include "core/ReplaceFile.h"
#include "orvek/OpaqueChunkFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvek {

namespace {

// Whole files are read into memory; anything larger is refused rather than cut.
constexpr int32_t kMaxWholeFileSize = 256 << 20;

} // namespace

void CFileFormat::freeData(void* data)
{
    std::free(data);
}

bool CFileFormat::load(const char* path, void** data, int* size)
{
    if (!path || !data || !size)
        return false;
    const Core::FileHandle file(std::fopen(path, "rb"));
    std::vector<unsigned char> bytes;
    // One byte past the limit tells a file that is too large from one that just fits.
    if (!readAtMost(file.get(), std::size_t(kMaxWholeFileSize) + 1, bytes)
        || bytes.size() > std::size_t(kMaxWholeFileSize))
        return false;
    // One byte at least, so an empty file still yields a block to test for.
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(bytes.empty() ? 1 : bytes.size()),
                                                      &std::free);
    if (!block)
        return false;
    if (!bytes.empty())
        std::memcpy(block.get(), bytes.data(), bytes.size());
    *data = block.release();
    *size = static_cast<int>(bytes.size());
    return true;
}

bool CFileFormat::save(const char* path, const void* data, int size)
{
    if (size < 0 || (size > 0 && !data))
        return false;
    return Core::replaceFile(path, [&](std::FILE* file) {
        return Core::writeAll(file, data, std::size_t(size));
    });
}

} // namespace Orvek
