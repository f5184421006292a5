#include "orvek/ReplaceFile.h"

#include "orvek/FileHandle.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace Orvek {

namespace {

constexpr int kNameAttempts = 16;

// Opens a new file beside the target; "x" never reuses a file that exists.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& chosen)
{
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        chosen = target;
        chosen += ".";
        chosen += std::to_string(random());
        chosen += ".tmp";
        if (std::FILE* file = std::fopen(chosen.c_str(), "wbx"))
            return file;
    }
    return nullptr;
}

} // namespace

bool writeAll(std::FILE* file, const void* bytes, std::size_t size)
{
    return size == 0 || (bytes && std::fwrite(bytes, 1, size, file) == size);
}

bool replaceFile(const char* path, const std::function<bool(std::FILE*)>& write)
{
    if (!path || !*path || !write)
        return false;
    const std::filesystem::path target(path);
    std::filesystem::path temporary;
    std::FILE* raw = createTemporary(target, temporary);
    if (!raw)
        return false;
    FileHandle file(raw);
    bool written = write(file.get()) && std::fflush(file.get()) == 0;
    written = std::fclose(file.release()) == 0 && written;
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, target, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace Orvek
