#pragma once

#include <atomic>
#include <cstdint>

namespace Orvek {

// A file format: load a whole file, save one, name the extension. The virtual
// operations are declared in the order the maker's hosts call them by slot; g++'s
// vtable layout is not promised to match theirs.
//
// load hands out a new block (release it with freeData) and answers true; on any
// failure data and size are left untouched and the answer is false. save answers true
// only when the whole file was written; a failed save leaves an older file intact.
class CFileFormat {
public:
    CFileFormat() = default;
    explicit CFileFormat(uint32_t pluginId) noexcept : pluginId_(pluginId) {}
    CFileFormat(const CFileFormat&) = delete;
    CFileFormat& operator=(const CFileFormat&) = delete;

    virtual bool load(const char* path, void** data, int* size);
    virtual bool save(const char* path, const void* data, int size);
    virtual const char* extension() const { return ".none"; }
    virtual void freeData(void* data);
    virtual ~CFileFormat() = default;

    // The plug-in's four-character unique identifier carried in and required of files.
    uint32_t getPluginId() const noexcept { return pluginId_.load(std::memory_order_relaxed); }
    void setPluginId(uint32_t id) noexcept { pluginId_.store(id, std::memory_order_relaxed); }

private:
    std::atomic<uint32_t> pluginId_{0};
};

// Listed for hosts that ask for C++ header output; it reads and writes nothing.
class CFileFormatCppHeader : public CFileFormat {
public:
    bool load(const char*, void**, int*) override { return false; }
    bool save(const char*, const void*, int) override { return false; }
    const char* extension() const override { return ".h"; }
};

} // namespace Orvek
