#include "orvek/CFileFormat.h"

#include "core/FileHelpers.h"
#include "orvek/FileHandle.h"
#include "orvek/ReplaceFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
    const FileHandle file(std::fopen(path, "rb"));
    const int32_t length = Core::fileLength(file.get());
    if (length < 0 || length > kMaxWholeFileSize)
        return false;
    // One byte at least, so an empty file still yields a block to test for.
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(length ? length : 1),
                                                      &std::free);
    if (!block)
        return false;
    if (std::fread(block.get(), 1, std::size_t(length), file.get()) != std::size_t(length))
        return false;
    *data = block.release();
    *size = length;
    return true;
}

bool CFileFormat::save(const char* path, const void* data, int size)
{
    if (size < 0 || (size > 0 && !data))
        return false;
    return replaceFile(path, [&](std::FILE* file) {
        return writeAll(file, data, std::size_t(size));
    });
}

} // namespace Orvek
