/*
 * Takes the bare title out of a path and measures how much of an open stream is left to read.
 */
#include "core/FileHelpers.h"

#include <limits>
#include <memory>
#include <new>

namespace Core {

std::string fileTitleOf(const char* path)
{
    if (!path)
        return {};
    std::string text(path);
    if (text.size() >= 2 && text[1] == ':')
        text.erase(0, 2);
    // Folders go before the extension, so a dot in a folder name is not mistaken for one: "a.b/c"
    // gives "c".
    if (const auto slash = text.find_last_of("\\/"); slash != std::string::npos)
        text.erase(0, slash + 1);
    if (const auto dot = text.find_last_of('.'); dot != std::string::npos)
        text.erase(dot);
    return text;
}

int32_t fileLength(std::FILE* file)
{
    if (!file)
        return -1;
    const long start = std::ftell(file);
    if (start < 0)
        return -1;
    // Counted by reading, so pipes and special files answer what can really be read.
    std::size_t block = 32768;
    std::unique_ptr<char[]> buffer;
    // Halves the block when memory is short, down to 1 byte; at 0 it gives up.
    while (block > 0 && !(buffer = std::unique_ptr<char[]>(new (std::nothrow) char[block])))
        block /= 2;
    if (!buffer)
        return -1;
    int64_t total = 0;
    while (const std::size_t got = std::fread(buffer.get(), 1, block, file))
        total += static_cast<int64_t>(got);
    const bool failed = std::ferror(file) != 0;
    std::clearerr(file);
    // The seek stands first so that the position is restored even after a failed read.
    if (std::fseek(file, start, SEEK_SET) != 0 || failed)
        return -1;
    if (total > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(total);
}

} // namespace Core
