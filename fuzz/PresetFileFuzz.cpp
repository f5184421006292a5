// The program-file, bank-file and whole-file readers over arbitrary file contents: no
// crash, and a refused file hands out nothing.
#include "orvek/CPresetFormatFXB.h"
#include "orvek/CPresetFormatFXP.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr uint32_t kPluginId = 0x516B7277; // 'Qkrw'

const std::string& scratchPath()
{
    // Chosen once per process and reused by each run; the random suffix keeps fuzzers running side
    // by side from sharing a file.
    static const std::string path = (std::filesystem::temp_directory_path()
                                     / ("zx-preset-file-fuzz-" + std::to_string(std::random_device()())))
                                        .string();
    return path;
}

void readThrough(Orvek::CFileFormat& format, const char* path)
{
    void* data = nullptr;
    int size = -1;
    const bool loaded = format.load(path, &data, &size);
    // Success must come with a non-null pointer and a size of 0 or more, and failure with null and
    // the size still at -1. An empty but accepted file therefore still needs a pointer.
    if (loaded != (data != nullptr) || (!loaded && size != -1) || (loaded && size < 0))
        std::abort();
    // Volatile keeps the compiler from dropping the reads, so a memory checker sees each byte
    // touched. After a refusal size is -1 and the loop does not run.
    volatile unsigned sum = 0;
    for (int i = 0; i < size; ++i)
        sum = sum + static_cast<const unsigned char*>(data)[i];
    format.freeData(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = scratchPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    // Closing flushes the buffered bytes, which the readers need because they open the path
    // themselves.
    std::fclose(file);
    if (!written)
        return 0;
    Orvek::CPresetFormatFXP program(kPluginId);
    Orvek::CPresetFormatFXB bank(kPluginId);
    Orvek::CFileFormat whole;
    readThrough(program, path.c_str());
    readThrough(bank, path.c_str());
    readThrough(whole, path.c_str());
    std::remove(path.c_str());
    return 0;
}
